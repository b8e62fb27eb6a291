#include "gui/model/plans/PlanTree.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "gui/common/CellKeys.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/plans/PlanTreeModel.h"

namespace lir::gui {

TPlanTree::TPlanTree(QWidget* parent) : QTreeView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Clicks are handled below; F2 stays Qt's.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setHeaderHidden(true);
  setAllColumnsShowFocus(false);
  setExpandsOnDoubleClick(false);
  connect(this, &QTreeView::clicked, this, guard(this, &TPlanTree::activateCell));
}

void TPlanTree::activateCell(const QModelIndex& index) {
  const auto* plans = qobject_cast<const TPlanTreeModel*>(model());
  if (plans == nullptr || !index.isValid()) return;
  switch (plans->cellKind(index)) {
    case TPlanCell::Menu:
      emit menuRequested(index);
      break;
    case TPlanCell::Name:
    case TPlanCell::DayTime:
    case TPlanCell::Date:
      setCurrentIndex(index);
      edit(index);
      break;
    case TPlanCell::Plain:
      break;
  }
}

QPoint TPlanTree::menuPosition(const QModelIndex& index) const {
  return viewport()->mapToGlobal(visualRect(index).bottomLeft());
}

void TPlanTree::keyPressEvent(QKeyEvent* event) {
  if (isCellActivationKey(*event) && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
    guarded(this, [this] { activateCell(currentIndex()); });
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

QModelIndex TPlanTree::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Left goes to the cell beside before it climbs to the plan's row, as Right
  // goes to the cell beside before anything else.
  const QModelIndex current = currentIndex();
  if (action == MoveLeft && current.isValid() && current.column() > 0) return current.siblingAtColumn(current.column() - 1);
  return QTreeView::moveCursor(action, modifiers);
}

}  // namespace lir::gui
