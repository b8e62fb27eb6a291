#include "gui/model/cycles/ProgramsFrame.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/model/plans/PlanUseTexts.h"
#include "gui/common/CellEditorDelegate.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/cycles/ProgramsModel.h"

namespace lir::gui {

namespace {


}  // namespace

TProgramsFrame::TProgramsFrame(TPageHost& host, QWidget* parent)
    : TEditorPage(TNavigationPage::Programs, host, parent),
      model_(new TProgramsModel(host.project(), this)),
      caption_(new QLabel(QString::fromUtf8(kCaption))),
      tree_(new QTreeView) {
  caption_->setObjectName(QStringLiteral("lblPrograms"));
  tree_->setObjectName(QStringLiteral("vtPrograms"));
  tree_->setModel(model_);
  tree_->setItemDelegate(new TCellEditorDelegate(tree_));
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree_->setAllColumnsShowFocus(true);
  // A click opens the editor (activateCell); so do Enter, F2 and typing.
  tree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(TProgramsModel::kNameColumn, QHeaderView::Stretch);
  connect(tree_, &QAbstractItemView::clicked, this, guard(this, &TProgramsFrame::activateCell));
  connect(tree_, &QAbstractItemView::activated, this, guard(this, &TProgramsFrame::activateCell));
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, guard(this, &TProgramsFrame::currentMoved));
  connect(tree_, &QTreeView::collapsed, this, guard(this, [this](const QModelIndex& index) {
    if (const TProgram* program = programOf(index); program != nullptr && !reloading_) folded_.insert(program);
  }));
  connect(tree_, &QTreeView::expanded, this, guard(this, [this](const QModelIndex& index) {
    if (const TProgram* program = programOf(index); program != nullptr && !reloading_) folded_.erase(program);
  }));
  connect(model_, &TProgramsModel::edited, this, guard(this, [this] { changed(); }));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(tree_, 1);
  reloadTree(-1, -1);
}

QWidget* TProgramsFrame::tableWidget() const { return tree_; }

int TProgramsFrame::selectedCycle() const {
  const int cycle = model_->cycleOf(tree_->currentIndex());
  return cycle < project().Cycles().Count() ? cycle : -1;
}

TProgram* TProgramsFrame::programOf(const QModelIndex& index) const {
  const int cycle = model_->cycleOf(index);
  return cycle >= 0 && cycle < project().Cycles().Count() ? project().Cycles().Cycle(cycle) : nullptr;
}

TProgram* TProgramsFrame::selectedProgram() const { return programOf(tree_->currentIndex()); }

int TProgramsFrame::selectedStep() const {
  const TProgram* program = selectedProgram();
  const int step = model_->stepOf(tree_->currentIndex());
  return program != nullptr && step < program->Count() ? step : -1;
}

int TProgramsFrame::diagramCycle() const {
  const int cycle = selectedCycle();
  return cycle >= 0 ? cycle : kNoDiagram;
}

void TProgramsFrame::select(int cycle, int step) {
  const int column = tree_->currentIndex().isValid() ? tree_->currentIndex().column() : 0;
  const QModelIndex target = step >= 0 ? model_->stepIndex(cycle, step, column) : model_->programIndex(cycle, column);
  if (step >= 0 && target.isValid()) tree_->expand(model_->programIndex(cycle));
  tree_->setCurrentIndex(target);
}

void TProgramsFrame::currentMoved() {
  current_ = selectedProgram();
  currentStep_ = selectedStep();
  if (!reloading_) selectionMoved();
}

void TProgramsFrame::activateCell(const QModelIndex& index) {
  if (index.isValid() && (model_->flags(index) & Qt::ItemIsEditable)) tree_->edit(index);
}

void TProgramsFrame::reloadTree(int cycle, int step) {
  TWorkCycles& cycles = project().Cycles();
  {
    const QScopedValueRollback reloading(reloading_, true);
    model_->reload();
    // Programs gone since are forgotten, so a new one never inherits a fold.
    std::erase_if(folded_, [&](const TProgram* program) { return cycles.IndexOf(program) < 0; });
    for (int c = 0; c < cycles.Count(); ++c) {
      if (folded_.count(cycles.Cycle(c)) == 0) tree_->expand(model_->programIndex(c));
    }
    select(cycle, step);
  }
  for (int column = 0; column < TProgramsModel::kColumnCount; ++column) {
    if (column != TProgramsModel::kNameColumn) tree_->resizeColumnToContents(column);
  }
}

