#include "gui/programming/QtTimerSource.h"

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <cstdint>

namespace lir::gui {
namespace {

class TQtTimer final : public TTimer {
 public:
  TQtTimer(QObject* parent, bool repeating, std::function<void()> onTimeout, std::shared_ptr<const double> scale)
      : timer_(new QTimer(parent)), scale_(std::move(scale)) {
    timer_->setSingleShot(!repeating);
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(onTimeout));
  }
  ~TQtTimer() override { delete timer_; }

  void Start(std::chrono::milliseconds interval) override {
    timer_->start(std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(interval.count()) * *scale_)));
  }
  void Stop() override { timer_->stop(); }
  bool IsActive() const override { return timer_->isActive(); }

 private:
  QTimer* timer_;
  std::shared_ptr<const double> scale_;
};

}  // namespace

std::unique_ptr<TTimer> TQtTimerSource::CreateTimer(bool repeating, std::function<void()> onTimeout) {
  return std::make_unique<TQtTimer>(parent_, repeating, std::move(onTimeout), scale_);
}

TPostToUiThread qtPostToUiThread(QObject* context) {
  // QPointer is not safe to read from another thread, and the call must be
  // safe from any thread: invokeMethod with a context object is, and Qt drops
  // the queued call when the context is destroyed first.
  return [context](std::function<void()> work) {
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
  };
}

}  // namespace lir::gui
