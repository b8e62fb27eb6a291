/*
 * Drives a module device through one operation at a time (reading its configuration, writing one,
 * or updating its firmware) as a queue of request-reply tasks. Each operation first queues the
 * identification: the description, the three memory sizes and the version table. Its own ranges
 * follow. StartNext makes the first unfinished task current, SendRequest sends its next piece, and
 * HandleFrame and HandleReply advance it, with FinishTask chaining to the next task. Poll reads
 * the port every 50 ms, the watchdog resends and times out each second, and the wake timer paces
 * the wake sequence. Stop bumps generation_ so that handlers can tell the queue was cleared under
 * them.
 */
#include "core/programming/modules/ModuleProgrammer.h"

#include <algorithm>
#include <cmath>

#include "core/common/AtomicFile.h"
#include "core/common/ByteStream.h"
#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/common/MessageText.h"
#include "core/programming/UsbModuleException.h"
#include "core/programming/modules/ModuleErrors.h"

namespace lir {
namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 50ms;
constexpr auto kWatchdogInterval = 1000ms;
constexpr auto kWakeGuard = 100ms;
// Added to replyWaitMs_ on each watchdog tick. With the 5000 ms limit, the sixth tick without a
// frame times out.
constexpr int kWatchdogMs = 1000;
// Reads per poll while the device has more to say; the rest waits 50 ms.
constexpr int kReadsPerPoll = 64;
// Consecutive failed receives, each followed by a reconnect, before the task fails with the
// reconnect code.
constexpr int kReceiveFailureLimit = 16;
// Frames in a row whose command differs from the current task's; the ninth fails the task.
constexpr int kMismatchLimit = 8;
// Malformed range replies in a row; the sixth fails the task.
constexpr int kBadReplyLimit = 5;
// A request that timed out is sent again after a fresh connection this often
// before the task fails.
constexpr int kTimeoutRetries = 2;
// The smallest configuration image StartWrite accepts.
constexpr std::size_t kMinimumImage = 56;
// The read stream holds at most this much, and EEPROM configurations are
// never larger than 2048 bytes.
constexpr std::uint32_t kReadStreamSize = 7936;
constexpr std::uint32_t kEepromConfigLimit = 2048;
// The mark and the 16-bit size that open every configuration.
constexpr std::uint32_t kConfigHeader = 6;

constexpr const char* kCancelled = "Операция прервана";

// A size reply: u32, or as much of it as came (the missing high bytes 0).
std::uint32_t sizeOf(std::span<const std::uint8_t> payload) {
  std::uint32_t size = 0;
  // Little-endian. For example, {0x00, 0x08} gives 2048, and an empty payload gives 0, which the
  // size queries treat as a failure.
  for (std::size_t i = 0; i < std::min<std::size_t>(payload.size(), 4); ++i) size |= std::uint32_t{payload[i]} << (8 * i);
  return size;
}

}  // namespace

const char* moduleProgModeCaption(TModuleProgMode mode) {
  switch (mode) {
    case TModuleProgMode::Write: return "Записать";
    case TModuleProgMode::Firmware: return "Перепрошить";
    case TModuleProgMode::Read: break;
  }
  // Read, and anything outside the enum, gets the read caption.
  return "Прочитать";
}

TModuleProgrammer::TModuleProgrammer(TModuleUsbPort& port, TTimerSource& timers, int deviceKind, std::uint8_t blockId)
    : port_(port),
      kind_(moduleKind(deviceKind, blockId)),
      readTimer_(timers.CreateTimer(true, [this] { Poll(); })),
      watchdog_(timers.CreateTimer(true, [this] { Guarded([this] { Watchdog(); }); })),
      wakeTimer_(timers.CreateTimer(false, [this] { Guarded([this] { WakeStep(); }); })),
      receive_(kind_.WakeWord) {
  // Sizes start at each memory's default (EEPROM 2048, for example), so the range checks have a
  // value before the device reports its own.
  device_.TableSize = moduleMemoryCommands(TModuleMemory::Table).DefaultSize;
  device_.ProgramSize = moduleMemoryCommands(TModuleMemory::Program).DefaultSize;
  device_.EepromSize = moduleMemoryCommands(TModuleMemory::Eeprom).DefaultSize;
}

TModuleProgrammer::~TModuleProgrammer() {
  // Events are emptied first, so the statuses that Disconnect produces during destruction reach no
  // handler.
  Events = {};
  watchdog_->Stop();
  try {
    Disconnect();
  } catch (const EUSBModuleException&) {
    // The library lacks usb_close: the handle goes with the library.
  }
}