void TProgramsFrame::refresh() {
  // The program and step keep their place by identity: another page may
  // have added or deleted cycles or phases.
  const TProgram* program = current_;
  const int step = currentStep_;
  const int cycle = program != nullptr ? project().Cycles().IndexOf(program) : -1;
  const int steps = cycle >= 0 ? project().Cycles().Cycle(cycle)->Count() : 0;
  reloadTree(cycle, step >= 0 && steps > 0 ? std::min(step, steps - 1) : -1);
  if (selectedProgram() != program || selectedStep() != step) selectionMoved();
}

bool TProgramsFrame::takesSteps(int cycle) const {
  return project().Cycles().TakesSteps(cycle);
}

void TProgramsFrame::fillAddMenu(QMenu& menu) {
  QAction* addCycleAction = menu.addAction(QStringLiteral("Добавить цикл"));
  addCycleAction->setEnabled(project().Cycles().CanAddCycle());
  connect(addCycleAction, &QAction::triggered, this, guard(this, &TProgramsFrame::addCycle));
  if (!takesSteps(selectedCycle())) return;

  menu.addSeparator();
  TPhaseStg& phases = project().Phases();
  const auto offer = [&](TPhase& phase) {
    QAction* action = menu.addAction(TProgramsModel::phaseCaption(phase));
    connect(action, &QAction::triggered, this, guard(this, [this, &phase] { addStep(phase); }));
  };
  for (int i = 0; i < phases.WorkPhases().Count(); ++i) offer(*phases.WorkPhases().Item(i));
  // The entry and exit phases of a call list are copies of work phases; the
  // calls run only where the model allows them beside the extended year plan.
  const TLIRModel* model = project().FirstModel();
  if (model == nullptr || model->AllowsCallsWithExtendedYearPlan()) {
    for (TPhaseList* calls : {&phases.Call1Phases(), &phases.Call2Phases()}) {
      if (!calls->CallActive()) continue;
      for (int i = 1; i < calls->Count() - 1; ++i) offer(*calls->Item(i));
    }
  }
  if (project().HasOption(poSpecPhases)) {
    for (int i = 0; i < phases.SpecialPhases().Count(); ++i) offer(*phases.SpecialPhases().Item(i));
  }
}

void TProgramsFrame::addCycle() {
  if (project().Cycles().AddCycle() == nullptr) return;
  reloadTree(project().Cycles().Count() - 1, -1);
  changed();
  selectionMoved();
}

void TProgramsFrame::addStep(TPhase& phase) {
  const int cycle = selectedCycle();
  if (!takesSteps(cycle)) return;
  const TProgram& program = *project().Cycles().Cycle(cycle);
  const int step = selectedStep();
  // After the selected step, at the end when the program row is selected.
  TProgramPhase* item = project().Cycles().AddProgramStep(cycle, step >= 0 ? step : program.Count() - 1, phase);
  if (item == nullptr) return;
  reloadTree(cycle, program.IndexOf(item));
  changed();
  selectionMoved();
}

bool TProgramsFrame::canAdd() const { return project().Cycles().CanAddCycle() || takesSteps(selectedCycle()); }

bool TProgramsFrame::canDelete() const {
  const int cycle = selectedCycle();
  if (cycle <= TWorkCycles::kReserveCycle) return false;
  return selectedStep() >= 0 || project().Cycles().CanDeleteCycle(cycle);
}

QString TProgramsFrame::addBlockedReason() const {
  return QStringLiteral("Достигнуто наибольшее число циклов: %1").arg(project().Cycles().MaxCycles());
}

QString TProgramsFrame::deleteBlockedReason() const {
  const int cycle = selectedCycle();
  if (cycle == TWorkCycles::kReserveCycle) return QStringLiteral("Резервный цикл не удаляется");
  if (cycle < 0 || cycle >= project().Cycles().Count()) return QStringLiteral("Выберите цикл или шаг, который нужно удалить");
  return cycleUseText(project(), *project().Cycles().Cycle(cycle));
}

void TProgramsFrame::addItem() {
  if (!canAdd()) return;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  fillAddMenu(*menu);
  menu->popup(host().addMenuPosition());
}

void TProgramsFrame::deleteItem() {
  if (!canDelete()) return;
  const int cycle = selectedCycle();
  const int step = selectedStep();
  TWorkCycles& cycles = project().Cycles();
  if (step >= 0) {
    TProgram& program = *cycles.Cycle(cycle);
    program.Delete(step);
    // The step that took its place, else the one before, else the program.
    reloadTree(cycle, std::min(step, program.Count() - 1));
  } else {
    // A cycle that day plans use stays: its plan items would lose their cycle.
    if (!cycles.DeleteCycle(cycle)) return;
    reloadTree(std::min(cycle, cycles.Count() - 1), -1);
  }
  changed();
  selectionMoved();
}

}  // namespace lir::gui
