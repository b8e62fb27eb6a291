#pragma once
// The task collector's timer and post seams on Qt: QTimer for the timers, and
// a queued call on a context object for work handed over from other threads.

#include <QObject>

#include "core/programming/UiThread.h"

namespace lir::gui {

class TQtTimerSource final : public TTimerSource {
 public:
  // The timers live on the thread of the parent, which owns them as well.
  explicit TQtTimerSource(QObject* parent) : parent_(parent) {}
  std::unique_ptr<TTimer> CreateTimer(bool repeating, std::function<void()> onTimeout) override;

 private:
  QObject* parent_;
};

// Posts the work as a queued call on context's thread; work posted after the
// context is gone is dropped.
TPostToUiThread qtPostToUiThread(QObject* context);

}  // namespace lir::gui
