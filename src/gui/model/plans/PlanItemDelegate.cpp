#include "gui/model/plans/PlanItemDelegate.h"

#include <algorithm>

#include <QLineEdit>

#include "core/model/plans/PlanLists.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/StatusMessages.h"
#include "gui/common/DayMonthEdit.h"
#include "gui/model/plans/DayTimeEditor.h"
#include "gui/model/plans/PlanTreeModel.h"

namespace lir::gui {

namespace {

TPlanCell kindOf(const QModelIndex& index) {
  const auto* model = qobject_cast<const TPlanTreeModel*>(index.model());
  return model != nullptr ? model->cellKind(index) : TPlanCell::Plain;
}

QString shown(const QDate& date) { return date.toString(QStringLiteral("dd.MM")); }

// The date typed, set to the nearest of the item's bounds when beyond them
// (and a day beyond its month to the month's last), with a status message
// saying so. Invalid when the text holds no date: the item keeps its own.
QDate takenDate(TDayMonthEdit& edit, const QModelIndex& index) {
  const TDayMonthEdit::TTyped typed = edit.typed();
  if (!typed.date.isValid()) {
    showStatusMessage(&edit, QStringLiteral("Дата «%1» не распознана, оставлена прежняя.").arg(edit.text()));
    return {};
  }
  const QDate minimum = index.data(TPlanTreeModel::kMinimumRole).toDate();
  const QDate maximum = index.data(TPlanTreeModel::kMaximumRole).toDate();
  const bool aboveMaximum = maximum.isValid() && typed.date > maximum;
  const bool belowMinimum = minimum.isValid() && typed.date < minimum;
  if (aboveMaximum || belowMinimum) {
    const QDate bound = aboveMaximum ? maximum : minimum;
    showStatusMessage(&edit, clampedValueMessage(shown(bound), aboveMaximum));
    return bound;
  }
  if (typed.dayCut) showStatusMessage(&edit, clampedValueMessage(shown(typed.date), true));
  return typed.date;
}

}  // namespace

QWidget* TPlanItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  switch (kindOf(index)) {
    case TPlanCell::Name: {
      auto* edit = new QLineEdit(parent);
      edit->setObjectName(QStringLiteral("edtPlanName"));
      edit->setFrame(false);
      edit->setMaxLength(kMaxPlanNameLength);
      return edit;
    }
    case TPlanCell::DayTime: {
      auto* editor = new TDayTimeEditor(parent);
      // The editor watches its inner controls itself and says when it is done.
      connect(editor, &TDayTimeEditor::committed, this, guard(editor, [this, editor] {
        emit const_cast<TPlanItemDelegate*>(this)->commitData(editor);
        emit const_cast<TPlanItemDelegate*>(this)->closeEditor(editor);
      }));
      connect(editor, &TDayTimeEditor::cancelled, this, guard(editor, [this, editor] {
        emit const_cast<TPlanItemDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      }));
      return editor;
    }
    case TPlanCell::Date: {
      // Any date of the year may be typed; the item's bounds apply when the
      // date is taken.
      auto* edit = new TDayMonthEdit(parent);
      edit->setObjectName(QStringLiteral("edtItemDate"));
      edit->setFrame(false);
      return edit;
    }
    default:
      (void)option;
      return nullptr;
  }
}

void TPlanItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* time = qobject_cast<TDayTimeEditor*>(editor)) {
    time->setValue(index.data(Qt::EditRole).value<TDayTimeValue>());
  } else if (auto* date = qobject_cast<TDayMonthEdit*>(editor)) {
    date->setDate(index.data(Qt::EditRole).toDate());
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void TPlanItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* time = qobject_cast<TDayTimeEditor*>(editor)) {
    model->setData(index, QVariant::fromValue(time->takeValue()));
  } else if (auto* date = qobject_cast<TDayMonthEdit*>(editor)) {
    const QDate taken = takenDate(*date, index);
    if (taken.isValid()) model->setData(index, taken);
  } else {
    QStyledItemDelegate::setModelData(editor, model, index);
  }
}

void TPlanItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
  // A picker needs room for its buttons even over a narrow cell.
  QRect rect = option.rect;
  rect.setWidth(std::max(rect.width(), editor->sizeHint().width()));
  editor->setGeometry(rect);
}

}  // namespace lir::gui
