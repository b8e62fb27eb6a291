// The project of an audible-signal device through the window's file and
// device entries: saved and opened again, written into the stand-in device
// and read back, saved as a configuration file and written from it, and the
// factory settings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>

#include "core/sounddevices/CheeperFactoryFile.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "gui/sounddevices/CheeperDevicePage.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"
#include "tests/gui/sounddevices/CheeperWindowFixture.h"

namespace lir::gui::test {
namespace {

class CheeperFlows : public CheeperWindowFixture, public ::testing::WithParamInterface<TCheeperKind> {
 protected:
  // A filled device of the kind in the window, as if the user had made it.
  void openFilled(TCheeperKind kind) {
    form->chooseDevice(DeviceKind(int(kind)));
    form->cheeperSlot() = lir::test::filledDevice(kind);
    form->cheeperDeviceReplaced(true);
    QApplication::processEvents();
  }
};

// Save As writes the kind's project file, and opening it gives the same
// device; the title names the file.
TEST_P(CheeperFlows, ProjectIsSavedAndOpenedAgain) {
  openFilled(GetParam());
  const std::vector<std::uint8_t> before = projectBytes();
  const QString extension = GetParam() == TCheeperKind::SoundInformer ? QStringLiteral("vn5") : QStringLiteral("wez");
  const QString path = dir.filePath(QStringLiteral("проект.") + extension);
  dialogs.answers.push_back(path);
  ASSERT_TRUE(form->saveAs());
  EXPECT_EQ(dialogs.requests.back().defaultSuffix, extension);
  EXPECT_FALSE(form->isModified());
  form->chooseDevice(DeviceKind::MainController);
  EXPECT_EQ(form->cheeperSlot(), nullptr);
  ASSERT_TRUE(form->openProjectFile(path));
  ASSERT_NE(form->cheeperSlot(), nullptr);
  EXPECT_EQ(int(form->deviceKind()), int(GetParam()));
  EXPECT_EQ(projectBytes(), before);
  EXPECT_TRUE(form->windowTitle().endsWith(path));
}

// Written into the stand-in device and read back, the device is the same;
// the read asks about the unsaved project first and leaves it modified.
TEST_P(CheeperFlows, DeviceIsWrittenAndReadBackIdentical) {
  openFilled(GetParam());
  std::vector<std::uint8_t> image;
  ASSERT_EQ(BuildCheeperImage(device(), image), "");
  entry("mniWriteCheeper")->trigger();
  EXPECT_TRUE(boxes.shown().empty()) << lastBoxText().toStdString();
  // What the image keeps, the way it reads back; the device is then changed.
  TCheeperReadResult expected = ReadCheeperImage(image);
  ASSERT_TRUE(expected.Ok()) << expected.Error;
  boxes.answer(TMessageAnswer::No);
  form->chooseDevice(DeviceKind(int(GetParam())));
  device().SetGeneralVolume(5);
  form->setModified(true);

  boxes.answer(TMessageAnswer::No);  // the unsaved-changes question
  entry("mniReadCheeper")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(lastBoxText(), QStringLiteral("Данные успешно загружены в проект."));
  EXPECT_EQ(device().GeneralVolume(), 77);
  std::vector<std::uint8_t> readBack;
  ASSERT_EQ(BuildCheeperImage(device(), readBack), "");
  EXPECT_EQ(readBack, image);
  EXPECT_TRUE(form->isModified());
  if (HasSounds(GetParam())) {
    // Every sound's data came back with its name.
    const TSound& green = *device().Sounds().Items(0);
    EXPECT_TRUE(green.HasData());
    EXPECT_EQ(green.Name, "зелёный.wav");
    EXPECT_EQ(green.Data(), lir::test::monoWav(40));
  }
}

// The configuration file holds the image exactly; the older kinds' file is
// written into the device through the file entry, the sound informer's is
// refused since it has no sounds.
TEST_P(CheeperFlows, ConfigurationFileHoldsTheImage) {
  openFilled(GetParam());
  std::vector<std::uint8_t> image;
  ASSERT_EQ(BuildCheeperImage(device(), image), "");
  const bool informer = GetParam() == TCheeperKind::SoundInformer;
  const QString path = dir.filePath(informer ? QStringLiteral("конф.v0") : QStringLiteral("конф.w0"));
  dialogs.answers.push_back(path);
  entry("mniSaveCheeper")->trigger();
  EXPECT_EQ(dialogs.requests.back().filter, informer ? QStringLiteral("Конфигурации ВЕН-5 (*.v0)")
                                                     : QStringLiteral("Конфигурации ВЕЗ и ВТЛГ (*.w0)"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.end()), image);

  dialogs.answers.push_back(path);
  entry("mniWriteConfigFromFile")->trigger();
  if (informer) {
    EXPECT_TRUE(lastBoxText().startsWith(QStringLiteral("Файл конфигурации ВЕН-5 не содержит звуков")));
  } else {
    EXPECT_TRUE(boxes.shown().empty()) << lastBoxText().toStdString();
    // The device now holds the file: reading it gives the same image.
    boxes.answer(TMessageAnswer::No);
    form->setModified(true);
    entry("mniReadCheeper")->trigger();
    std::vector<std::uint8_t> readBack;
    ASSERT_EQ(BuildCheeperImage(device(), readBack), "");
    EXPECT_EQ(readBack, image);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CheeperFlows,
                         ::testing::Values(TCheeperKind::AudibleSignal, TCheeperKind::PedestrianSound,
                                           TCheeperKind::AudibleSignalM, TCheeperKind::SoundInformer),
                         [](const auto& info) { return std::to_string(int(info.param)); });

class CheeperFactory : public CheeperWindowFixture {};

// Without a factory file the full defaults apply, the window calls the
// project "Заводские установки" and the page shows the flag.
TEST_F(CheeperFactory, FactorySettingsReplaceTheDevice) {
  form->chooseDevice(DeviceKind(8));
  ASSERT_FALSE(QFile::exists(QStringLiteral(LIR_PROGRAM_DIR "/") + QString::fromLatin1(kFactoryFileName)));
  form->showPage(TNavigationPage::Device);
  auto* page = qobject_cast<TCheeperDevicePage*>(form->currentEditorPage());
  ASSERT_NE(page, nullptr);
  page->factoryButton().click();
  QApplication::processEvents();
  EXPECT_EQ(lastBoxText(), QString::fromUtf8(kCheeperLoadedText));
  EXPECT_TRUE(device().FactoryRestored);
  ASSERT_EQ(device().DayPlans().Count(), 2);
  EXPECT_EQ(device().DayPlans().Items(1)->Name(), "Выходные дни");
  EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("Заводские установки")));
  auto* shown = qobject_cast<TCheeperDevicePage*>(form->currentEditorPage());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->factoryBox().isChecked());
}

}  // namespace
}  // namespace lir::gui::test