// ---- reporting ------------------------------------------------------------

void TModuleProgrammer::Status(const std::string& text) {
  if (Events.OnStatus) Events.OnStatus(withFullStop(text));
}

void TModuleProgrammer::Info(const std::string& line) {
  if (Events.OnInfo) Events.OnInfo(line);
}

void TModuleProgrammer::Progress() {
  // Simple tasks and empty ranges report no progress. For example, 512 of 2048 bytes done gives
  // 25.
  if (!HasCurrent() || !Events.OnProgress) return;
  const TModuleProgTask& task = Current();
  if (task.Kind == TModuleTaskKind::Simple || task.Size == 0) return;
  Events.OnProgress(static_cast<int>(std::lround(100.0 * (task.Current - task.Start) / task.Size)));
}

// Turns a port exception into a status plus a failure of the running operation. With no operation
// running, Stop just clears the queue.
void TModuleProgrammer::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const EUSBModuleException& e) {
    Status(e.what());
    if (Running()) {
      Fail(e.what(), 0);
    } else {
      Stop();
    }
  }
}

// ---- connection -------------------------------------------------------------

void TModuleProgrammer::Activate() {
  if (!port_.LibraryLoaded()) {
    // Never a completed transfer: without the library nothing was read or written.
    if (Events.OnFinished) {
      Events.OnFinished({TModuleOutcome::Failed,
                         sformat("Библиотека %s не найдена. Необходима установка двайвера устройства.",
                                 port_.LibraryName().c_str()),
                         0,
                         {}});
    }
    return;
  }
  // Started before connecting, so a failed connection is retried on the watchdog's ticks.
  watchdog_->Start(kWatchdogInterval);
  Guarded([this] { Connect(); });
}

// Opens the port, resets the link and reply counters, and starts polling and the wake sequence.
// Answers false, with a status, when the port does not open.
bool TModuleProgrammer::Connect() {
  // Stopped so that no poll or wake step runs against the port while it reopens.
  readTimer_->Stop();
  wakeTimer_->Stop();
  Status("Подключение...");
  lastOpen_ = port_.Open();
  switch (lastOpen_) {
    case TModuleOpenResult::Opened: break;
    case TModuleOpenResult::Absent: Status("Устройство не найдено"); return false;
    case TModuleOpenResult::OpenFailed: Status("Не удается подключиться к устройству"); return false;
    case TModuleOpenResult::BusError: Status("Неизвестная ошибка!"); return false;
  }
  Status("Устройство подключено");
  readTimer_->Start(kPollInterval);
  // Otherwise bytes from the previous connection would be parsed as the start of a frame.
  receive_.Clear();
  linked_ = false;
  mismatches_ = 0;
  badReplies_ = 0;
  replyWaitMs_ = 0;
  Wake();
  // A pending request goes out when the device answers the link frame.
  if (tasks_.empty()) {
    QueueIdentification();
    // With an empty queue, the identification is made current without sending; the reply to the
    // link frame sends it.
    StartNext(false);
  }
  return true;
}

void TModuleProgrammer::Disconnect() {
  readTimer_->Stop();
  wakeTimer_->Stop();
  // Reset even when the port is already closed, so a later Connect starts the wake sequence from
  // the beginning.
  wakeStep_ = 0;
  linked_ = false;
  receive_.Clear();
  if (!port_.IsOpen()) return;
  Status(port_.Close() ? "Устройство отключено" : "Ошибка при отключении устройства");
}

// Three plus signs (and a ЗИН block's identifier) with a quiet 100 ms before
// and after them, then the link frame.
void TModuleProgrammer::Wake() {
  // Step 1 sends the plus signs after 100 ms of quiet; step 2 sends the link frame after another
  // 100 ms.
  wakeStep_ = 1;
  wakeTimer_->Start(kWakeGuard);
}

void TModuleProgrammer::WakeStep() {
  // A port closed between steps ends the sequence quietly; the watchdog or the next request
  // reconnects.
  if (!port_.IsOpen()) {
    wakeStep_ = 0;
    return;
  }
  if (wakeStep_ == 1) {
    std::size_t count = 0;
    const auto wake = moduleWakeBytes(kind_, count);
    if (port_.Send(std::span(wake).first(count)) < 0) {
      wakeStep_ = 0;
      Status("Ошибка связи.");
      return;
    }
    wakeStep_ = 2;
    wakeTimer_->Start(kWakeGuard);
    return;
  }
  wakeStep_ = 0;
  Send(kModuleCmdLink, {});
}

