#include "gui/model/plans/DayTimeEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimeEdit>

#include "gui/common/ExceptionBarrier.h"
#include "gui/common/StatusMessages.h"

namespace lir::gui {

namespace {
QTime timeOf(int minutes) { return QTime(minutes / 60, minutes % 60); }
int minutesOf(const QTime& time) { return time.hour() * 60 + time.minute(); }
}  // namespace

TDayTimeEditor::TDayTimeEditor(QWidget* parent)
    : QWidget(parent), absolute_(new QCheckBox(this)), time_(new QTimeEdit(this)) {
  absolute_->setObjectName(QStringLiteral("cbAbsoluteTime"));
  absolute_->setToolTip(QString::fromUtf8(kAbsoluteHint));
  time_->setObjectName(QStringLiteral("edtItemTime"));
  time_->setFrame(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(absolute_);
  layout->addWidget(time_, 1);
  setAutoFillBackground(true);
  setFocusProxy(time_);
  connect(absolute_, &QCheckBox::toggled, this, guard(this, &TDayTimeEditor::showFormat));
  // The delegate watches only this widget; the keys and the focus of the
  // inner controls are watched here.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TDayTimeEditor::setValue(const TDayTimeValue& value) {
  start_ = value;
  // The whole day, not the item's bounds: the picker checks every typed
  // section against its range, so "00" for the hour would be refused on an
  // item whose earliest time is 01:01. The bounds apply in takeValue.
  time_->setTimeRange(timeOf(0), timeOf(kLastMinuteOfDay));
  time_->setTime(timeOf(value.minutes));
  absolute_->setChecked(value.absolute);
  absolute_->setVisible(value.absoluteShown);
  showFormat();
}

TDayTimeValue TDayTimeEditor::value() const {
  TDayTimeValue result = start_;
  result.minutes = minutesOf(time_->time());
  result.absolute = absolute_->isChecked();
  return result;
}

TDayTimeValue TDayTimeEditor::takeValue() {
  TDayTimeValue result = value();
  const bool aboveMaximum = result.minutes > result.maximum;
  if (aboveMaximum || result.minutes < result.minimum) {
    result.minutes = aboveMaximum ? result.maximum : result.minimum;
    showStatusMessage(this, clampedValueMessage(timeOf(result.minutes).toString(time_->displayFormat()), aboveMaximum));
  }
  return result;
}

void TDayTimeEditor::showFormat() {
  time_->setDisplayFormat(absolute_->isChecked() ? QStringLiteral("HH:mm") : QStringLiteral("mm"));
}

void TDayTimeEditor::finish(bool keep) {
  if (finished_) return;
  finished_ = true;
  if (keep) {
    emit committed();
  } else {
    emit cancelled();
  }
}

bool TDayTimeEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      time_->interpretText();
      guarded(this, [this] { finish(true); });
      return true;
    }
    if (key == Qt::Key_Escape) {
      guarded(this, [this] { finish(false); });
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // Moving between the check box and the picker stays inside the editor.
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || (focus != this && !isAncestorOf(focus))) {
      // A popup (the picker's own) takes the focus only for a moment.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) guarded(this, [this] { finish(true); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace lir::gui
