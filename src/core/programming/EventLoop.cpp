/*
 * Runs posted work and timers on whichever thread calls RunUntil. Posted work goes into a queue
 * behind a mutex, held through a shared_ptr so that posters outlive the loop. Timers enter timers_
 * when built and leave it when destroyed. Each pass of RunUntil runs all posted work and at most
 * one due timer, then sleeps on the condition variable until work arrives or the nearest deadline
 * passes.
 */
#include "core/programming/EventLoop.h"

#include <algorithm>

namespace lir {

using Clock = std::chrono::steady_clock;

namespace {
constexpr std::chrono::milliseconds kRecheck{5};
}

class TEventLoop::TLoopTimer final : public TTimer {
 public:
  TLoopTimer(TEventLoop& loop, bool repeating, std::function<void()> onTimeout)
      : loop_(loop), repeating_(repeating), onTimeout_(std::move(onTimeout)) {
    loop_.timers_.push_back(this);
  }
  // A timer must be destroyed before its loop, since this erases from the loop's list.
  ~TLoopTimer() override { std::erase(loop_.timers_, this); }

  void Start(std::chrono::milliseconds interval) override {
    interval_ = interval;
    // Measured from now, so calling Start again postpones the timer.
    due_ = Clock::now() + interval;
    active_ = true;
  }
  void Stop() override { active_ = false; }
  bool IsActive() const override { return active_; }

  Clock::time_point Due() const { return due_; }
  void Fire() {
    if (repeating_) {
      // Steps from the last due time, not from now, so a late repeating timer catches up; the 1 ms
      // floor keeps a zero interval from leaving it due forever.
      due_ += std::max(interval_, std::chrono::milliseconds(1));
    } else {
      active_ = false;
    }
    // State is updated before the callback, so a Stop or Start made inside it holds.
    onTimeout_();
  }

 private:
  TEventLoop& loop_;
  bool repeating_;
  std::function<void()> onTimeout_;
  std::chrono::milliseconds interval_{0};
  Clock::time_point due_{};
  bool active_ = false;
};

TEventLoop::TEventLoop() : queue_(std::make_shared<TQueue>()) {}

TEventLoop::~TEventLoop() {
  std::lock_guard lock(queue_->Mutex);
  // Posters still holding the queue drop their work from here on; work already queued is discarded
  // unrun.
  queue_->Closed = true;
  queue_->Work.clear();
}

TPostToUiThread TEventLoop::Poster() const {
  // Captures the shared queue rather than this, which is what lets a poster outlive the loop.
  return [queue = queue_](std::function<void()> work) {
    {
      std::lock_guard lock(queue->Mutex);
      if (queue->Closed) return;
      queue->Work.push_back(std::move(work));
    }
    queue->Wake.notify_all();
  };
}

std::unique_ptr<TTimer> TEventLoop::CreateTimer(bool repeating, std::function<void()> onTimeout) {
  return std::make_unique<TLoopTimer>(*this, repeating, std::move(onTimeout));
}

bool TEventLoop::RunPosted() {
  std::deque<std::function<void()>> work;
  {
    std::lock_guard lock(queue_->Mutex);
    // The work runs outside the lock, so an item may post more; that runs on the next pass.
    work.swap(queue_->Work);
  }
  for (auto& item : work) item();
  return !work.empty();
}

bool TEventLoop::FireDueTimer() {
  TLoopTimer* earliest = nullptr;
  for (TLoopTimer* timer : timers_) {
    if (timer->IsActive() && (earliest == nullptr || timer->Due() < earliest->Due())) earliest = timer;
  }
  if (earliest == nullptr || earliest->Due() > Clock::now()) return false;
  earliest->Fire();
  return true;
}

Clock::time_point TEventLoop::NextDue() const {
  Clock::time_point next = Clock::time_point::max();
  for (const TLoopTimer* timer : timers_) {
    if (timer->IsActive()) next = std::min(next, timer->Due());
  }
  return next;
}

bool TEventLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  for (;;) {
    // A plain | so both run on every pass, even when posted work ran.
    const bool ran = RunPosted() | FireDueTimer();
    if (done()) return true;
    if (ran) continue;
    const Clock::time_point now = Clock::now();
    if (now >= end) return false;
    // done may look at things outside the loop, so it is asked again now and then.
    std::unique_lock lock(queue_->Mutex);
    // Waits at most 5 ms. Example: end 1 s away and the next timer 200 ms away gives a 5 ms wait,
    // cut short when work is posted.
    queue_->Wake.wait_until(lock, std::min({end, NextDue(), now + kRecheck}), [this] { return !queue_->Work.empty(); });
  }
}

}  // namespace lir
