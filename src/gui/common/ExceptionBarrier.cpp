#include "gui/common/ExceptionBarrier.h"

#include <QString>

#include <exception>

#include "gui/common/MessageBoxes.h"

namespace lir::gui {

QString currentExceptionText() {
  try {
    throw;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Непредвиденная ошибка");
  }
}

void reportCurrentException(QWidget* parent) { showError(currentExceptionText(), parent); }

}  // namespace lir::gui
