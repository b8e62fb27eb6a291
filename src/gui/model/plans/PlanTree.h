#pragma once
// The tree of a plan page. A click on a cell, or Enter, Space or F2 on the
// current cell, opens the cell's in-place editor or asks the page for the
// cell's menu; the arrow keys move between the cells.

#include <QTreeView>

namespace lir::gui {

class TPlanTree : public QTreeView {
  Q_OBJECT

 public:
  explicit TPlanTree(QWidget* parent = nullptr);

  // Opens the cell's editor or asks for its menu.
  void activateCell(const QModelIndex& index);
  // Where a menu of the cell drops: below it, in global coordinates.
  QPoint menuPosition(const QModelIndex& index) const;

 signals:
  void menuRequested(const QModelIndex& index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

}  // namespace lir::gui
