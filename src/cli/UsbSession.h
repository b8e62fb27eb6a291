#pragma once
// One device on the USB programmer, driven from a script: the task queue on an
// event loop of its own, run until each batch of tasks is through. Every line
// the queue logs goes to the log function; a transfer's progress goes to the
// progress function.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/programming/EventLoop.h"
#include "core/programming/ProgTask.h"
#include "core/programming/TaskCollector.h"
#include "core/programming/UsbDevice.h"
#include "core/programming/UsbLibrary.h"

namespace lir::cli {

class TUsbSession {
 public:
  using TLog = std::function<void(const std::string& line)>;
  using TProgress = std::function<void(const std::string& taskName, std::uint32_t done, std::uint32_t total)>;

  TUsbSession(TUsbLibrary& library, std::uint16_t vendorId, std::uint16_t productId, TLog log, TProgress progress);
  ~TUsbSession();

  // Finds the device (the one with the serial, or the first one listed when
  // serial is empty), connects and asks its piece size. Answers the reason
  // when that fails, or "".
  std::string Open(const std::string& serial);
  // Runs the tasks in order and answers the failed task's line, or "" when
  // every one is done. The first failure drops the rest.
  std::string Run(std::vector<std::unique_ptr<TProgTask>> tasks);
  // After a restart command: waits for the device to go and come back under
  // its serial (at most 10.5 s, as the programming window waits), then
  // connects again. Answers the reason when it does not come back, or "".
  std::string AwaitRestart();

  const TUSBDevice& Device() const { return *device_; }
  std::uint32_t PieceSize() const { return collector_.MaxPacketSize(); }
  // The handler a transfer task takes for its progress.
  TProgTask::TProgressHandler ProgressHandler();

 private:
  std::string Connect();
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  TUsbLibrary& library_;
  std::uint16_t vendorId_;
  std::uint16_t productId_;
  TLog log_;
  TProgress progress_;
  TEventLoop loop_;
  std::optional<TUSBDevice> device_;
  bool lost_ = false;
  TTaskCollector collector_;
};

}  // namespace lir::cli
