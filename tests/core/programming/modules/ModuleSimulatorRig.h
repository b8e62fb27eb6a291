#pragma once
// The module programmer against the simulator's module devices, on virtual
// time: the engine's timers fire only as the test moves the clock, so a
// 20-second timeout takes no time at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/programming/modules/ModuleProgrammer.h"
#include "core/programming/modules/ModuleUsbPort.h"
#include "tests/core/programming/UsbSimulatorControl.h"
#include "tests/core/programming/VirtualTimers.h"
#include "tests/core/support/TempFolder.h"

namespace lir::test {

// Simulator memory areas of a module device.
inline constexpr int kSimEeprom = 0;
inline constexpr int kSimProgram = 1;
inline constexpr int kSimTable = 3;

class ModuleSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.ok());
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome = old;
    ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    ::unsetenv("LIR_USBSIM_SCENARIO");
    ASSERT_NE(sim.reset, nullptr) << sim.library.errorText();
    sim.reset();
    port = std::make_unique<TModuleLibUsbPort>(simulatorPath());
    ASSERT_TRUE(port->LibraryLoaded());
  }
  void TearDown() override {
    programmer.reset();
    port.reset();
    EXPECT_EQ(sim.counter(0, "violations"), 0) << sim.lastViolation();
    if (oldDataHome) {
      ::setenv("XDG_DATA_HOME", oldDataHome->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

  int AddDevice(const std::string& description) {
    const int id = sim.addDevice(description.c_str());
    EXPECT_GT(id, 0) << description;
    return id;
  }
  // The engine for the kind, shown (connected and identifying).
  TModuleProgrammer& Make(int kind, std::uint8_t block = 0) {
    programmer = std::make_unique<TModuleProgrammer>(*port, timers, kind, block);
    programmer->Events.OnStatus = [this](const std::string& text) { statuses.push_back(text); };
    programmer->Events.OnInfo = [this](const std::string& line) { info.push_back(line); };
    programmer->Events.OnInfoCleared = [this] { info.clear(); };
    programmer->Events.OnProgress = [this](int percent) { progress.push_back(percent); };
    programmer->Events.OnRunning = [this](bool on) { running.push_back(on); };
    programmer->Events.OnAsk = [this](const std::string& question) {
      questions.push_back(question);
      return answer;
    };
    programmer->Events.OnFinished = [this](const TModuleResult& r) { result = r; };
    programmer->Activate();
    return *programmer;
  }
  // Moves virtual time on until the operation ends; answers whether it did.
  bool Run(long limitMs = 120000) {
    for (long t = 0; t < limitMs && !result; t += 10) timers.Advance(10);
    return result.has_value();
  }
  // Lets the engine connect and identify on its own.
  void Settle(long ms = 2000) { timers.Advance(ms); }
  bool HasStatus(const std::string& text) const {
    return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
  }
  bool HasInfo(const std::string& line) const { return std::find(info.begin(), info.end(), line) != info.end(); }

  TempFolder data;
  std::optional<std::string> oldDataHome;
  TSimulator& sim = simulator();
  std::unique_ptr<TModuleLibUsbPort> port;
  TVirtualTimers timers;
  std::unique_ptr<TModuleProgrammer> programmer;
  std::vector<std::string> statuses;
  std::vector<std::string> info;
  std::vector<int> progress;
  std::vector<bool> running;
  std::vector<std::string> questions;
  bool answer = true;
  std::optional<TModuleResult> result;
};

// A configuration: the mark, the u16 size, then counting bytes.
inline std::vector<std::uint8_t> moduleImage(const char* mark, std::size_t size) {
  std::vector<std::uint8_t> image(mark, mark + 4);
  image.push_back(static_cast<std::uint8_t>(size));
  image.push_back(static_cast<std::uint8_t>(size >> 8));
  for (std::size_t i = image.size(); i < size; ++i) image.push_back(static_cast<std::uint8_t>(i * 7 + 3));
  return image;
}

}  // namespace lir::test
