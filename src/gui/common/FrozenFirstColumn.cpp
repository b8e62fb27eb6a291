#include "gui/common/FrozenFirstColumn.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace lir::gui {

TFrozenFirstColumn::TFrozenFirstColumn(QTableView& grid)
    : QTableView(&grid), grid_(&grid), viewport_(grid.viewport()) {
  setObjectName(grid.objectName() + QStringLiteral("Labels"));
  setModel(grid.model());
  setSelectionModel(grid.selectionModel());
  setItemDelegate(grid.itemDelegate());
  setFocusPolicy(Qt::NoFocus);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(grid.selectionMode());
  setSelectionBehavior(grid.selectionBehavior());
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(grid.verticalScrollMode());
  setShowGrid(grid.showGrid());
  setContextMenuPolicy(Qt::NoContextMenu);
  // The grid scrolls by pixels, so its second column slides out from under
  // the labels instead of jumping behind them.
  grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid.viewport()->stackUnder(this);

  connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column != 0) return;
    setColumnWidth(0, size);
    place();
  });
  connect(grid.verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { setRowHeight(row, size); });
  connect(grid.verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, grid.verticalScrollBar(), &QAbstractSlider::setValue);
  connect(grid.model(), &QAbstractItemModel::modelReset, this, &TFrozenFirstColumn::sync);
  connect(grid.model(), &QAbstractItemModel::layoutChanged, this, &TFrozenFirstColumn::sync);
  connect(grid.model(), &QAbstractItemModel::columnsInserted, this, &TFrozenFirstColumn::sync);
  connect(grid.model(), &QAbstractItemModel::rowsInserted, this, &TFrozenFirstColumn::sync);
  // A click on a label is the grid's click.
  connect(this, &QAbstractItemView::clicked, &grid, &QAbstractItemView::clicked);
  grid.installEventFilter(this);
  grid.viewport()->installEventFilter(this);
  sync();
}

void TFrozenFirstColumn::sync() {
  for (int column = 1; column < model()->columnCount(); ++column) setColumnHidden(column, true);
  setColumnHidden(0, false);
  setColumnWidth(0, grid_->columnWidth(0));
  for (int row = 0; row < model()->rowCount(); ++row) setRowHeight(row, grid_->rowHeight(row));
  place();
}

void TFrozenFirstColumn::place() {
  const int frame = grid_->frameWidth();
  const int headerWidth = grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0;
  const int headerHeight = grid_->horizontalHeader()->isVisible() ? grid_->horizontalHeader()->height() : 0;
  setGeometry(frame + headerWidth, frame + headerHeight, grid_->columnWidth(0), grid_->viewport()->height());
  verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
}

bool TFrozenFirstColumn::eventFilter(QObject* watched, QEvent* event) {
  // Only pointers are compared here: events still come while the grid is
  // being destroyed, when it is no longer a scroll area.
  if (event->type() == QEvent::Resize && (watched == grid_ || watched == viewport_)) place();
  return QTableView::eventFilter(watched, event);
}

}  // namespace lir::gui
