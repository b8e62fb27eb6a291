#pragma once
// The queue of programming tasks. It runs them one at a time over the link
// object, answers the device's polls with the running task's request, and
// watches the link, the reply times and the attempts; every step is reported
// as a log line. Everything runs on the user-interface thread, driven by the
// link's packets and three timers from the timer source.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/programming/Dao.h"
#include "core/programming/ProgTask.h"
#include "core/programming/UiThread.h"

namespace lir {

// The only kind of connection there is.
inline constexpr std::uint8_t kConnectTypeUsb = 2;
// The piece size before the device has reported its own.
inline constexpr std::uint32_t kDefaultMaxPacketSize = 1024;
inline constexpr std::chrono::milliseconds kDefaultLinkTimeout{7000};
inline constexpr std::chrono::milliseconds kSendDelay{50};

class TTaskCollector {
 public:
  // Any connection type but kConnectTypeUsb throws std::invalid_argument
  // "Unsupported connect type". The timer source must outlive the collector.
  TTaskCollector(std::uint8_t connectType, const TProviderFactory& createProvider, TTimerSource& timers);
  ~TTaskCollector();
  TTaskCollector(const TTaskCollector&) = delete;
  TTaskCollector& operator=(const TTaskCollector&) = delete;

  // Takes the task; the handler, when given, becomes its OnState.
  void AddTask(std::unique_ptr<TProgTask> task, TProgTask::TStateHandler onState = {});
  void Connect();
  void Disconnect();
  // Drops the queue at the next scheduling step; nothing when it is empty.
  void Abort();

  void SetMaxPacketSize(std::uint32_t value);
  std::uint32_t MaxPacketSize() const { return maxPacketSize_; }
  // The link watchdog's interval (the Timeout setting); used from the next
  // Connect on.
  void SetLinkTimeout(std::chrono::milliseconds timeout) { linkTimeout_ = timeout; }

  TLinkState LinkState() const { return dao_.State(); }
  TProgTask* Current() const { return current_; }
  std::size_t TaskCount() const { return tasks_.size(); }
  TDAO& DAO() { return dao_; }

  std::function<void(const std::string&)> OnLog;
  std::function<void()> OnQueueStart;
  std::function<void()> OnQueueEnd;
  std::function<void(TLinkState)> OnLinkState;
  // The transport lost the device; the window reconnects.
  std::function<void()> OnDeviceLost;

 private:
  void Schedule();
  // The queue's own pointer to the task, or null when it is no longer queued.
  std::shared_ptr<TProgTask> Queued(const TProgTask* task) const;
  void StartTask(const std::shared_ptr<TProgTask>& task);
  void SendCurrent();
  void FinishTask(TProgTask& task, TTaskState state, std::string line);
  void FailTask(TProgTask& task, const std::string& reason);
  void ClearQueue();
  void HandlePacket(const TPacketView& packet);
  void JudgeReply(const TPacketView& packet);
  void WriteLine(const std::string& line);

  void SendTimerFired();
  void ReplyTimerFired();
  void LinkTimerFired();

  TDAO dao_;
  std::unique_ptr<TTimer> linkTimer_;
  std::unique_ptr<TTimer> replyTimer_;
  std::unique_ptr<TTimer> sendTimer_;
  // Shared so that a task being finished outlives a handler that clears the
  // queue under it.
  std::vector<std::shared_ptr<TProgTask>> tasks_;
  TProgTask* current_ = nullptr;
  std::uint32_t maxPacketSize_ = kDefaultMaxPacketSize;
  std::chrono::milliseconds linkTimeout_ = kDefaultLinkTimeout;
  bool scheduling_ = false;
  bool abortRequested_ = false;
};

}  // namespace lir