// Runs each second. After a tick with no frame, it wakes an open port again, or reconnects a
// closed one when no task is current. A current task's piece is then resent, and the wait grows by
// 1000 ms until it passes the kind's limit (5000 ms, or 20000 ms for ЗИН blocks) and the task
// times out.
void TModuleProgrammer::Watchdog() {
  if (!linkAlive_) {
    if (port_.IsOpen()) {
      Wake();
    } else if (!HasCurrent()) {
      Connect();  // a pending request connects when it is sent below
    }
  }
  // Only HandleFrame sets it, so the next tick sees whether any frame arrived in between.
  linkAlive_ = false;
  if (!HasCurrent()) return;
  SendRequest();
  // SendRequest fails the task when the port will not open, and then there is nothing to time out.
  if (!HasCurrent()) return;
  replyWaitMs_ += kWatchdogMs;
  if (replyWaitMs_ > kind_.ReplyLimitMs()) {
    Status("Истекло время ожидания. Устройство не отвечает.");
    TaskError(kModuleErrTimeout);
  }
}

void TModuleProgrammer::Poll() {
  Guarded([this] {
    std::vector<std::uint8_t> buffer(kind_.PieceSize());
    // Up to 64 reads per tick while data keeps coming; an empty read ends the tick early.
    for (int reads = 0; reads < kReadsPerPoll && port_.IsOpen(); ++reads) {
      const int received = port_.Receive(buffer);
      if (received < 0) {
        ReceiveFailed();
        return;
      }
      // Any successful read, even an empty one, resets the run of failures.
      receiveFailures_ = 0;
      if (received == 0) return;
      for (const TModuleFrame& frame : receive_.Add(std::span(buffer).first(static_cast<std::size_t>(received)))) {
        HandleFrame(frame);
        // A handler can close the port (a timeout retry disconnects). The frames still in this
        // batch are then dropped with the cleared buffer.
        if (!port_.IsOpen()) return;
      }
    }
  });
}

void TModuleProgrammer::ReceiveFailed() {
  Disconnect();
  ++receiveFailures_;
  if (receiveFailures_ >= kReceiveFailureLimit) {
    receiveFailures_ = 0;
    TaskError(kModuleErrReconnect);
    return;
  }
  // With no current task, nothing is sent here, and the watchdog reconnects on its next tick.
  SendRequest();  // connects again first
}

// ---- frames -----------------------------------------------------------------

void TModuleProgrammer::HandleFrame(const TModuleFrame& frame) {
  // Any frame proves the link alive and clears the reply wait. Restarting the watchdog puts its
  // next tick a full second away.
  linkAlive_ = true;
  if (frame.Command == kModuleCmdLink) linked_ = true;
  replyWaitMs_ = 0;
  watchdog_->Start(kWatchdogInterval);
  if (!HasCurrent()) return;
  const std::uint8_t expected = Current().Command;
  if (frame.Command == expected) {
    mismatches_ = 0;
    HandleReply(frame);
    return;
  }
  // A link reply in the middle of a task means the device was woken again, so the current piece is
  // sent again.
  if (frame.Command == kModuleCmdLink) {
    SendRequest();
    return;
  }
  // A single stray frame is ignored as a stale reply. From the second in a row on, the piece is
  // resent, and the ninth fails the task.
  ++mismatches_;
  if (mismatches_ > kMismatchLimit) {
    const std::string why = sformat("входящие команды (%d) не соответствуют посылаемым (%d)", frame.Command, expected);
    TaskError(kModuleErrTaskFailed, why);
  } else if (mismatches_ > 1) {
    SendRequest();
  }
}

void TModuleProgrammer::BadReply(const std::string& why) {
  // The count resets on every accepted piece and every new task.
  if (++badReplies_ > kBadReplyLimit) TaskError(kModuleErrTaskFailed, why);
}

