#pragma once
// Collects the status messages a widget outside a main window sends up (an
// editor telling that it set a typed value to its bound).

#include <QEvent>
#include <QObject>
#include <QStatusTipEvent>
#include <QStringList>

namespace lir::gui::test {

class TStatusTips : public QObject {
 public:
  explicit TStatusTips(QObject* window) { window->installEventFilter(this); }

  QStringList texts;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::StatusTip) {
      const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
      if (!tip.isEmpty()) texts << tip;
    }
    return false;
  }
};

}  // namespace lir::gui::test
