#include "gui/common/DayMonthEdit.h"

#include <QKeyEvent>

namespace lir::gui {

namespace {
const QString kFormat = QStringLiteral("dd.MM");
}  // namespace

TDayMonthEdit::TDayMonthEdit(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("99.99"));
}

void TDayMonthEdit::setDate(const QDate& date) {
  setText(date.toString(kFormat));
  // Typing starts over the day, as in a date picker.
  setSelection(0, 2);
}

TDayMonthEdit::TTyped TDayMonthEdit::typed() const {
  TTyped result;
  const QStringList parts = text().split(QLatin1Char('.'));
  if (parts.size() != 2) return result;
  bool dayRead = false;
  bool monthRead = false;
  const int day = parts[0].trimmed().toInt(&dayRead);
  const int month = parts[1].trimmed().toInt(&monthRead);
  if (!dayRead || !monthRead || month < 1 || month > 12 || day < 1) return result;
  const int lastDay = QDate(kYear, month, 1).daysInMonth();
  result.dayCut = day > lastDay;
  result.date = QDate(kYear, month, result.dayCut ? lastDay : day);
  return result;
}

void TDayMonthEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    const QDate date = typed().date;
    if (date.isValid()) {
      const QDate next = date.addDays(key == Qt::Key_Up ? 1 : -1);
      if (next.year() == kYear) setDate(next);
    }
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace lir::gui