// Simple tasks hand the payload to OnData and finish. A range reply starts with a u32 address and
// a u16 count, which are checked against the piece last requested before the task advances by
// count bytes.
void TModuleProgrammer::HandleReply(const TModuleFrame& frame) {
  const std::span<const std::uint8_t> payload(frame.Payload);
  // Handlers can stop, fail or finish the task. The generation and the index are compared
  // afterwards, so this method never goes on with a task that is no longer current.
  const std::uint64_t generation = generation_;
  const std::size_t index = current_;
  // Whether the handler left the task running.
  const auto stillRunning = [&] { return generation_ == generation && current_ == index && HasCurrent(); };
  const auto handData = [&] {
    // The handler is copied out before the call because it may clear the queue that holds it.
    if (const auto onData = Current().OnData) onData(payload);
    return stillRunning();
  };

  TModuleProgTask& task = Current();
  if (task.Kind == TModuleTaskKind::Simple) {
    if (handData()) FinishTask();
    return;
  }
  // Every reply of a range begins with its address and count.
  if (payload.size() < 6) return;
  ByteReader in(payload);
  const std::uint32_t address = in.u32();
  const std::uint16_t count = in.u16();

  if (task.Kind == TModuleTaskKind::Read) {
    if (count == 0) {
      // A count of 0 means the device has no more to give; a range that is still unfinished is
      // then a read error.
      if (!task.Complete()) TaskError(kModuleErrRead);
      return;
    }
    if (address != task.Current) {
      BadReply("приходит длина 0, или адрес не равен исходящему.");
      return;
    }
    // More bytes than came, than were asked for or than the range holds is
    // a broken reply, never a reason to copy past the buffer.
    if (count > payload.size() - 6 || count > lastRequestCount_ || count > task.Left()) {
      TaskError(kModuleErrTaskFailed);
      return;
    }
    // Bytes land at Offset plus the bytes already received. For example, with start 256, current
    // 512 and offset 0, they land at index 256.
    std::copy_n(payload.begin() + 6, count,
                task.Buffer->begin() + static_cast<std::ptrdiff_t>(task.Offset + (task.Current - task.Start)));
    task.Current += count;
    badReplies_ = 0;
    Progress();
    // Progress can reach a handler that cancels, so the task is checked before OnData runs.
    if (!stillRunning() || !handData()) return;
    if (Current().Complete()) {
      FinishTask();
    } else {
      SendRequest();
    }
    return;
  }

  const bool verify = task.Kind == TModuleTaskKind::Verify;
  // Write and verify replies echo the requested address and count. A verify reply adds a result
  // byte after them, and a nonzero result is a mismatch.
  if (count == 0 || address != task.Current || count != lastRequestCount_ || (verify && payload.size() < 7)) {
    BadReply("приходит длина 0, или адрес не равен исходящему.");
    return;
  }
  if (verify && payload[6] != 0) {
    TaskError(kModuleErrVerify);
    return;
  }
  badReplies_ = 0;
  task.Current += count;
  Progress();
  if (!stillRunning() || !handData()) return;
  if (Current().Complete()) {
    FinishTask();
  } else {
    SendRequest();
  }
}

void TModuleProgrammer::Send(std::uint8_t command, std::span<const std::uint8_t> payload) {
  const std::vector<std::uint8_t> frame = buildModuleFrame(kind_.WakeWord, command, payload);
  // A failed send is only reported; the watchdog resends the piece on its next tick.
  if (port_.Send(frame) < 0) Status("Ошибка связи");
}

// Sends the current task's next piece, connecting first when the port is closed. A range request
// carries the address and a count of min(piece size, bytes left), so 100 bytes left with 256-byte
// pieces asks for 100. Writes and verifies append those bytes from the buffer. lastRequestCount_
// keeps the count for HandleReply's checks.
void TModuleProgrammer::SendRequest() {
  if (!HasCurrent()) return;
  if (!port_.IsOpen()) {
    if (!Connect()) {
      // Connect said why; the task cannot go out.
      TaskError(lastOpen_ == TModuleOpenResult::OpenFailed ? kModuleErrCannotConnect : kModuleErrNoConnection);
    }
    return;  // the request goes out when the device answers the link frame
  }
  const TModuleProgTask& task = Current();
  const std::uint8_t command = task.Command;
  ByteWriter payload;
  if (task.Kind != TModuleTaskKind::Simple) {
    lastRequestCount_ = std::min(kind_.PieceSize(), task.Left());
    payload.u32(task.Current);
    payload.u16(static_cast<std::uint16_t>(lastRequestCount_));
    if (task.Kind == TModuleTaskKind::Read) {
      Status("Чтение данных...");
    } else {
      const auto from = task.Buffer->begin() + static_cast<std::ptrdiff_t>(task.Offset + (task.Current - task.Start));
      payload.bytes(std::span<const std::uint8_t>(&*from, lastRequestCount_));
      Status(task.Kind == TModuleTaskKind::Write ? "Запись данных..." : "Верификация данных...");
    }
  }
  // The status may have been answered with a cancel.
  if (HasCurrent()) Send(command, payload.data());
}

// ---- tasks ------------------------------------------------------------------

