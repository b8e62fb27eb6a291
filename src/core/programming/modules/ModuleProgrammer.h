#pragma once
// The module programmer's protocol engine: reads a configuration out of a
// module device, writes one into it, or updates its firmware, over the
// framed request-reply protocol of TModuleUsbPort. It never blocks: two timers
// drive it (a 50 ms receive poll and a 1000 ms link watchdog that also resends
// unanswered requests), and a window on top only starts, cancels and shows
// what the callbacks report.
//
// Life of an engine: Activate() once the window shows (it connects and
// identifies the device on its own), then one of the Start calls per
// operation; Finished reports its end. The engine stays connected until it is
// destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/programming/UiThread.h"
#include "core/programming/modules/ModuleFirmwareFile.h"
#include "core/programming/modules/ModuleFrame.h"
#include "core/programming/modules/ModuleKinds.h"
#include "core/programming/modules/ModuleProgTask.h"
#include "core/programming/modules/ModuleUsbPort.h"
#include "core/programming/modules/ModuleVersionTable.h"

namespace lir {

enum class TModuleProgMode { Read = 0, Write = 1, Firmware = 2 };

// The caption of the apply button in each mode.
const char* moduleProgModeCaption(TModuleProgMode mode);

enum class TModuleOutcome { Completed, Failed, Cancelled };

struct TModuleResult {
  TModuleOutcome Outcome = TModuleOutcome::Failed;
  // Completed: the information box's text; Failed: the error box's text;
  // Cancelled: "Операция прервана.".
  std::string Text;
  // The failed task's error code; 0 when no task failed.
  int ErrorCode = 0;
  // A read's configuration, cut to its size.
  std::vector<std::uint8_t> Image;
};

struct TModuleProgrammerEvents {
  std::function<void(const std::string& text)> OnStatus;  // the status line, with its full stop
  std::function<void()> OnInfoCleared;
  std::function<void(const std::string& line)> OnInfo;    // a line for the information memo
  std::function<void(int percent)> OnProgress;
  // An operation started (apply off, stop on) or the engine is idle again.
  std::function<void(bool running)> OnRunning;
  // A Yes/No question; without a handler the answer is Yes.
  std::function<bool(const std::string& question)> OnAsk;
  std::function<void(const TModuleResult& result)> OnFinished;
};

// What a НАВ configuration needs from the firmware: the codes of the messages
// that have recipients, and their names for the question.
struct TNavMessageCheck {
  std::vector<int> UsedMessages;
  std::function<std::string(int code)> MessageName;
};

// What identification learnt about the device.
struct TModuleDeviceInfo {
  bool Identified = false;
  std::string Description;
  std::uint32_t TableSize = 0;
  std::uint32_t ProgramSize = 0;
  std::uint32_t EepromSize = 0;
  TModuleVersionTable VersionTable;
};

class TModuleProgrammer {
 public:
  // Throws EUSBModuleException "Unknown device type" for a kind the
  // programmer does not serve. blockId is the ЗИН block identifier.
  TModuleProgrammer(TModuleUsbPort& port, TTimerSource& timers, int deviceKind, std::uint8_t blockId = 0);
  ~TModuleProgrammer();
  TModuleProgrammer(const TModuleProgrammer&) = delete;
  TModuleProgrammer& operator=(const TModuleProgrammer&) = delete;

  TModuleProgrammerEvents Events;
  // Keep the memo's earlier lines when a device describes itself.
  bool KeepLog = false;

  // The window shows: without the library Finished reports the failure at
  // once; otherwise the watchdog starts and the device is connected and
  // identified as soon as it is there.
  void Activate();

  // Each queues the identification and the operation. They throw
  // EUSBModuleException when the operation cannot start: no library, a kind
  // that cannot read or write ("Unknown device type"), an image below 56
  // bytes ("Error config creation: size is small."), a firmware file that
  // does not read, a block of an unknown kind ("Unknown block type."), or an
  // operation already running.
  void StartRead();
  void StartWrite(std::vector<std::uint8_t> image, TNavMessageCheck navCheck = {});
  void StartFirmwareUpdate(std::vector<std::uint8_t> file, const std::string& fileName);
  void StartFirmwareUpdate(const std::string& path);

