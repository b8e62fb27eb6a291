#pragma once
// The USB transport and the task queue against the simulated devices of
// libusbsim.so, on a real-time event loop. The simulator is loaded once per
// test program; every rig starts it empty, with its state file in a fresh
// data folder.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/programming/EventLoop.h"
#include "core/programming/TaskCollector.h"
#include "core/programming/UsbDevice.h"
#include "core/programming/UsbLibrary.h"
#include "core/programming/UsbProvider.h"
#include "tests/core/programming/UsbSimulatorControl.h"
#include "tests/core/support/TempFolder.h"

namespace lir::test {

inline TUsbLibrary& simulatorLibrary() {
  static TUsbLibrary library(simulatorPath());
  library.Load();
  return library;
}

class UsbSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.ok());
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome = old;
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    ::unsetenv("LIR_USBSIM_SCENARIO");
    ASSERT_NO_THROW(simulatorLibrary());
    ASSERT_NE(sim.reset, nullptr) << sim.library.errorText();
    sim.reset();
    collector.OnLog = [this](const std::string& line) { log.push_back(line); };
    collector.OnDeviceLost = [this] { ++lost; };
  }
  void TearDown() override {
    collector.Disconnect();
    EXPECT_EQ(sim.counter(0, "violations"), 0) << sim.lastViolation();
    // The data folder goes with the test; later tests must not write there.
    if (oldDataHome) {
      ::setenv("XDG_DATA_HOME", oldDataHome->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

  std::vector<TUSBDevice> Enumerate(std::uint16_t vendor = 0x1002, std::uint16_t product = 0x6666) {
    return EnumerateUSBDevices(simulatorLibrary(), vendor, product);
  }
  // Selects the device with the serial and connects; answers when online.
  bool ConnectTo(const std::string& serial) {
    selected.reset();
    for (const TUSBDevice& device : Enumerate()) {
      if (device.Serial == serial) selected = device;
    }
    if (!selected) return false;
    collector.Connect();
    return loop.RunUntil([&] { return collector.LinkState() == TLinkState::lsOnline; }, std::chrono::seconds(3));
  }
  // Runs the loop until the queue is empty (or the link has closed).
  bool RunQueue(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return loop.RunUntil([&] { return collector.TaskCount() == 0; }, limit);
  }

  TempFolder data;
  std::optional<std::string> oldDataHome;
  TSimulator& sim = simulator();
  TEventLoop loop;
  std::optional<TUSBDevice> selected;
  TTaskCollector collector{kConnectTypeUsb,
                           [this] {
                             return std::make_unique<TUSBProvider>(simulatorLibrary(), [this] { return selected; },
                                                                   loop.Poster());
                           },
                           loop};
  std::vector<std::string> log;
  int lost = 0;
};

}  // namespace lir::test