TModuleProgTask& TModuleProgrammer::Queue(std::uint8_t command, std::uint32_t address, std::uint32_t size,
                                          std::vector<std::uint8_t>* buffer, std::size_t offset,
                                          TModuleTaskRole role) {
  // The task's kind comes from its command. Callers attach handlers to the returned task at once.
  TModuleProgTask task;
  task.Command = command;
  task.Start = task.Current = address;
  task.Size = size;
  task.Kind = moduleTaskKind(command);
  task.Role = role;
  task.Buffer = buffer;
  task.Offset = offset;
  tasks_.push_back(std::move(task));
  return tasks_.back();
}

// Makes the first unfinished task current. With none left, a running operation finishes, while an
// idle queue (the identification on connection) is just cleared. OnStart may resize the task or
// stop everything; a changed generation means the queue it came from is gone. With send false, the
// link reply sends the request.
void TModuleProgrammer::StartNext(bool send) {
  const auto next = std::find_if(tasks_.begin(), tasks_.end(), [](const TModuleProgTask& t) { return !t.Finished; });
  if (next == tasks_.end()) {
    if (Running()) {
      FinishOperation();
    } else {
      tasks_.clear();
      current_ = 0;
    }
    return;
  }
  current_ = static_cast<std::size_t>(next - tasks_.begin());
  mismatches_ = 0;
  badReplies_ = 0;
  replyWaitMs_ = 0;
  if (const auto onStart = Current().OnStart) {
    const std::uint64_t generation = generation_;
    if (!onStart() || generation_ != generation) return;
  }
  Progress();
  if (send) SendRequest();
}

void TModuleProgrammer::FinishTask() {
  // Marked before OnFinish runs, so StartNext skips this task even if OnFinish adds tasks behind
  // it.
  Current().Finished = true;
  const std::uint64_t generation = generation_;
  if (const auto onFinish = Current().OnFinish) onFinish();
  // If OnFinish stopped or failed the operation, nothing more follows.
  if (generation_ == generation) StartNext(true);
}

void TModuleProgrammer::TaskError(int code, const std::string& statusText) {
  if (!HasCurrent()) return;
  if (!statusText.empty()) Status("Ошибка: " + statusText);
  TModuleProgTask& task = Current();
  // A timed-out read or write reconnects and retries up to twice. A verify timeout, or a reconnect
  // that fails, ends the task at once.
  if (code == kModuleErrTimeout && task.Role != TModuleTaskRole::Verify && task.Retries < kTimeoutRetries) {
    ++task.Retries;
    replyWaitMs_ = 0;
    Disconnect();
    if (Connect()) return;  // the request goes out again on the link frame
  }
  FailTask(code, task.Role);
}

void TModuleProgrammer::FailTask(int code, TModuleTaskRole role) {
  // The memo line pairs the code with its text.
  Info(sformat("Ошибка: %d [%s]", code, moduleErrorText(code).c_str()));
  if (!Running()) {
    Stop();  // the identification on connection: the memo says it
    return;
  }
  switch (role) {
    case TModuleTaskRole::Write: Fail("Ошибка записи данных!", code); return;
    case TModuleTaskRole::Verify: Fail("Ошибка верификации данных! Попробуйте повторить операцию.", code); return;
    case TModuleTaskRole::Read: Fail("Ошибка чтения данных! Попробуйте повторить операцию.", code); return;
  }
}

void TModuleProgrammer::Stop() {
  // The new generation tells running handlers that their queue is gone.
  ++generation_;
  tasks_.clear();
  current_ = 0;
  const bool wasRunning = Running();
  operation_ = TOperation::None;
  if (wasRunning && Events.OnRunning) Events.OnRunning(false);
}

void TModuleProgrammer::Fail(const std::string& text, int code) {
  Stop();
  if (Events.OnFinished) Events.OnFinished({TModuleOutcome::Failed, withFullStop(text), code, {}});
}

void TModuleProgrammer::Complete(const std::string& text, std::vector<std::uint8_t> image) {
  Status(text);
  Stop();
  if (Events.OnFinished) Events.OnFinished({TModuleOutcome::Completed, withFullStop(text), 0, std::move(image)});
}

void TModuleProgrammer::FinishOperation() {
  switch (operation_) {
    // The image is the first configSize_ bytes of the read stream; a size never set (-1) gives an
    // empty image.
    case TOperation::Read: {
      std::vector<std::uint8_t> image(readStream_.begin(),
                                      readStream_.begin() + static_cast<std::ptrdiff_t>(std::max(configSize_, 0L)));
      Complete("Конфигурация прочитана с устройства.", std::move(image));
      return;
    }
    case TOperation::Write: Complete("Данные записаны."); return;
    case TOperation::Firmware: Complete("Перепрошивка завершена"); return;
    case TOperation::None: return;
  }
}

