#pragma once
// The in-place editors of the plan trees, chosen by the kind of the cell: an
// edit box for a plan's name, the time editor of a day-plan item and the date
// editor of a year-plan item. Each commits on Enter and on focus loss; Esc
// cancels. A time or date typed beyond the item's neighbours is set to the
// nearest bound when taken, and the status bar says so.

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
