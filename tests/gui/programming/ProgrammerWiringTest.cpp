// The main window's device menu opens the USB programming window for a
// controller programmed over USB: with the built image or the file's image to
// write, and for a read whose image is then saved as a configuration file.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/configuration/ConfigFile.h"
#include "core/configuration/ConfigurationBuild.h"
#include "core/model/Project.h"
#include "core/model/phases/Phases.h"
#include "core/programming/UsbLibrary.h"
#include "core/projectfiles/ProjectChecksPrompts.h"
#include "gui/programming/BaseProgForm.h"
#include "tests/gui/programming/ProgFormFixture.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

class ProgrammerWiring : public MainFormFixture {
 protected:
  // Environment is set after the base SetUp and before the form is shown: LIR_LIBUSB points at the
  // simulator library, and XDG_DATA_HOME points into the temporary directory, where the simulator
  // keeps its devices' state file. The simulator is reset so no device memory carries over from an
  // earlier test.
  void SetUp() override {
    MainFormFixture::SetUp();
    ::setenv(kUsbLibraryVariable, lir::test::simulatorPath().c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8().constData(), 1);
    lir::test::simulator().reset();
    showForm();
  }
  // XDG_DATA_HOME is only unset here, not restored to an earlier value, and this happens before
  // the base fixture tears down.
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    MainFormFixture::TearDown();
  }



  // Looks the action up by object name among the device menu's children. A missing entry records a
  // non-fatal failure and comes back as null.
  QAction* entry(const char* name) {
    auto* action = form->deviceMenu()->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) ADD_FAILURE() << "no menu entry " << name;
    return action;
  }

  // Answers the programming window once it is up: notes its mode and image,
  // then closes it with the result, after putting read into it.
  void answerProgrammer(int result, std::vector<std::uint8_t> read = {}) {
    // The timer is parented to the main window, so it is deleted with that window even if no
    // programming window ever appears. The test reads mode right after trigger(), so the
    // programming window is answered from inside that call, through its modal event loop.
    auto* poll = new QTimer(form.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, result, read] {
      auto* programmer = qobject_cast<TBaseProgForm*>(QApplication::activeModalWidget());
      // Until the programming window is the active modal widget, each 10 ms tick does nothing and
      // waits for the next one.
      if (programmer == nullptr) return;
      // Scheduling the timer's deletion means each answerProgrammer call answers only one window.
      poll->deleteLater();
      mode = programmer->Mode();
      image = programmer->DataStream();
      // The data stream is replaced before done(), so the main window receives read as the image
      // the device returned.
      if (!read.empty()) programmer->SetDataStream(read);
      programmer->done(result);
    });
    poll->start(10);
  }

  // Builds the project's image the way the write entry should, with scripted check prompts, so the
  // test can compare it with what the window was given.
  std::vector<std::uint8_t> builtImage() {
    TScriptedCheckPrompts prompts;
    const TConfigurationBuild build = CheckAndBuildImage(form->project(), 0, false, prompts);
    EXPECT_TRUE(build.Ok()) << build.Error;
    return build.Image;
  }

  // Stays empty if no programming window opened.
  std::optional<TProgMode> mode;
  std::vector<std::uint8_t> image;
};

TEST_F(ProgrammerWiring, WritingTheProjectOrAFileOpensTheWindowWithTheImage) {
  ASSERT_NO_FATAL_FAILURE(buildableProject(15));  // ЛОВ-1, revision 14
  ASSERT_TRUE(entry("mniWriteConfig")->isVisible());
  const std::vector<std::uint8_t> built = builtImage();
  answerProgrammer(QDialog::Rejected);
  entry("mniWriteConfig")->trigger();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(*mode, TProgMode::pmWriteConfig);
  EXPECT_EQ(image, built);

  const QString saved = dir.filePath(QStringLiteral("lov.l0"));
  ASSERT_EQ(WriteConfigFile(saved.toStdString(), built, 2048), "");
  mode.reset();
  image.clear();
  dialogs.answers = {saved};
  answerProgrammer(QDialog::Rejected);
  entry("mniWriteConfigFromFile")->trigger();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(*mode, TProgMode::pmWriteConfig);
  // The image loaded from the file may be longer than the built image, so only its first
  // built.size() bytes are compared.
  ASSERT_GE(image.size(), built.size());
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(built.size())),
            built);
  EXPECT_TRUE(boxes.shown().empty());
  form->setModified(false);
}

TEST_F(ProgrammerWiring, AReadImageIsSavedAsAConfigurationFile) {
  ASSERT_NO_FATAL_FAILURE(buildableProject(15));
  ASSERT_TRUE(entry("mniReadConfig")->isVisible());
  // 320 bytes: bytes 0 to 299 hold their own index and the last 20 are 0xFF. Bytes 1 to 3 are
  // overwritten with "LIR" and byte 4 with 14, and bytes 5 and 6 give the little-endian length
  // 0x2C + 0x01 × 256 = 300.
  std::vector<std::uint8_t> read(320, 0xFF);
  for (std::size_t i = 0; i < 300; ++i) read[i] = static_cast<std::uint8_t>(i);
  read[1] = 'L';
  read[2] = 'I';
  read[3] = 'R';
  read[4] = 14;
  read[5] = 0x2C;  // 300
  read[6] = 0x01;
  const QString path = dir.filePath(QStringLiteral("read.l0"));
  dialogs.answers = {path};
  answerProgrammer(QDialog::Accepted, read);
  entry("mniReadConfig")->trigger();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(*mode, TProgMode::pmReadConfig);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  // The save dialog proposes the project's name as the file name.
  EXPECT_EQ(dialogs.requests[0].fileName, QStringLiteral("ЛОВ-1"));
  std::vector<std::uint8_t> saved;
  ASSERT_EQ(ReadConfigFile(path.toStdString(), saved), "");
  // The file's contents are cut or padded to the read image's 320 bytes before the comparison.
  saved.resize(read.size());
  EXPECT_EQ(saved, read);
  form->setModified(false);
}

// The firmware entry is there only for the controllers the window serves.
TEST_F(ProgrammerWiring, TheFirmwareEntryOpensTheWindowInItsFirmwareMode) {
  // With no project loaded, the firmware entry is hidden.
  EXPECT_FALSE(entry("mniReFirmware")->isVisible());
  ASSERT_NO_FATAL_FAILURE(buildableProject(15));
  ASSERT_TRUE(entry("mniReFirmware")->isVisible());
  answerProgrammer(QDialog::Rejected);
  entry("mniReFirmware")->trigger();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(*mode, TProgMode::pmFirmware);
  EXPECT_TRUE(boxes.shown().empty());
  form->setModified(false);
}

TEST_F(ProgrammerWiring, ACancelledReadSavesNothing) {
  ASSERT_NO_FATAL_FAILURE(buildableProject(15));
  answerProgrammer(QDialog::Rejected);
  entry("mniReadConfig")->trigger();
  EXPECT_TRUE(mode.has_value());
  // Rejecting the read means the save dialog is never asked for.
  EXPECT_TRUE(dialogs.requests.empty());
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
