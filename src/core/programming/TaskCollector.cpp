/*
 * Drives the queue. Link packets arrive in HandlePacket, which restarts the link watchdog, answers
 * a poll with the current task's request (or echoes the poll when idle) and passes other packets
 * to JudgeReply. Schedule picks the first waiting or running task and starts it; FinishTask and
 * FailTask end a task, schedule the next one and drop the old one from the queue. Handlers may
 * clear the queue at any step, so running tasks are held by shared_ptr and current_ is checked
 * again after each handler.
 */
#include "core/programming/TaskCollector.h"

#include <algorithm>
#include <stdexcept>

#include "core/common/Format.h"
#include "core/common/ValueRollback.h"
#include "core/programming/Packet.h"
#include "core/programming/ProtocolCommands.h"

namespace lir {

namespace {

// Runs while dao_ is built, the first member, so an unsupported type throws before any timer is
// created.
TProviderFactory checkedConnectType(std::uint8_t connectType, const TProviderFactory& createProvider) {
  if (connectType != kConnectTypeUsb) throw std::invalid_argument("Unsupported connect type");
  return createProvider;
}

bool isOpen(TLinkState state) { return state == TLinkState::lsOpening || state == TLinkState::lsOnline; }

}  // namespace

// Only the link timer repeats; the reply and send timers fire once per Start.
TTaskCollector::TTaskCollector(std::uint8_t connectType, const TProviderFactory& createProvider,
                               TTimerSource& timers)
    : dao_(checkedConnectType(connectType, createProvider)),
      linkTimer_(timers.CreateTimer(true, [this] { LinkTimerFired(); })),
      replyTimer_(timers.CreateTimer(false, [this] { ReplyTimerFired(); })),
      sendTimer_(timers.CreateTimer(false, [this] { SendTimerFired(); })) {
  dao_.OnPacket = [this](const TPacketView& packet) { HandlePacket(packet); };
  dao_.OnError = [this](const std::string& text) { WriteLine(text); };
  dao_.OnState = [this](TLinkState state) {
    if (OnLinkState) OnLinkState(state);
  };
  dao_.OnDeviceLost = [this] {
    if (OnDeviceLost) OnDeviceLost();
  };
}

TTaskCollector::~TTaskCollector() {
  // Closing the link fires its state events; nobody listens any more.
  OnLinkState = nullptr;
  OnLog = nullptr;
  // Disconnect clears the queue only on an open link; the ClearQueue call after it covers a closed
  // one.
  Disconnect();
  ClearQueue();
}

void TTaskCollector::WriteLine(const std::string& line) {
  if (!line.empty() && OnLog) OnLog(line);
}

void TTaskCollector::SetMaxPacketSize(std::uint32_t value) {
  // Values above kSendBufferSize are capped to it; smaller ones, 0 included, are kept as given.
  maxPacketSize_ = std::min<std::uint32_t>(value, kSendBufferSize);
}

void TTaskCollector::AddTask(std::unique_ptr<TProgTask> task, TProgTask::TStateHandler onState) {
  if (!task) throw std::invalid_argument("AddTask: no task");
  if (onState) task->OnState = std::move(onState);
  tasks_.push_back(std::shared_ptr<TProgTask>(std::move(task)));
  // Schedule starts the new task at once when no other task is waiting or running ahead of it.
  Schedule();
}

void TTaskCollector::Connect() {
  // Only from a closed link. A pending abort is cancelled, and the watchdog starts only when the
  // link object accepted the connect.
  if (dao_.State() != TLinkState::lsClosed) return;
  abortRequested_ = false;
  if (dao_.Connect()) linkTimer_->Start(linkTimeout_);
}

void TTaskCollector::Disconnect() {
  abortRequested_ = false;
  // A pending abort is cancelled even on a closed link, where the queue is left as it is.
  if (!isOpen(dao_.State())) return;
  linkTimer_->Stop();
  ClearQueue();
  dao_.Disconnect();
}

void TTaskCollector::Abort() {
  // Nothing is cleared here; the next Schedule, from AddTask, a packet or a finished task, drops
  // the queue.
  if (tasks_.empty()) return;
  abortRequested_ = true;
}

void TTaskCollector::ClearQueue() {
  replyTimer_->Stop();
  sendTimer_->Stop();
  current_ = nullptr;
  tasks_.clear();
}

void TTaskCollector::Schedule() {
  // Calls made while scheduling_ is set return at once; FinishTask sets it around the state
  // handler and schedules itself afterwards.
  if (scheduling_) return;
  ValueRollback<bool> guard(scheduling_, true);
  TProgTask* const old = current_;
  if (abortRequested_) {
    abortRequested_ = false;
    ClearQueue();
  } else {
    // A running task keeps its place; nothing new starts until it is done or has failed.
    if (old != nullptr && old->State() == TTaskState::tsRunning) return;
    current_ = nullptr;
    const auto next = std::find_if(tasks_.begin(), tasks_.end(), [](const auto& task) {
      return task->State() == TTaskState::tsWaiting || task->State() == TTaskState::tsRunning;
    });
    if (next != tasks_.end()) {
      current_ = next->get();
      if (current_->State() == TTaskState::tsWaiting) {
        // OnQueueStart fires only when no task was current before this step.
        if (old == nullptr && OnQueueStart) OnQueueStart();
        StartTask(*next);
      }
    }
  }
  // OnQueueEnd fires when a task was current and none is left, also after an abort.
  if (old != nullptr && current_ == nullptr && OnQueueEnd) OnQueueEnd();
}

void TTaskCollector::StartTask(const std::shared_ptr<TProgTask>& task) {
  const std::shared_ptr<TProgTask> keep = task;  // the handler may clear the queue
  std::string line = "Запуск: " + keep->TaskName() + "...";
  keep->SetState(TTaskState::tsRunning, line);
  WriteLine(line);
  // If the state handler cleared the queue or made another task current, no timers start for this
  // one.
  if (current_ != keep.get()) return;
  replyTimer_->Start(std::chrono::milliseconds(keep->ReplyTimeout()));
  // The first request goes out from SendTimerFired after kSendDelay; later requests answer the
  // device's polls.
  sendTimer_->Start(kSendDelay);
}

void TTaskCollector::SendCurrent() {
  ByteWriter data;
  current_->BuildData(data);
  const std::vector<std::uint8_t> packet = buildPacket(current_->Command(), data.data());
  // Every send counts as an attempt, whether from the send timer or a poll.
  current_->MarkSent();
  dao_.Send(packet);
}

std::shared_ptr<TProgTask> TTaskCollector::Queued(const TProgTask* task) const {
  for (const auto& queued : tasks_) {
    if (queued.get() == task) return queued;
  }
  return nullptr;
}

void TTaskCollector::FinishTask(TProgTask& task, TTaskState state, std::string line) {
  const std::shared_ptr<TProgTask> keep = Queued(&task);
  {
    // Scheduling waits until the handler has run and the line is logged, so the next task's start
    // line follows this one's result.
    ValueRollback<bool> guard(scheduling_, true);
    task.SetState(state, line);
    WriteLine(line);
  }
  // The finished task is now neither waiting nor running, so it is skipped; it was the old current
  // task, so OnQueueEnd fires when nothing follows.
  Schedule();
  // A handler may have dropped the queue; the task then went with it.
  std::erase_if(tasks_, [&task](const auto& queued) { return queued.get() == &task; });
  // When Schedule returned early because scheduling was already under way, current_ would still
  // point at the removed task.
  if (current_ == &task) current_ = nullptr;
}

void TTaskCollector::FailTask(TProgTask& task, const std::string& reason) {
  FinishTask(task, TTaskState::tsFailed, sformat("Ошибка: %s (%s).", reason.c_str(), task.TaskName().c_str()));
}

void TTaskCollector::SendTimerFired() {
  // Sends only a running task's first request and only over an online link; a sent task waits for
  // polls.
  if (current_ != nullptr && current_->State() == TTaskState::tsRunning && !current_->Sent() &&
      dao_.State() == TLinkState::lsOnline) {
    SendCurrent();
  }
}

void TTaskCollector::ReplyTimerFired() {
  // A timeout fails the task only while the link is online.
  if (dao_.State() == TLinkState::lsOnline && current_ != nullptr) {
    FailTask(*current_, "истекло время ожидания ответа на команду");
  }
}

void TTaskCollector::LinkTimerFired() {
  // Each watchdog interval without a packet ends an opening or online link; every packet restarts
  // the interval.
  if (!isOpen(dao_.State())) return;
  WriteLine("Timeout - нет связи либо поток данных неопознан");
  Disconnect();
}

void TTaskCollector::HandlePacket(const TPacketView& packet) {
  if (dao_.State() != TLinkState::lsOnline) return;
  // A boot-loader packet closes the link, and Disconnect drops the queue with it.
  if (packet.Command == command::kBootLoader) {
    Disconnect();
    WriteLine(
        "Устройство в загрузочном режиме. Ждите запуска основной программы или воспользуйтесь базовым "
        "программатором.");
    return;
  }
  // Scheduling first lets a pending abort or a newly added task take effect before the packet is
  // answered.
  Schedule();
  linkTimer_->Start(linkTimeout_);
  if (packet.Command == command::kPoll) {
    if (current_ != nullptr) {
      SendCurrent();
    } else {
      // When idle, the poll is sent back exactly as received, framing included.
      dao_.Send(packet.Bytes);
    }
    return;
  }
  if (current_ != nullptr) JudgeReply(packet);
}

void TTaskCollector::JudgeReply(const TPacketView& packet) {
  // A progress handler may drop the queue while the reply is being judged.
  const std::shared_ptr<TProgTask> keep = Queued(current_);
  TProgTask& task = *keep;
  std::string error;
  // Only a sent task with the reply's own command parses it; otherwise the present state stands,
  // which counts as no answer.
  const TTaskState state = task.Sent() && packet.Command == task.Command() ? task.ParseReply(packet.Data, error)
                                                                           : task.State();
  // Parsing may run progress handlers that drop the queue or change the current task; the reply is
  // then ignored.
  if (current_ != &task) return;
  if (state == TTaskState::tsFailed) {
    FailTask(task, error);
  } else if (state == TTaskState::tsDone) {
    FinishTask(task, TTaskState::tsDone, "Готово: " + task.TaskName() + ".");
  } else if (task.Attempts() == 0) {
    replyTimer_->Start(std::chrono::milliseconds(task.ReplyTimeout()));
  } else if (task.Attempts() > task.MaxAttempts()) {
    FailTask(task, "истекло количество попыток выполнить команду");
  }
}

}  // namespace lir
