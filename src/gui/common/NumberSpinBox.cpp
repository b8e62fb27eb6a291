#include "gui/common/NumberSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "gui/common/StatusMessages.h"

namespace lir::gui {

namespace {

// Enough for every bound the program has, few enough that the number fits
// an int whatever is typed.
constexpr int kMaxDigits = 9;

}  // namespace

QString TNumberSpinBox::bareText(const QString& text) const {
  QString digits = text;
  if (!prefix().isEmpty() && digits.startsWith(prefix())) digits.remove(0, prefix().size());
  if (!suffix().isEmpty() && digits.endsWith(suffix())) digits.chop(suffix().size());
  return digits.trimmed();
}

long long TNumberSpinBox::typedNumber(const QString& text) const { return bareText(text).toLongLong(); }

void TNumberSpinBox::showValue() { lineEdit()->setText(prefix() + textFromValue(value()) + suffix()); }

int TNumberSpinBox::valueFromText(const QString& text) const {
  // The spin box's own reading gives the minimum for a number out of range.
  return static_cast<int>(std::clamp<long long>(typedNumber(text), minimum(), maximum()));
}

TNumberSpinBox::TNumberSpinBox(TUse use, QWidget* parent) : QSpinBox(parent), use_(use) {
  // The value changes when it is taken, not at every keystroke: "30" on the
  // way to "300" is never stored.
  setKeyboardTracking(false);
}

QValidator::State TNumberSpinBox::validate(QString& input, int&) const {
  QString digits = bareText(input);
  const bool negative = digits.startsWith(QLatin1Char('-'));
  if (negative) {
    if (minimum() >= 0) return QValidator::Invalid;
    digits.remove(0, 1);
  }
  if (digits.isEmpty()) return QValidator::Intermediate;
  if (digits.size() > kMaxDigits) return QValidator::Invalid;
  for (const QChar c : digits) {
    if (!c.isDigit() || c.unicode() > '9') return QValidator::Invalid;
  }
  return QValidator::Acceptable;
}

int TNumberSpinBox::takeTypedValue() {
  QString text = lineEdit()->text();
  int pos = 0;
  if (validate(text, pos) != QValidator::Acceptable) {
    // Nothing a number can be read from: show the value again.
    showValue();
    return value();
  }
  const long long typed = typedNumber(text);
  int taken = static_cast<int>(typed);
  if (typed > maximum()) {
    taken = maximum();
    showStatusMessage(this, clampedValueMessage(textFromValue(taken), true));
  } else if (typed < minimum()) {
    taken = minimum();
    showStatusMessage(this, clampedValueMessage(textFromValue(taken), false));
  }
  setValue(taken);
  // setValue leaves the text alone when the value does not change.
  showValue();
  return taken;
}

void TNumberSpinBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      takeTypedValue();
      break;
    case Qt::Key_Escape:
      if (use_ == TUse::Form) showValue();
      break;
    default:
      break;
  }
  QSpinBox::keyPressEvent(event);
}

void TNumberSpinBox::focusOutEvent(QFocusEvent* event) {
  if (use_ == TUse::Form) takeTypedValue();
  QSpinBox::focusOutEvent(event);
}

}  // namespace lir::gui
