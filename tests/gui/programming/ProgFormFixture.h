#pragma once
// The USB programming window on the offscreen platform against the simulated
// devices of libusbsim.so, which the window loads as the program would: through
// LIR_LIBUSB. Timings are short: the devices poll every 10 ms, restart in a
// fraction of a second, the window's restart wait ticks every 50 ms, and the
// protocol's times run four times faster (a reply is awaited for 2.5 s).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/programming/UsbLibrary.h"
#include "gui/common/ScriptedMessagePresenter.h"
#include "gui/programming/BaseProgForm.h"
#include "tests/core/programming/UsbSimulatorControl.h"

namespace lir::gui::test {

// The library the program would bind, found through LIR_LIBUSB.
inline TUsbLibrary& simulatedUsbLibrary() {
  static TUsbLibrary* library = [] {
    ::setenv(kUsbLibraryVariable, lir::test::simulatorPath().c_str(), 1);
    return new TUsbLibrary(defaultUsbLibraryPath());
  }();
  return *library;
}

class ProgFormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome = old;
    // The simulator keeps its devices' memory in a state file there.
    ::setenv("XDG_DATA_HOME", dir.path().toLocal8Bit().constData(), 1);
    ::unsetenv("LIR_USBSIM_SCENARIO");
    ASSERT_NO_THROW(simulatedUsbLibrary().Load());
    ASSERT_NE(sim.reset, nullptr) << sim.library.errorText();
    sim.reset();
  }

  void TearDown() override {
    form.reset();
    EXPECT_EQ(sim.counter(0, "violations"), 0) << sim.lastViolation();
    if (oldDataHome) {
      ::setenv("XDG_DATA_HOME", oldDataHome->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join(QStringLiteral("; ")).toStdString();
  }

  // Creates and shows the window; answers when its device list is running.
  bool open(TProgMode mode, std::vector<std::uint8_t> image = {}) {
    form = std::make_unique<TBaseProgForm>(mode, settingsFile(), nullptr, simulatedUsbLibrary());
    form->SetTimings({.TickMs = 50,
                      .RefreshAfterMs = 100,
                      .GiveUpAfterMs = 1500,
                      .StartPauseMs = 0,
                      .ProtocolTimeScale = 0.25});
    form->SetDataStream(std::move(image));
    form->show();
    return waitFor([&] { return timer()->isActive(); });
  }

  // Selects the only device, connects and waits for the window to be ready.
  bool connect() {
    if (!waitFor([&] { return button("btnConnect")->isEnabled(); })) return false;
    button("btnConnect")->click();
    return waitFor([&] { return button("btnWork")->isEnabled(); });
  }

  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    return QTest::qWaitFor(done, static_cast<int>(limit.count()));
  }

  QPushButton* button(const char* name) const { return form->findChild<QPushButton*>(QString::fromLatin1(name)); }
  QListWidget* devices() const { return form->findChild<QListWidget*>(QStringLiteral("lstDevs")); }
  QProgressBar* progressBar() const { return form->findChild<QProgressBar*>(QStringLiteral("pbMain")); }
  QTimer* timer() const { return form->findChild<QTimer*>(QStringLiteral("tmrMain")); }
  std::string status() const {
    return form->findChild<QStatusBar*>(QStringLiteral("statMain"))->currentMessage().toStdString();
  }
  bool usable() const { return button("btnConnect")->isEnabled() || button("btnWork")->isEnabled(); }

  QString settingsFile() const { return dir.filePath(QStringLiteral("LIR-3.ini")); }

  QTemporaryDir dir;
  std::optional<std::string> oldDataHome;
  lir::test::TSimulator& sim = lir::test::simulator();
  TScriptedMessagePresenter boxes;
  TMessagePresenterScope boxesScope{boxes};
  std::unique_ptr<TBaseProgForm> form;
};

}  // namespace lir::gui::test