  // Stops the running operation ("Операция прервана").
  void Cancel();

  bool Running() const { return operation_ != TOperation::None; }
  bool Connected() const { return port_.IsOpen(); }
  const TModuleKind& Kind() const { return kind_; }
  const TModuleDeviceInfo& Device() const { return device_; }

 private:
  enum class TOperation { None, Read, Write, Firmware };

  // Connection.
  bool Connect();
  void Disconnect();
  void Wake();
  void WakeStep();
  void Watchdog();
  void Poll();
  void ReceiveFailed();

  // Frames and tasks.
  void HandleFrame(const TModuleFrame& frame);
  void HandleReply(const TModuleFrame& frame);
  void SendRequest();
  void Send(std::uint8_t command, std::span<const std::uint8_t> payload);
  void StartNext(bool send);
  void FinishTask();
  // The current task failed with the code: a timeout is tried again on a new
  // connection a few times, anything else ends the operation.
  void TaskError(int code, const std::string& statusText = {});
  void FailTask(int code, TModuleTaskRole role);
  // A reply that does not fit the request; too many of them fail the task.
  void BadReply(const std::string& why);
  // Clears the task list; the operation, if any, is over.
  void Stop();
  void FinishOperation();
  void Complete(const std::string& text, std::vector<std::uint8_t> image = {});
  void Fail(const std::string& text, int code);

  // Queues.
  void BeginOperation(TOperation operation);
  void QueueIdentification();
  TModuleProgTask& Queue(std::uint8_t command, std::uint32_t address, std::uint32_t size,
                         std::vector<std::uint8_t>* buffer, std::size_t offset, TModuleTaskRole role);
  TModuleProgTask& Current() { return tasks_[current_]; }
  bool HasCurrent() const { return current_ < tasks_.size() && !tasks_[current_].Finished; }
  void IdentificationDone();
  // Refuses the operation once the device is known: an incompatible
  // firmware, an image or block larger than its memory, or НАВ messages the
  // firmware does not handle and the user does not want to lose.
  void GuardOperation(const std::string& incompatibility);
  void CheckCanStart() const;
  std::uint32_t MemorySize(TModuleMemory memory) const;
  void OnConfigData();

  void Status(const std::string& text);
  void Info(const std::string& line);
  void Progress();
  void Guarded(const std::function<void()>& work);

  TModuleUsbPort& port_;
  TModuleKind kind_;
  std::unique_ptr<TTimer> readTimer_;
  std::unique_ptr<TTimer> watchdog_;
  std::unique_ptr<TTimer> wakeTimer_;
  int wakeStep_ = 0;
  TModuleReceiveBuffer receive_;

  TOperation operation_ = TOperation::None;
  std::vector<TModuleProgTask> tasks_;
  std::size_t current_ = 0;
  // Moves on whenever the task list is cleared, so a handler can tell that
  // the task it ran for is gone.
  std::uint64_t generation_ = 0;
  TModuleOpenResult lastOpen_ = TModuleOpenResult::Absent;
  std::uint32_t lastRequestCount_ = 0;
  bool linked_ = false;     // a link frame came back
  bool linkAlive_ = false;  // a frame came since the watchdog last looked
  int mismatches_ = 0;
  int badReplies_ = 0;
  int receiveFailures_ = 0;
  int replyWaitMs_ = 0;

  TModuleDeviceInfo device_;
  std::vector<std::uint8_t> versionBytes_;
  std::vector<std::uint8_t> writeStream_;
  std::vector<std::uint8_t> readStream_;
  std::vector<std::uint8_t> firmware_;
  std::vector<TModuleFirmwareBlock> blocks_;
  TNavMessageCheck navCheck_;
  // The configuration's size once its header was read (-1 until then).
  long configSize_ = -1;
};

}  // namespace lir
