// Writing the largest configuration image into a simulated controller over
// the whole road: the USB transport with its reader and writer threads, the
// packet framing and the task queue, against libusbsim.so with no faults.
//
// The protocol sets the pace, not the machine: the device polls every P ms and
// takes one piece per poll, and the queue sends its first request after its
// send timer. The least time a write can take is therefore the send timer plus
// pieces × P; the benchmark prints that floor beside the time measured, in real
// time (the simulator's polls are real).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/SharedLibrary.h"
#include "core/programming/EventLoop.h"
#include "core/programming/ProtocolCommands.h"
#include "core/programming/SimpleTasks.h"
#include "core/programming/TaskCollector.h"
#include "core/programming/UsbDevice.h"
#include "core/programming/UsbLibrary.h"
#include "core/programming/UsbProvider.h"
#include "core/programming/WriteTask.h"
#include "standins/usbsim/UsbSimControl.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kLargestImage = 2048;  // the configuration memory of a ЛОВ controller
constexpr std::uint32_t kPieceSize = 256;
constexpr int kPollMs = 20;

std::string simulatorPath() { return std::string(LIR_PROGRAM_DIR) + "/libusbsim.so"; }

// The simulator with one controller, its state file in a folder of its own.
class TSimulatedController {
 public:
  TSimulatedController() {
    const auto folder = std::filesystem::temp_directory_path() / "lir-bench-usb";
    std::filesystem::create_directories(folder);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    ::unsetenv("LIR_USBSIM_SCENARIO");
    try {
      library_.Load();
    } catch (const std::exception&) {
      return;
    }
    const auto reset = control_.function<decltype(&usbsim_reset)>("usbsim_reset");
    const auto add = control_.function<decltype(&usbsim_add_device)>("usbsim_add_device");
    if (reset == nullptr || add == nullptr) return;
    reset();
    const std::string description = "serial=BENCH packet_size=" + std::to_string(kPieceSize) +
                                    " poll_ms=" + std::to_string(kPollMs) +
                                    " config_size=" + std::to_string(kLargestImage);
    if (add(description.c_str()) != 1) return;
    const auto devices = lir::EnumerateUSBDevices(library_, 0x1002, 0x6666);
    if (devices.size() == 1) device_ = devices.front();
  }

  bool ready() const { return device_.has_value(); }
  lir::TUsbLibrary& library() { return library_; }
  const std::optional<lir::TUSBDevice>& device() const { return device_; }

 private:
  lir::TUsbLibrary library_{simulatorPath()};
  lir::SharedLibrary control_{simulatorPath()};
  std::optional<lir::TUSBDevice> device_;
};

void BM_WriteLargestConfigurationThroughSimulator(benchmark::State& state) {
  TSimulatedController sim;
  if (!sim.ready()) {
    state.SkipWithError("the USB simulator did not come up");
    return;
  }
  lir::TEventLoop loop;
  lir::TTaskCollector collector(
      lir::kConnectTypeUsb,
      [&] { return std::make_unique<lir::TUSBProvider>(sim.library(), [&] { return sim.device(); }, loop.Poster()); },
      loop);
  collector.Connect();
  if (!loop.RunUntil([&] { return collector.LinkState() == lir::TLinkState::lsOnline; }, 3s)) {
    state.SkipWithError("no link to the simulated controller");
    return;
  }
  collector.AddTask(std::make_unique<lir::TGetPackMaxSizeTask>(),
                    [&](lir::TProgTask& task, lir::TTaskState taskState, std::string&) {
                      if (taskState == lir::TTaskState::tsDone)
                        collector.SetMaxPacketSize(static_cast<lir::TGetPackMaxSizeTask&>(task).Value());
                    });
  loop.RunUntil([&] { return collector.TaskCount() == 0; }, 3s);

  std::vector<std::uint8_t> image(kLargestImage);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 13 + 1);
  bool failed = false;
  for (auto _ : state) {
    collector.AddTask(std::make_unique<lir::TWriteTask>(lir::command::kWriteConfig, nullptr,
                                                        "запись конфигурации в устройство",
                                                        collector.MaxPacketSize(), 0, image),
                      [&](lir::TProgTask&, lir::TTaskState taskState, std::string&) {
                        failed |= taskState == lir::TTaskState::tsFailed;
                      });
    if (!loop.RunUntil([&] { return collector.TaskCount() == 0; }, 10s) || failed) {
      state.SkipWithError("the write did not finish");
      break;
    }
  }
  collector.Disconnect();

  const std::uint32_t pieces = (kLargestImage + collector.MaxPacketSize() - 1) / collector.MaxPacketSize();
  const double floorMs = static_cast<double>(lir::kSendDelay.count()) + pieces * kPollMs;
  state.counters["floor_ms"] = floorMs;
  state.counters["limit_ms"] = floorMs * 1.1;
  state.counters["pieces"] = pieces;
  state.counters["bytes"] = kLargestImage;
  state.SetLabel("real time; floor = send timer " + std::to_string(lir::kSendDelay.count()) + " ms + " +
                 std::to_string(pieces) + " pieces x poll " + std::to_string(kPollMs) + " ms");
}
BENCHMARK(BM_WriteLargestConfigurationThroughSimulator)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
