#pragma once
// Timers on virtual time: nothing fires until the test advances the clock, and
// then every timer due on the way fires in time order.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "core/programming/UiThread.h"

namespace lir::test {

class TVirtualTimers final : public TTimerSource {
 public:
  std::unique_ptr<TTimer> CreateTimer(bool repeating, std::function<void()> onTimeout) override {
    return std::make_unique<TVirtualTimer>(*this, repeating, std::move(onTimeout));
  }

  // Moves the clock on by ms, firing what falls due on the way.
  void Advance(long ms) {
    const long end = now_ + ms;
    for (;;) {
      TVirtualTimer* next = nullptr;
      for (TVirtualTimer* timer : timers_) {
        if (timer->active && timer->due <= end && (next == nullptr || timer->due < next->due)) next = timer;
      }
      if (next == nullptr) break;
      now_ = next->due;
      if (next->repeating) {
        next->due += std::max(1L, next->interval);
      } else {
        next->active = false;
      }
      next->onTimeout();
    }
    now_ = end;
  }
  long Now() const { return now_; }

 private:
  struct TVirtualTimer final : TTimer {
    TVirtualTimer(TVirtualTimers& owner_, bool repeating_, std::function<void()> onTimeout_)
        : owner(owner_), repeating(repeating_), onTimeout(std::move(onTimeout_)) {
      owner.timers_.push_back(this);
    }
    ~TVirtualTimer() override { std::erase(owner.timers_, this); }
    void Start(std::chrono::milliseconds ms) override {
      interval = static_cast<long>(ms.count());
      due = owner.now_ + interval;
      active = true;
    }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }

    TVirtualTimers& owner;
    bool repeating;
    std::function<void()> onTimeout;
    long interval = 0;
    long due = 0;
    bool active = false;
  };

  std::vector<TVirtualTimer*> timers_;
  long now_ = 0;
};

}  // namespace lir::test
