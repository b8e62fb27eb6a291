#pragma once
// The module programmer window on the offscreen platform against the module
// devices of libusbsim.so, which the window binds as the program would:
// through LIR_LIBUSB. The engine's times run ten times faster, so its
// 5-second reply wait takes half a second.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/programming/UsbLibrary.h"
#include "gui/common/ScriptedMessagePresenter.h"
#include "gui/programming/MegaDevProgForm.h"
#include "tests/core/programming/UsbSimulatorControl.h"

namespace lir::gui::test {

// Simulator memory areas of a module device.
inline constexpr int kSimEeprom = 0;
inline constexpr int kSimProgram = 1;
inline constexpr int kSimTable = 3;

// A configuration: the mark, the u16 size, then counting bytes.
inline std::vector<std::uint8_t> moduleImage(const char* mark, std::size_t size) {
  std::vector<std::uint8_t> image(mark, mark + 4);
  image.push_back(static_cast<std::uint8_t>(size));
  image.push_back(static_cast<std::uint8_t>(size >> 8));
  for (std::size_t i = image.size(); i < size; ++i) image.push_back(static_cast<std::uint8_t>(i * 7 + 3));
  return image;
}

class MegaDevProgFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"XDG_DATA_HOME", kUsbLibraryVariable}) {
      const char* old = std::getenv(name);
      saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    }
    // The simulator keeps its devices' memory in a state file there.
    ::setenv("XDG_DATA_HOME", dir.path().toLocal8Bit().constData(), 1);
    ::setenv(kUsbLibraryVariable, lir::test::simulatorPath().c_str(), 1);
    ::unsetenv("LIR_USBSIM_SCENARIO");
    ASSERT_NE(sim.reset, nullptr) << sim.library.errorText();
    sim.reset();
  }

  void TearDown() override {
    form.reset();
    EXPECT_EQ(sim.counter(0, "violations"), 0) << sim.lastViolation();
    for (const auto& [name, value] : saved) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
    EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join(QStringLiteral("; ")).toStdString();
  }

  int addDevice(const std::string& description) {
    const int id = sim.addDevice(description.c_str());
    EXPECT_GT(id, 0) << description;
    return id;
  }

  // Creates and shows the window.
  void open(TModuleProgMode mode, int kind, std::uint8_t block = 0) {
    form = std::make_unique<TMegaDevProgForm>(mode, kind, block, settingsFile(), nullptr);
    form->SetTimeScale(0.1);
    form->show();
  }
  // Opens the window and waits until the device has been identified.
  bool openIdentified(TModuleProgMode mode, int kind, std::uint8_t block = 0) {
    open(mode, kind, block);
    return waitFor([&] { return status() == "Устройство подключено и идентифицировано."; });
  }

  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return QTest::qWaitFor(done, static_cast<int>(limit.count()));
  }
  // Waits for the next message box after the ones already shown.
  const TMessage* nextBox(std::size_t seen, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    if (!waitFor([&] { return boxes.shown().size() > seen; }, limit)) return nullptr;
    return &boxes.shown()[seen];
  }

  QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(QString::fromLatin1(name)); }
  QPushButton* apply() const { return button("btnApply"); }
  QPushButton* stop() const { return button("btnStop"); }
  QProgressBar* progressBar() const { return form->findChild<QProgressBar*>(QStringLiteral("pgMain")); }
  std::string status() const { return form->findChild<QLabel*>(QStringLiteral("lbStatus"))->text().toStdString(); }
  QStringList memo() const {
    return form->findChild<QPlainTextEdit*>(QStringLiteral("InfoMemo"))->toPlainText().split(QLatin1Char('\n'));
  }
  // Idle and ready for another try.
  bool usable() const { return form->isVisible() && apply()->isEnabled() && !stop()->isEnabled(); }

  QString settingsFile() const { return dir.filePath(QStringLiteral("LIR-3.ini")); }

  QTemporaryDir dir;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  lir::test::TSimulator& sim = lir::test::simulator();
  TScriptedMessagePresenter boxes;
  TMessagePresenterScope boxesScope{boxes};
  std::unique_ptr<TMegaDevProgForm> form;
};

}  // namespace lir::gui::test
