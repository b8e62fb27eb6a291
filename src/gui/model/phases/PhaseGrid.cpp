#include "gui/model/phases/PhaseGrid.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include "core/model/PhaseRules.h"
#include "core/model/Project.h"
#include "gui/common/CellEditorDelegate.h"
#include "gui/common/CellKeys.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/FrozenFirstColumn.h"
#include "gui/common/MessageBoxes.h"
#include "gui/model/phases/PhaseLabel.h"

namespace lir::gui {

namespace {

constexpr int kMinColumnWidth = 34;
constexpr int kLowNumbersEnd = 12;
constexpr int kHighNumbersStart = 16;

}  // namespace

TPhaseGrid::TPhaseGrid(TProject& project, TPhaseList& list, TPhaseGridLayout layout, const QString& objectName,
                       QWidget* parent)
    : QTableView(parent), model_(new TPhaseGridModel(project, list, layout, this)) {
  setObjectName(objectName);
  setModel(model_);
  setItemDelegateForRow(TPhaseGridModel::kMinDurationRow, new TCellEditorDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click opens the Tmin editor itself (activateCell); F2 as well.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QAbstractItemView::clicked, this, guard(this, &TPhaseGrid::activateCell));
  connect(this, &QWidget::customContextMenuRequested, this, guard(this, &TPhaseGrid::showContextMenu));
  connect(model_, &TPhaseGridModel::edited, this, &TPhaseGrid::edited);
  labels_ = new TFrozenFirstColumn(*this);
  fitColumns();
}

QTableView& TPhaseGrid::labelColumn() const { return *labels_; }

void TPhaseGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.column() != 0) {
    QTableView::scrollTo(index, hint);
    return;
  }
  const int sideways = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  horizontalScrollBar()->setValue(sideways);
}

void TPhaseGrid::setExpert(bool expert) {
  expert_ = expert;
  model_->setExpert(expert);
  fitColumns();
}

void TPhaseGrid::setSelectedPhase(const TPhase* phase) {
  selected_ = phase;
  model_->setSelectedPhase(phase);
}

void TPhaseGrid::reload() {
  const QModelIndex current = currentIndex();
  model_->reload();
  if (current.isValid() && current.row() < model_->rowCount() && current.column() < model_->columnCount()) {
    setCurrentIndex(model_->index(current.row(), current.column()));
  }
  fitColumns();
}

void TPhaseGrid::fitColumns() {
  resizeColumnsToContents();
  for (int column = 1; column < model_->columnCount(); ++column) {
    if (columnWidth(column) < kMinColumnWidth) setColumnWidth(column, kMinColumnWidth);
  }
  labels_->sync();
}

bool TPhaseGrid::fillPhaseNumberMenu(QMenu& menu, TPhase& phase) {
  if (!model_->phaseEditable(phase)) return false;
  if (expert_) {
    TPhaseStg& phases = model_->project().Phases();
    phases.RecountNumbers();
    for (int number = 1; number <= TPhaseNumbers::kHighestGiven; number = TPhaseNumbers::NextGiven(number)) {
      if (number == kHighNumbersStart) menu.addSeparator();
      QAction* action = menu.addAction(QStringLiteral("Ф%1").arg(number));
      action->setCheckable(true);
      action->setChecked(phase.Number() == number);
      action->setEnabled(phase.Number() == number || !phases.Numbers().Used(number));
      connect(action, &QAction::triggered, this, guard(this, [this, &phase, number] { chooseNumber(phase, number); }));
    }
    menu.addSeparator();
  }
  auto* masks = new QActionGroup(&menu);
  masks->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  const std::pair<const char*, TPhaseType> kMasks[] = {{"Маска ЖМ", ptYellowFlashing}, {"Маска ОС", ptOff}};
  for (const auto& [caption, type] : kMasks) {
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    action->setCheckable(true);
    action->setChecked(phase.PhaseType() == type);
    masks->addAction(action);
    connect(action, &QAction::triggered, this, guard(this, [this, &phase, type = type] {
      // The marked mask is taken off again, the other one replaces it.
      phase.SetPhaseType(phase.PhaseType() == type ? ptNormal : type);
      reload();
      emit edited();
    }));
  }
  return true;
}

void TPhaseGrid::chooseNumber(TPhase& phase, int number) {
  if (phase.Number() == number) return;
  phase.SetNumber(number);
  // The boundary phases of the call lists and the start-up sequence carry
  // copies of the work phases, numbers included.
  model_->project().Phases().RefreshStartPhases();
  reload();
  emit edited();
  if (needsHighNumberWarning(model_->project(), phase)) showWarning(QString::fromUtf8(kHighNumberWarning), this);
}

bool TPhaseGrid::fillSkipStepMenu(QMenu& menu, int column) {
  if (!skipMenuEnabled_ || !expert_ || !model_->expanded()) return false;
  const TPhaseGridModel::TCell cell = model_->cellAt(model_->index(TPhaseGridModel::kPhaseRow, column));
  if (cell.phase == nullptr || cell.stepInPhase == 0) return false;
  TPhase& phase = *cell.phase;
  const int step = cell.stepInPhase;
  QAction* action = menu.addAction(QStringLiteral("Пропускать во всех циклах, кроме особого"));
  action->setCheckable(true);
  action->setChecked(phase.IsSkipStep(step));
  const TPhaseList& list = model_->list();
  action->setEnabled(!(list.IsCallList() && &phase == list.Last()));
  connect(action, &QAction::triggered, this, guard(this, [this, &phase, step] {
    phase.SetSkipStep(step, !phase.IsSkipStep(step));
    reload();
    emit edited();
  }));
  return true;
}

void TPhaseGrid::activateCell(const QModelIndex& index) {
  const TPhaseGridModel::TCell cell = model_->cellAt(index);
  if (cell.phase == nullptr || cell.stepInPhase != 0 || !model_->phaseEditable(*cell.phase)) return;
  TPhase& phase = *cell.phase;
  emit phaseClicked(&phase);
  const QModelIndex target = model_->index(index.row(), model_->columnOf(phase));
  if (index.row() == TPhaseGridModel::kMinDurationRow) {
    setCurrentIndex(target);
    edit(target);
    return;
  }
  if (model_->layout() == TPhaseGridLayout::Special && index.row() == TPhaseGridModel::kNextPhaseRow) {
    emit nextPhaseClicked(&phase, target);
    return;
  }
  if (cell.trend == nullptr || !model_->trendEditable(*cell.trend)) return;
  const TPhaseState before = phase.GetState(*cell.trend);
  phase.ToggleState(*cell.trend);
  if (phase.GetState(*cell.trend) == before) return;
  reload();
  emit edited();
}

void TPhaseGrid::keyPressEvent(QKeyEvent* event) {
  if (isCellActivationKey(*event) && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
    guarded(this, [this] { activateCell(currentIndex()); });
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TPhaseGrid::showContextMenu(const QPoint& pos) {
  const QModelIndex index = indexAt(pos);
  const TPhaseGridModel::TCell cell = model_->cellAt(index);
  if (cell.phase == nullptr) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  bool filled = false;
  if (cell.stepInPhase == 0 && index.row() == TPhaseGridModel::kPhaseRow) {
    filled = fillPhaseNumberMenu(*menu, *cell.phase);
  } else if (cell.stepInPhase > 0) {
    filled = fillSkipStepMenu(*menu, index.column());
  }
  if (filled) {
    menu->popup(viewport()->mapToGlobal(pos));
  } else {
    delete menu;
  }
}

}  // namespace lir::gui
