// The device menu of the module devices: a ПЕЛ project written into a module
// device of the USB simulator through the module programmer and read back
// into the window, and the ХРЗ handed to the USB programming window in its
// HRZ modes.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/programming/UsbLibrary.h"
#include "gui/programming/BaseProgForm.h"
#include "gui/programming/MegaDevProgForm.h"
#include "tests/core/programming/UsbSimulatorControl.h"
#include "tests/gui/programming/ProgFormFixture.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

class ModuleDeviceMenu : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    registerModuleFormats(formats, form->moduleDevices());
    ::setenv(kUsbLibraryVariable, lir::test::simulatorPath().c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8().constData(), 1);
    ::unsetenv("LIR_USBSIM_SCENARIO");
    lir::test::simulator().reset();
    showForm();
  }
  void TearDown() override {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv(kUsbLibraryVariable);
    MainFormFixture::TearDown();
  }

  QAction* entry(const char* name) {
    auto* action = form->deviceMenu()->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) ADD_FAILURE() << "no menu entry " << name;
    return action;
  }

  // Presses the module programmer's apply button once the device is known.
  static void applyWhenIdentified() {
    QTimer::singleShot(0, [] {
      auto* shown = qobject_cast<TMegaDevProgForm*>(QApplication::activeModalWidget());
      ASSERT_NE(shown, nullptr);
      shown->SetTimeScale(0.1);
      ASSERT_TRUE(QTest::qWaitFor(
          [shown] {
            return shown->findChild<QLabel*>(QStringLiteral("lbStatus"))->text() ==
                   QStringLiteral("Устройство подключено и идентифицировано.");
          },
          10000));
      shown->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
    });
  }
};

TEST_F(ModuleDeviceMenu, PelProjectIsWrittenAndReadBack) {
  ASSERT_GT(lir::test::simulator().addDevice("kind=module module=4"), 0);
  ASSERT_TRUE(form->openProjectFile(QStringLiteral(LIR_SOURCE_DIR "/examples/suburban-lamp-monitor.pel")));
  const TPELDevice written = form->moduleDevices().PEL;
  ASSERT_TRUE(entry("mniWriteModule")->isVisible());
  applyWhenIdentified();
  entry("mniWriteModule")->trigger();
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Данные записаны."));

  form->chooseDevice(DeviceKind::GprsModule);
  ASSERT_NE(form->moduleDevices().PEL, written);
  applyWhenIdentified();
  entry("mniReadModule")->trigger();
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Данные успешно загружены в проект."));
  EXPECT_EQ(form->moduleDevices().PEL, written);
  EXPECT_TRUE(form->isModified());
  EXPECT_TRUE(form->currentPath().isEmpty());
}

// An unfinished ХРЗ project is saved as it is, but goes to no device: the
// check's page comes up with its message.
TEST_F(ModuleDeviceMenu, UnfinishedHrzIsSavedButNotWritten) {
  form->chooseDevice(DeviceKind::CommController);
  form->setModified(true);
  dialogs.answers.push_back(dir.filePath(QStringLiteral("new.hrz")));
  EXPECT_TRUE(form->saveAs());
  form->showPage(TNavigationPage::Ethernet);
  entry("mniWriteModule")->trigger();
  EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Не задан SID."));
  ASSERT_NE(form->currentEditorPage(), nullptr);
  EXPECT_EQ(form->currentEditorPage()->pageId(), TNavigationPage::Hrz);
}

TEST_F(ModuleDeviceMenu, HrzGoesThroughTheUsbWindowInItsHrzModes) {
  ASSERT_TRUE(form->openProjectFile(QStringLiteral(LIR_SOURCE_DIR "/examples/crossing-comm-controller.hrz")));
  std::optional<TProgMode> mode;
  std::vector<std::uint8_t> image;
  QTimer::singleShot(0, [&] {
    auto* programmer = qobject_cast<TBaseProgForm*>(QApplication::activeModalWidget());
    ASSERT_NE(programmer, nullptr);
    mode = programmer->Mode();
    image = programmer->DataStream();
    programmer->done(QDialog::Rejected);
  });
  entry("mniWriteModule")->trigger();
  EXPECT_EQ(mode, TProgMode::pmWriteHRZConfig);
  std::string saved;
  ASSERT_EQ(formats.Write(DeviceKind::CommController, saved), "");
  EXPECT_EQ(image, std::vector<std::uint8_t>(saved.begin(), saved.end()));
  // The firmware goes through the module programmer's ХРЗ row.
  EXPECT_TRUE(entry("mniModuleFirmware")->isVisible());

  // Read into a file: the device's bytes saved unchanged as a project file.
  QTimer::singleShot(0, [&] {
    auto* programmer = qobject_cast<TBaseProgForm*>(QApplication::activeModalWidget());
    ASSERT_NE(programmer, nullptr);
    mode = programmer->Mode();
    programmer->SetDataStream(image);
    programmer->done(QDialog::Accepted);
  });
  const QString path = dir.filePath(QStringLiteral("read.hrz"));
  dialogs.answers.push_back(path);
  entry("mniReadHrzToFile")->trigger();
  EXPECT_EQ(mode, TProgMode::pmReadHRZConfig);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), image);
}

}  // namespace
}  // namespace lir::gui::test
