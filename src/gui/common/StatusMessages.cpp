#include "gui/common/StatusMessages.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QWidget>

namespace lir::gui {

void showStatusMessage(QWidget* origin, const QString& text) {
  if (origin == nullptr) return;
  for (QWidget* w = origin; w != nullptr; w = w->parentWidget()) {
    if (auto* window = qobject_cast<QMainWindow*>(w); window != nullptr && window->statusBar() != nullptr) {
      window->statusBar()->showMessage(text, kStatusMessageMilliseconds);
      return;
    }
  }
  QStatusTipEvent tip(text);
  QCoreApplication::sendEvent(origin, &tip);
}

QString clampedValueMessage(const QString& shownBound, bool isMaximum) {
  return QStringLiteral("Значение ограничено: %1 (%2)")
      .arg(shownBound, isMaximum ? QStringLiteral("максимум") : QStringLiteral("минимум"));
}

}  // namespace lir::gui