// The device's reported size, or the default until it reports; 0 for a kind with no memory.
std::uint32_t TModuleProgrammer::MemorySize(TModuleMemory memory) const {
  switch (memory) {
    case TModuleMemory::Program: return device_.ProgramSize;
    case TModuleMemory::Eeprom: return device_.EepromSize;
    case TModuleMemory::Table: return device_.TableSize;
    case TModuleMemory::None: break;
  }
  return 0;
}

// Queues the description, the three size queries and the version-table read, in that order. A size
// query stores only a nonzero answer. The table read gets its size on start, from the table size
// just reported, capped at the version table's maximum.
void TModuleProgrammer::QueueIdentification() {
  Status("Инициализация обмена данными...");
  Queue(kModuleCmdDescription, 0, 0, nullptr, 0, TModuleTaskRole::Read).OnData =
      [this](std::span<const std::uint8_t> payload) {
        if (payload.empty()) {
          TaskError(kModuleErrDescription);
          return;
        }
        // A length beyond the reply is cut to what came.
        const std::size_t length = std::min<std::size_t>(payload[0], payload.size() - 1);
        device_.Description = cp1251ToUtf8(std::string(payload.begin() + 1, payload.begin() + 1 + static_cast<std::ptrdiff_t>(length)));
        // Unless KeepLog is set, the memo is cleared before each device's description.
        if (!KeepLog && Events.OnInfoCleared) Events.OnInfoCleared();
        Info("Устройство: " + device_.Description);
      };
  const auto sizeQuery = [this](TModuleMemory memory, std::uint32_t& size, int error) {
    Queue(moduleMemoryCommands(memory).SizeQuery, 0, 0, nullptr, 0, TModuleTaskRole::Read).OnData =
        [this, &size, error](std::span<const std::uint8_t> payload) {
          const std::uint32_t reported = sizeOf(payload);
          if (reported == 0) {
            TaskError(error);
            return;
          }
          size = reported;
        };
  };
  sizeQuery(TModuleMemory::Table, device_.TableSize, kModuleErrTableSize);
  sizeQuery(TModuleMemory::Program, device_.ProgramSize, kModuleErrProgramSize);
  sizeQuery(TModuleMemory::Eeprom, device_.EepromSize, kModuleErrEepromSize);

  TModuleProgTask& table =
      Queue(moduleMemoryCommands(TModuleMemory::Table).Read, 0, 0, &versionBytes_, 0, TModuleTaskRole::Read);
  table.OnStart = [this] {
    versionBytes_.assign(TModuleVersionTable::kMaxSize, 0);
    Current().Size = std::min<std::uint32_t>(device_.TableSize, TModuleVersionTable::kMaxSize);
    return true;
  };
  table.OnFinish = [this] { IdentificationDone(); };
}

void TModuleProgrammer::IdentificationDone() {
  device_.VersionTable = TModuleVersionTable(versionBytes_);
  device_.Identified = true;
  const TModuleVersionTable& table = device_.VersionTable;
  // A wrong version mark only sets a status; the compatibility check below still decides.
  if (table.Mark() != kind_.VersionMark) {
    Status("Неверная сигнатура таблицы версии.");
  } else {
    Status("Устройство подключено и идентифицировано.");
    Info(sformat("Версия: %d.%d", table.Major(), table.Minor()));
  }
  const std::string problem = table.Incompatibility(kind_);
  if (!problem.empty()) Info(problem);
  GuardOperation(problem);
}

