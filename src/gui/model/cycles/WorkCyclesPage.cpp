#include "gui/model/cycles/WorkCyclesPage.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/model/Project.h"
#include "gui/model/plans/PlanUseTexts.h"
#include "gui/common/CellEditorDelegate.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/cycles/WorkCyclesModel.h"

namespace lir::gui {

namespace {

constexpr int kMinStepColumnWidth = 34;

}  // namespace

TWorkCyclesPage::TWorkCyclesPage(TPageHost& host, QWidget* parent)
    : TEditorPage(TNavigationPage::WorkCycles, host, parent),
      model_(new TWorkCyclesModel(host.project(), this)),
      grid_(new QTableView) {
  grid_->setObjectName(QStringLiteral("dgCycles"));
  grid_->setModel(model_);
  grid_->setItemDelegate(new TCellEditorDelegate(grid_));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click opens the editor (activateCell); so do Enter, F2 and typing.
  grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  connect(grid_, &QAbstractItemView::clicked, this, guard(this, &TWorkCyclesPage::activateCell));
  connect(grid_, &QAbstractItemView::activated, this, guard(this, &TWorkCyclesPage::activateCell));
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, guard(this, &TWorkCyclesPage::currentMoved));
  connect(model_, &TWorkCyclesModel::edited, this, guard(this, [this] {
    fitColumns();
    changed();
  }));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  fitColumns();
}

QWidget* TWorkCyclesPage::tableWidget() const { return grid_; }

int TWorkCyclesPage::selectedCycle() const { return model_->cycleOfRow(grid_->currentIndex().row()); }

void TWorkCyclesPage::selectCycle(int cycle) {
  const QModelIndex current = grid_->currentIndex();
  const int column = current.isValid() ? current.column() : 0;
  const int row = cycle >= 0 && cycle < project().Cycles().Count() ? model_->rowOfCycle(cycle)
                                                                    : TWorkCyclesModel::kPhaseRow;
  grid_->setCurrentIndex(model_->index(row, std::min(column, model_->columnCount() - 1)));
}

void TWorkCyclesPage::currentMoved() {
  const int cycle = selectedCycle();
  current_ = cycle >= 0 ? project().Cycles().Cycle(cycle) : nullptr;
  model_->setTimedCycle(cycle);
  if (reloading_ || cycle == reportedCycle_) return;
  reportedCycle_ = cycle;
  selectionMoved();
}

void TWorkCyclesPage::activateCell(const QModelIndex& index) {
  if (index.isValid() && (model_->flags(index) & Qt::ItemIsEditable)) grid_->edit(index);
}

void TWorkCyclesPage::reloadGrid(int cycle) {
  const QModelIndex current = grid_->currentIndex();
  {
    const QScopedValueRollback reloading(reloading_, true);
    model_->reload();
  }
  if (cycle >= 0 || current.isValid()) {
    const int row = cycle >= 0 ? model_->rowOfCycle(cycle) : std::min(current.row(), TWorkCyclesModel::kMinDurationRow);
    const int column = current.isValid() ? std::min(current.column(), model_->columnCount() - 1) : 0;
    grid_->setCurrentIndex(model_->index(row, column));
  }
  currentMoved();
  fitColumns();
}

void TWorkCyclesPage::fitColumns() {
  grid_->clearSpans();
  const int columns = model_->columnCount();
  // The caption "Рабочий" runs over every step column.
  if (columns > 2) grid_->setSpan(TWorkCyclesModel::kCaptionRow, 1, 1, columns - 1);
  grid_->setColumnWidth(0, kLabelColumnWidth);
  for (int column = 1; column < columns; ++column) {
    grid_->resizeColumnToContents(column);
    if (grid_->columnWidth(column) < kMinStepColumnWidth) grid_->setColumnWidth(column, kMinStepColumnWidth);
  }
}

void TWorkCyclesPage::refresh() {
  // A cycle keeps its row by identity: another page may have deleted one
  // before it.
  reloadGrid(current_ != nullptr ? project().Cycles().IndexOf(current_) : -1);
}

bool TWorkCyclesPage::canAdd() const { return project().Cycles().CanAddCycle(); }

bool TWorkCyclesPage::canDelete() const { return project().Cycles().CanDeleteCycle(selectedCycle()); }

QString TWorkCyclesPage::addBlockedReason() const {
  return QStringLiteral("Достигнуто наибольшее число циклов: %1").arg(project().Cycles().MaxCycles());
}

QString TWorkCyclesPage::deleteBlockedReason() const {
  const int cycle = selectedCycle();
  if (cycle < 0 || cycle >= project().Cycles().Count()) return QStringLiteral("Выберите цикл, который нужно удалить");
  return cycleUseText(project(), *project().Cycles().Cycle(cycle));
}

void TWorkCyclesPage::addItem() {
  if (!canAdd() || project().Cycles().AddCycle() == nullptr) return;
  reloadGrid(project().Cycles().Count() - 1);
  changed();
}

void TWorkCyclesPage::deleteItem() {
  const int cycle = selectedCycle();
  TWorkCycles& cycles = project().Cycles();
  // A cycle that day plans use stays: its plan items would lose their cycle.
  if (!cycles.CanDeleteCycle(cycle) || !cycles.DeleteCycle(cycle)) return;
  // The cycle that took its place, else the one before.
  reloadGrid(std::min(cycle, cycles.Count() - 1));
  changed();
}

}  // namespace lir::gui
