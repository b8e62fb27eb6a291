#pragma once
// The in-place editors of the plan trees, chosen by the kind of the cell: an
// edit box for a plan's name, the time editor of a day-plan item and the date
// picker of a year-plan item ("dd.MM" in the leap year 2000, so 29.02 exists).
// Each commits on Enter and on focus loss; Esc cancels.

#include <QStyledItemDelegate>

namespace lir::gui {

class TPlanItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
};

}  // namespace lir::gui