// Runs once the device is identified and decides whether the queued operation may go on. Firmware
// blocks must fit their memories. Read and write need a compatible version table and room at the
// configuration's address. A write also asks before using messages the firmware cannot handle.
void TModuleProgrammer::GuardOperation(const std::string& incompatibility) {
  const auto refuse = [this](const std::string& text) {
    Status(kCancelled);
    Fail(text, 0);
  };
  switch (operation_) {
    case TOperation::None: return;
    case TOperation::Firmware: {
      // Firmware goes in whatever the old firmware was, but only where it fits.
      for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const TModuleFirmwareBlock& block = blocks_[i];
        // Kind 1 is program memory and the other admitted kind is EEPROM; StartFirmwareUpdate
        // admits only 1 and 2.
        const std::uint32_t memory = MemorySize(block.Kind == 1 ? TModuleMemory::Program : TModuleMemory::Eeprom);
        // A 64-bit sum so address plus size cannot wrap. For example, 0x1F800 + 0x1000 is 133120,
        // past 131072.
        if (std::uint64_t{block.Address} + block.Size > memory) {
          refuse(sformat("Блок %zu прошивки не помещается в память устройства (%u байт).", i, memory));
          return;
        }
      }
      return;
    }
    case TOperation::Read:
    case TOperation::Write: break;
  }
  if (!incompatibility.empty()) {
    refuse(incompatibility);
    return;
  }
  const std::uint32_t memory = MemorySize(kind_.ConfigMemory);
  // The room from the configuration's address to the memory's end, 0 when the address lies past
  // the end.
  const std::uint32_t room = memory > kind_.ConfigAddress ? memory - kind_.ConfigAddress : 0;
  if (operation_ == TOperation::Read) {
    // A read needs at least the 6-byte header.
    if (room < kConfigHeader) refuse(sformat("Память конфигурации устройства слишком мала (%u байт).", room));
    return;
  }
  if (writeStream_.size() > room) {
    refuse(sformat("Конфигурация (%zu байт) не помещается в память устройства (%u байт).", writeStream_.size(), room));
    return;
  }
  if (!navCheck_.UsedMessages.empty()) {
    std::string lines;
    for (const int code : device_.VersionTable.UnhandledMessages(navCheck_.UsedMessages)) {
      lines += "-- " + (navCheck_.MessageName ? navCheck_.MessageName(code) : std::to_string(code)) + "\r\n";
    }
    if (lines.empty()) return;
    const std::string question =
        "Прошивка устройства не поддерживает некоторые из сообщений, задействованных в конфигурации:\r\n" + lines +
        "\r\nЕсли записать конфигурацию, то эти сообщения не будут обрабатываться. Продолжить запись?";
    // Without an OnAsk handler, the write goes on.
    if (Events.OnAsk && !Events.OnAsk(question)) Cancel();
  }
}

// The first bytes of a configuration: its mark and its size, which stretches
// the read to the whole configuration and adds a verify of it.
void TModuleProgrammer::OnConfigData() {
  TModuleProgTask& task = Current();
  const std::uint32_t received = task.Current - task.Start;
  // Called after every piece, but acts only once: when the size is still unknown and the first 6
  // bytes have arrived.
  if (configSize_ >= 0 || received < kConfigHeader) return;
  ByteReader in(std::span<const std::uint8_t>(readStream_).first(kConfigHeader));
  const std::string mark = in.text(4);
  const std::uint32_t stored = in.u16();
  if (mark != kind_.ConfigMark) {
    Status(sformat("Не удалось прочитать конфигурацию: сигнатура не опознана - \"%s\".",
                   cp1251ToUtf8(std::string(readStream_.begin(), readStream_.begin() + 4)).c_str()));
    TaskError(kModuleErrSignature);
    return;
  }
  // GuardOperation refused less room than the 6-byte header before this read began.
  const std::uint32_t memory = MemorySize(kind_.ConfigMemory) - kind_.ConfigAddress;
  const std::uint32_t limit = kind_.ConfigMemory == TModuleMemory::Table ? kReadStreamSize : kEepromConfigLimit;
  // For example, a stored size of 3000 in a 2048-byte EEPROM at address 0 gives 2048.
  const std::uint32_t size = std::min({stored, memory, limit});
  if (size < kConfigHeader) {
    TaskError(kModuleErrSignature);
    return;
  }
  configSize_ = size;
  // Never shrinks below what has already arrived. For example, with 512 bytes received and a size
  // of 300, the task stays at 512.
  task.Size = std::max(size, received);
  TModuleProgTask verify;
  verify.Command = moduleMemoryCommands(kind_.ConfigMemory).Verify;
  verify.Start = verify.Current = kind_.ConfigAddress;
  verify.Size = size;
  verify.Kind = TModuleTaskKind::Verify;
  verify.Role = TModuleTaskRole::Verify;
  verify.Buffer = &readStream_;
  // Placed right after the read, it checks the device against the bytes just read, over the
  // configuration's size.
  tasks_.insert(tasks_.begin() + static_cast<std::ptrdiff_t>(current_ + 1), std::move(verify));
}

// ---- operations -------------------------------------------------------------

void TModuleProgrammer::BeginOperation(TOperation operation) {
  // Clears any leftover queue, such as the idle identification, and bumps the generation.
  Stop();
  operation_ = operation;
  // -1 means the configuration's size is not known yet.
  configSize_ = -1;
  // Started without Activate: the watchdog still resends and times out.
  if (!watchdog_->IsActive()) watchdog_->Start(kWatchdogInterval);
  if (Events.OnRunning) Events.OnRunning(true);
}

void TModuleProgrammer::CheckCanStart() const {
  if (!port_.LibraryLoaded()) {
    throw EUSBModuleException(sformat("Библиотека %s не найдена. Необходима установка двайвера устройства.",
                                      port_.LibraryName().c_str()));
  }
  if (Running()) throw EUSBModuleException("Операция уже выполняется.");
}

