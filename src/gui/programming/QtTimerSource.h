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

  // Every interval started from now on is multiplied by scale: tests run the
  // protocol's seconds-long time-outs in a fraction of the time.
  void SetScale(double scale) { *scale_ = scale; }

 private:
  QObject* parent_;
  std::shared_ptr<double> scale_ = std::make_shared<double>(1.0);
};

// Posts the work as a queued call on context's thread; work posted after the
// context is gone is dropped.
TPostToUiThread qtPostToUiThread(QObject* context);

}  // namespace lir::gui
