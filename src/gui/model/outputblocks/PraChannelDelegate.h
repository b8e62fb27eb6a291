#pragma once
// The in-place editor of a block channel: the output menu as a combo box
// ("[нет]" and the controller outputs). Enter, a choice from the list or
// leaving the cell commits; Esc cancels.

#include <QStyledItemDelegate>

namespace lir::gui {

class TPRABlocksModel;

class TPRAChannelDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TPRAChannelDelegate(TPRABlocksModel& model, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  TPRABlocksModel* model_;
};

}  // namespace lir::gui