void TModuleProgrammer::StartRead() {
  CheckCanStart();
  if (!kind_.CanRead()) throw EUSBModuleException("Unknown device type");
  BeginOperation(TOperation::Read);
  QueueIdentification();
  readStream_.assign(kReadStreamSize, 0);
  // Starts at two pieces (512 or 128 bytes), enough for the header; OnConfigData then sets the
  // real size.
  TModuleProgTask& read = Queue(moduleMemoryCommands(kind_.ConfigMemory).Read, kind_.ConfigAddress,
                                2 * kind_.PieceSize(), &readStream_, 0, TModuleTaskRole::Read);
  read.OnStart = [this] {
    // Not past the memory's end (the room was checked after identification).
    TModuleProgTask& task = Current();
    task.Size = std::min(task.Size, MemorySize(kind_.ConfigMemory) - kind_.ConfigAddress);
    return true;
  };
  read.OnData = [this](std::span<const std::uint8_t>) { OnConfigData(); };
  read.OnFinish = [this] {
    // A read that ended before its header was understood fails with the signature code.
    if (configSize_ < 0) {
      Info(sformat("Ошибка: %d [%s]", kModuleErrSignature, moduleErrorText(kModuleErrSignature).c_str()));
      Fail("Ошибка чтения данных! Попробуйте повторить операцию.", kModuleErrSignature);
    }
  };
  Guarded([this] { StartNext(true); });
}

void TModuleProgrammer::StartWrite(std::vector<std::uint8_t> image, TNavMessageCheck navCheck) {
  CheckCanStart();
  if (!kind_.CanWrite()) throw EUSBModuleException("Unknown device type");
  if (image.size() < kMinimumImage) throw EUSBModuleException("Error config creation: size is small.");
  BeginOperation(TOperation::Write);
  writeStream_ = std::move(image);
  navCheck_ = std::move(navCheck);
  QueueIdentification();
  const TModuleMemoryCommands commands = moduleMemoryCommands(kind_.ConfigMemory);
  const auto size = static_cast<std::uint32_t>(writeStream_.size());
  // Both the write and the verify cover the whole image in writeStream_.
  Queue(commands.Write, kind_.ConfigAddress, size, &writeStream_, 0, TModuleTaskRole::Write);
  Queue(commands.Verify, kind_.ConfigAddress, size, &writeStream_, 0, TModuleTaskRole::Verify);
  Guarded([this] { StartNext(true); });
}

void TModuleProgrammer::StartFirmwareUpdate(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) throw EUSBModuleException(error);
  StartFirmwareUpdate(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), path);
}

void TModuleProgrammer::StartFirmwareUpdate(std::vector<std::uint8_t> file, const std::string& fileName) {
  // The file and its block kinds are checked before BeginOperation, so a bad file throws without
  // touching the queue. Then all writes are queued, followed by all verifies, each taking its
  // bytes from firmware_ at the block's position.
  CheckCanStart();
  std::vector<TModuleFirmwareBlock> blocks;
  if (std::string error = readModuleFirmwareFile(file, fileName, blocks); !error.empty()) {
    throw EUSBModuleException(error);
  }
  for (const TModuleFirmwareBlock& block : blocks) {
    if (block.Kind != 1 && block.Kind != 2) throw EUSBModuleException("Unknown block type.");
  }
  BeginOperation(TOperation::Firmware);
  firmware_ = std::move(file);
  blocks_ = std::move(blocks);
  QueueIdentification();
  const auto commandsOf = [](const TModuleFirmwareBlock& block) {
    return moduleMemoryCommands(block.Kind == 1 ? TModuleMemory::Program : TModuleMemory::Eeprom);
  };
  for (const TModuleFirmwareBlock& block : blocks_) {
    Queue(commandsOf(block).Write, block.Address, block.Size, &firmware_, block.Position, TModuleTaskRole::Write);
  }
  for (const TModuleFirmwareBlock& block : blocks_) {
    Queue(commandsOf(block).Verify, block.Address, block.Size, &firmware_, block.Position, TModuleTaskRole::Verify);
  }
  Guarded([this] { StartNext(true); });
}

void TModuleProgrammer::Cancel() {
  // Only a running operation can be cancelled, and it ends as Cancelled rather than Failed.
  if (!Running()) return;
  Status(kCancelled);
  Stop();
  if (Events.OnFinished) Events.OnFinished({TModuleOutcome::Cancelled, withFullStop(kCancelled), 0, {}});
}

}  // namespace lir
