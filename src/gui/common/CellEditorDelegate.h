#pragma once
// The in-place editor of the grids and trees: the program's number editor over
// a number cell, its range given by the model through the roles below (a typed
// value beyond them is set to the bound when taken, with a status message),
// and an edit box over a text cell. Like every delegate editor it writes on
// Enter and when it loses the focus; Esc leaves the value as it was.

#include <QStyledItemDelegate>

namespace lir::gui {

class TCellEditorDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // The smallest and largest value a number cell takes (int).
  static constexpr int kMinimumRole = Qt::UserRole + 1;
  static constexpr int kMaximumRole = Qt::UserRole + 2;
  // The most characters a text cell takes (int; none when absent).
  static constexpr int kMaxLengthRole = Qt::UserRole + 3;
  // The editor's object name (QString; "intCellEditor" or "edtCellEditor"
  // when absent), so a page can name its editor after what it edits.
  static constexpr int kEditorNameRole = Qt::UserRole + 4;

  using QStyledItemDelegate::QStyledItemDelegate;

  // A spin box when the cell's EditRole holds a number, else an edit box.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

}  // namespace lir::gui
