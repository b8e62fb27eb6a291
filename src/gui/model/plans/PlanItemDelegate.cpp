#include "gui/model/plans/PlanItemDelegate.h"

#include <algorithm>

#include <QDateEdit>
#include <QLineEdit>

#include "core/model/plans/PlanLists.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/plans/DayTimeEditor.h"
#include "gui/model/plans/PlanTreeModel.h"

namespace lir::gui {

namespace {
TPlanCell kindOf(const QModelIndex& index) {
  const auto* model = qobject_cast<const TPlanTreeModel*>(index.model());
  return model != nullptr ? model->cellKind(index) : TPlanCell::Plain;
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
      auto* edit = new QDateEdit(parent);
      edit->setObjectName(QStringLiteral("edtItemDate"));
      edit->setFrame(false);
      edit->setDisplayFormat(QStringLiteral("dd.MM"));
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
  } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
    date->setDateRange(index.data(TPlanTreeModel::kMinimumRole).toDate(),
                       index.data(TPlanTreeModel::kMaximumRole).toDate());
    date->setDate(index.data(Qt::EditRole).toDate());
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void TPlanItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* time = qobject_cast<TDayTimeEditor*>(editor)) {
    model->setData(index, QVariant::fromValue(time->value()));
  } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
    date->interpretText();
    model->setData(index, date->date());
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
