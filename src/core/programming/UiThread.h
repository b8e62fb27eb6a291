#pragma once
// The seams between the protocol and the program's event loop. The GUI
// implements them with Qt (a queued call, QTimer); the core's own TEventLoop
// implements them for the command line, and tests use virtual time.

#include <chrono>
#include <functional>
#include <memory>

namespace lir {

// Runs the work later on the user-interface thread. Must not block and may be
// called from any thread.
using TPostToUiThread = std::function<void(std::function<void()> work)>;

// A timer that fires on the user-interface thread.
class TTimer {
 public:
  virtual ~TTimer() = default;
  // (Re)starts the timer: it fires interval from now, and again every interval
  // when it repeats.
  virtual void Start(std::chrono::milliseconds interval) = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
};

class TTimerSource {
 public:
  virtual ~TTimerSource() = default;
  // A stopped timer; onTimeout runs each time it fires. The timer must not
  // outlive the source.
  virtual std::unique_ptr<TTimer> CreateTimer(bool repeating, std::function<void()> onTimeout) = 0;
};

}  // namespace lir
