#pragma once
// A small event loop for programs without Qt (the command line): work posted
// from any thread and timers, both run on the thread that runs the loop. It is
// the user-interface thread of the USB transport and the task collector there.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/programming/UiThread.h"

namespace lir {

class TEventLoop final : public TTimerSource {
 public:
  TEventLoop();
  ~TEventLoop() override;
  TEventLoop(const TEventLoop&) = delete;
  TEventLoop& operator=(const TEventLoop&) = delete;

  // Posts to this loop; the poster may be called from any thread and may
  // outlive the loop (work posted after that is dropped).
  TPostToUiThread Poster() const;
  void Post(std::function<void()> work) const { Poster()(std::move(work)); }

  std::unique_ptr<TTimer> CreateTimer(bool repeating, std::function<void()> onTimeout) override;

  // Runs posted work and due timers until done answers true or the time is
  // up; answers done's last answer.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  void RunFor(std::chrono::milliseconds time) {
    RunUntil([] { return false; }, time);
  }

 private:
  class TLoopTimer;
  struct TQueue {
    std::mutex Mutex;
    std::condition_variable Wake;
    std::deque<std::function<void()>> Work;
    bool Closed = false;
  };

  // Runs what was posted so far; answers whether there was anything.
  bool RunPosted();
  // Fires the earliest due timer; answers whether one was due.
  bool FireDueTimer();
  std::chrono::steady_clock::time_point NextDue() const;

  std::shared_ptr<TQueue> queue_;
  std::vector<TLoopTimer*> timers_;
};

}  // namespace lir
