#include "gui/shell/GuardedApplication.h"

#include <QDebug>
#include <QScopedValueRollback>
#include <QWidget>

#include "gui/common/ExceptionBarrier.h"
#include "gui/common/MessageBoxes.h"

namespace lir::gui {

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    const QString text = currentExceptionText();
    qWarning().noquote() << "Exception outside the barrier, event" << event->type() << "to"
                         << (receiver != nullptr ? receiver->metaObject()->className() : "null") << ":"
                         << text;
    if (!reporting_) {
      const QScopedValueRollback reporting(reporting_, true);
      QWidget* widget = receiver != nullptr && receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
      showError(text, widget != nullptr ? widget->window() : nullptr);
    }
    return false;
  }
}

}  // namespace lir::gui
