#include "cli/UsbSession.h"

#include <exception>
#include <utility>

#include "core/programming/SimpleTasks.h"
#include "core/programming/UsbProvider.h"

namespace lir::cli {

namespace {

using namespace std::chrono_literals;

constexpr auto kConnectLimit = 5s;
// A batch ends by the queue's own time-outs (10 s per reply, 5 attempts); this
// only keeps a script from hanging when the link stops answering altogether.
constexpr auto kBatchLimit = 10min;
// The programming window looks for the restarted device for 10.5 s.
constexpr auto kRestartLimit = 10500ms;
constexpr auto kRefindPeriod = 250ms;

}  // namespace

TUsbSession::TUsbSession(TUsbLibrary& library, std::uint16_t vendorId, std::uint16_t productId, TLog log,
                         TProgress progress)
    : library_(library),
      vendorId_(vendorId),
      productId_(productId),
      log_(std::move(log)),
      progress_(std::move(progress)),
      collector_(
          kConnectTypeUsb,
          [this] { return std::make_unique<TUSBProvider>(library_, [this] { return device_; }, loop_.Poster()); },
          loop_) {
  collector_.OnLog = [this](const std::string& line) {
    if (log_ && !line.empty()) log_(line);
  };
  collector_.OnDeviceLost = [this] { lost_ = true; };
}

TUsbSession::~TUsbSession() { collector_.Disconnect(); }

bool TUsbSession::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return loop_.RunUntil(done, limit);
}

std::string TUsbSession::Open(const std::string& serial) {
  const std::vector<TUSBDevice> devices = EnumerateUSBDevices(library_, vendorId_, productId_);
  for (const TUSBDevice& device : devices) {
    if (serial.empty() || device.Serial == serial) {
      device_ = device;
      break;
    }
  }
  if (!device_) return serial.empty() ? "устройство не найдено." : "нет устройства с серийным номером " + serial + ".";
  if (!device_->Unusable.empty()) return device_->Unusable;
  return Connect();
}

std::string TUsbSession::Connect() {
  lost_ = false;
  collector_.Connect();
  if (!RunUntil([this] { return collector_.LinkState() == TLinkState::lsOnline; }, kConnectLimit))
    return "не удалось подключиться к «" + device_->Name + "».";
  std::vector<std::unique_ptr<TProgTask>> size;
  size.push_back(std::make_unique<TGetPackMaxSizeTask>());
  auto* query = static_cast<TGetPackMaxSizeTask*>(size.back().get());
  query->OnState = [this](TProgTask& task, TTaskState state, std::string&) {
    if (state == TTaskState::tsDone) collector_.SetMaxPacketSize(static_cast<TGetPackMaxSizeTask&>(task).Value());
  };
  return Run(std::move(size));
}

std::string TUsbSession::Run(std::vector<std::unique_ptr<TProgTask>> tasks) {
  // Shared with the handlers: a task dropped after this returns may still
  // report to them.
  struct TBatch {
    std::string failure;
    std::size_t finished = 0;
  };
  const auto batch = std::make_shared<TBatch>();
  const std::size_t count = tasks.size();
  for (std::unique_ptr<TProgTask>& task : tasks) {
    TProgTask::TStateHandler own = std::move(task->OnState);
    collector_.AddTask(std::move(task), [this, own, batch](TProgTask& t, TTaskState state, std::string& line) {
      if (own) own(t, state, line);
      if (state == TTaskState::tsDone) ++batch->finished;
      if (state == TTaskState::tsFailed && batch->failure.empty()) {
        batch->failure = line.empty() ? "не выполнено: " + t.TaskName() + "." : line;
        collector_.Abort();
      }
    });
  }
  const bool through = RunUntil(
      [&] {
        return !batch->failure.empty() || batch->finished == count ||
               collector_.LinkState() == TLinkState::lsClosed;
      },
      kBatchLimit);
  if (batch->finished == count && batch->failure.empty()) return {};
  // Whatever is left goes before the next batch.
  collector_.Abort();
  RunUntil([this] { return collector_.TaskCount() == 0; }, 1s);
  if (!batch->failure.empty()) return batch->failure;
  return through ? "связь с устройством потеряна." : "устройство не отвечает.";
}

std::string TUsbSession::AwaitRestart() {
  const std::string serial = device_->Serial;
  // The device answers the restart command, then leaves the bus.
  RunUntil([this] { return lost_ || collector_.LinkState() == TLinkState::lsClosed; }, kRestartLimit);
  collector_.Disconnect();
  const auto deadline = std::chrono::steady_clock::now() + kRestartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    loop_.RunFor(kRefindPeriod);
    for (const TUSBDevice& device : EnumerateUSBDevices(library_, vendorId_, productId_)) {
      if (device.Serial == serial && device.Unusable.empty()) {
        device_ = device;
        return Connect();
      }
    }
  }
  return "Истекло время ожидания перезапуска устройства. Попробуйте повторить операцию.";
}

TProgTask::TProgressHandler TUsbSession::ProgressHandler() {
  return [this](TProgTask& task, int, std::uint32_t done, std::uint32_t total) {
    if (progress_) progress_(task.TaskName(), done, total);
  };
}

}  // namespace lir::cli
