#include "gui/model/phases/PhaseListPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "core/model/PhaseRules.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/MessageBoxes.h"
#include "gui/model/phases/PhaseLabel.h"

namespace lir::gui {

// ---------------------------------------------------------------------------
// TPhaseListPage

TPhaseListPage::TPhaseListPage(TNavigationPage id, TPageHost& host, TPhaseList& list, TPhaseGridLayout layout,
                               const QString& gridName, QWidget* parent)
    : TEditorPage(id, host, parent), list_(&list) {
  grid_ = new TPhaseGrid(host.project(), list, layout, gridName);
  connect(grid_, &TPhaseGrid::phaseClicked, this, guard(this, &TPhaseListPage::phaseClicked));
  connect(grid_, &TPhaseGrid::edited, this, guard(this, &TPhaseListPage::gridEdited));
  layout_ = new QVBoxLayout(this);
  layout_->addWidget(grid_, 1);
  grid_->setExpert(host.expertMode());
  // A page made later shows the transitions as the pages before it do.
  const QList<TPhaseListPage*> others = siblingPages();
  if (!others.isEmpty()) applyExpanded(others.first()->expanded());
}

void TPhaseListPage::addDetailButton() {
  detailButton_ = new QPushButton;
  detailButton_->setObjectName(QStringLiteral("btnExpandTProm"));
  connect(detailButton_, &QPushButton::clicked, this, guard(this, [this] { setExpanded(!expanded()); }));
  auto* row = new QHBoxLayout;
  row->addWidget(detailButton_);
  row->addStretch(1);
  layout_->insertLayout(0, row);
  showDetailCaption();
}

void TPhaseListPage::showDetailCaption() {
  if (detailButton_ == nullptr) return;
  detailButton_->setText(expanded() ? QStringLiteral("Свернуть промтакты") : QStringLiteral("Развернуть промтакты"));
}

void TPhaseListPage::setExpanded(bool expanded) {
  applyExpanded(expanded);
  for (TPhaseListPage* page : siblingPages()) page->applyExpanded(expanded);
}

void TPhaseListPage::applyExpanded(bool expanded) {
  if (expanded == this->expanded()) return;
  grid_->gridModel().setExpanded(expanded);
  grid_->reload();
  showDetailCaption();
}

QList<TPhaseListPage*> TPhaseListPage::siblingPages() const {
  QList<TPhaseListPage*> pages;
  if (parentWidget() == nullptr) return pages;
  for (TPhaseListPage* page : parentWidget()->findChildren<TPhaseListPage*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (page != this) pages << page;
  }
  return pages;
}

TPhase* TPhaseListPage::selectedPhase() const {
  // The pointer is only compared until the list confirms it still holds it.
  const TPhase* phase = grid_->selectedPhase();
  const int index = list_->IndexOf(phase);
  return index < 0 ? nullptr : list_->Item(index);
}

void TPhaseListPage::selectPhase(TPhase* phase) {
  if (phase != nullptr && (list_->IndexOf(phase) < 0 || list_->IsBoundary(*phase))) return;
  if (phase == selectedPhase()) return;
  grid_->setSelectedPhase(phase);
  if (phase != nullptr) {
    const QModelIndex current = grid_->currentIndex();
    const int row = current.isValid() ? current.row() : TPhaseGridModel::kPhaseRow;
    grid_->setCurrentIndex(grid_->gridModel().index(row, grid_->gridModel().columnOf(*phase)));
  }
  host().highlightPhase(phase);
  selectionMoved();
}

void TPhaseListPage::phaseClicked(TPhase* phase) { selectPhase(phase); }

void TPhaseListPage::gridEdited() { changed(); }

void TPhaseListPage::refresh() {
  grid_->setExpert(host().expertMode());
  // A phase deleted elsewhere leaves the selection.
  if (selectedPhase() == nullptr) grid_->setSelectedPhase(nullptr);
  grid_->reload();
}

bool TPhaseListPage::canAdd() const { return project().Phases().CanAddPhase(); }

bool TPhaseListPage::canDelete() const {
  const TPhase* phase = selectedPhase();
  return phase != nullptr && project().Phases().CanDelete(*phase);
}

QString TPhaseListPage::addBlockedReason() const {
  if (!project().Phases().CanAddPhase()) return QStringLiteral("Достигнуто наибольшее число фаз: %1").arg(TPhaseStg::kMaxPhases);
  return QStringLiteral("Для фаз вызова нужна ещё одна группа, а их уже %1").arg(TProject::kMaxGroups);
}

QString TPhaseListPage::deleteBlockedReason() const {
  const TPhase* phase = selectedPhase();
  if (phase == nullptr) return QStringLiteral("Выберите фазу, которую нужно удалить");
  if (list_->ListType() == pltWork) return QStringLiteral("Последняя рабочая фаза не удаляется");
  return QStringLiteral("Фазы входа в вызов и выхода из него не удаляются");
}

int TPhaseListPage::insertIndex() const {
  const TPhase* phase = selectedPhase();
  return phase == nullptr ? list_->Count() : list_->IndexOf(phase) + 1;
}

void TPhaseListPage::addItem() {
  if (!canAdd() || !prepareAdd()) return;
  TPhase* phase = list_->InsertPhase(insertIndex());
  if (phase == nullptr) return;
  if (renumbers()) project().Phases().NormalizeNumbers();
  grid_->reload();
  selectPhase(phase);
  changed();
  if (needsHighNumberWarning(project(), *phase)) showWarning(QString::fromUtf8(kHighNumberWarning), this);
}

void TPhaseListPage::deleteItem() {
  TPhase* phase = selectedPhase();
  if (phase == nullptr || !project().Phases().CanDelete(*phase)) return;
  const QString refusal = QString::fromStdString(phaseDeletionRefusal(project(), *phase));
  if (!refusal.isEmpty()) {
    showWarning(refusal, this);
    return;
  }
  const int index = list_->IndexOf(phase);
  grid_->setSelectedPhase(nullptr);
  if (!list_->RemovePhase(*phase)) return;
  afterDelete();
  if (renumbers()) project().Phases().NormalizeNumbers();
  grid_->reload();
  // The phase that took its place, else the one before.
  TPhase* next = nullptr;
  for (int i : {index, index - 1}) {
    if (i >= 0 && i < list_->Count() && !list_->IsBoundary(*list_->Item(i))) {
      next = list_->Item(i);
      break;
    }
  }
  grid_->setSelectedPhase(next);
  host().highlightPhase(next);
  changed();
  selectionMoved();
}

// ---------------------------------------------------------------------------
// TWorkPhasesPage

TWorkPhasesPage::TWorkPhasesPage(TPageHost& host, QWidget* parent)
    : TPhaseListPage(TNavigationPage::WorkPhases, host, host.project().Phases().WorkPhases(), TPhaseGridLayout::Steps,
                     QStringLiteral("dgPhases"), parent) {
  addDetailButton();
  grid().setSkipMenuEnabled(true);
}

void TWorkPhasesPage::addItem() {
  const int before = list().Count();
  TPhaseListPage::addItem();
  TPhase* phase = selectedPhase();
  TWorkCycles& cycles = project().Cycles();
  if (list().Count() == before || phase == nullptr || !project().HasOption(poExpandYearPlan) || cycles.Count() == 0) {
    return;
  }
  // The reserve cycle runs every work phase in list order.
  TProgram& reserve = *cycles.Cycle(0);
  if (TProgramPhase* item = cycles.AddCycleItem(reserve, list().IndexOf(phase) - 1, *phase)) {
    item->SetDuration(phase->MinDuration());
  }
}

// ---------------------------------------------------------------------------
// TSpecialPhasesPage

TSpecialPhasesPage::TSpecialPhasesPage(TPageHost& host, QWidget* parent)
    : TPhaseListPage(TNavigationPage::SpecialPhases, host, host.project().Phases().SpecialPhases(),
                     TPhaseGridLayout::Special, QStringLiteral("dgSpecPhases"), parent) {
  connect(&grid(), &TPhaseGrid::nextPhaseClicked, this, guard(this, [this](TPhase* phase, const QModelIndex& index) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillNextPhaseMenu(*menu, *phase);
    const QRect cell = grid().visualRect(index);
    menu->popup(grid().viewport()->mapToGlobal(cell.bottomLeft()));
  }));
}

void TSpecialPhasesPage::fillNextPhaseMenu(QMenu& menu, TPhase& phase) {
  TPhaseStg& phases = project().Phases();
  const auto offer = [&](const QString& caption, TPhase* target) {
    QAction* action = menu.addAction(caption);
    action->setCheckable(true);
    action->setChecked(phase.NextPhase() == target);
    connect(action, &QAction::triggered, this, guard(this, [this, &phase, target] {
      if (phase.NextPhase() == target) return;
      phase.SetNextPhase(target);
      grid().reload();
      changed();
    }));
  };
  offer(QStringLiteral("КК"), phases.StartAllRed());
  const TPhaseList& work = phases.WorkPhases();
  for (int i = 0; i < work.Count(); ++i) offer(QStringLiteral("Ф%1").arg(work.Item(i)->Number()), work.Item(i));
  const TLIRModel* model = project().FirstModel();
  const bool callsAllowed =
      !project().HasOption(poExpandYearPlan) || (model != nullptr && model->AllowsCallsWithExtendedYearPlan());
  if (callsAllowed) {
    const std::pair<const TPhaseList*, const char*> kCalls[] = {{&phases.Call1Phases(), "ТВП1"},
                                                                 {&phases.Call2Phases(), "ТВП2"}};
    for (const auto& [calls, name] : kCalls) {
      if (!calls->CallActive()) continue;
      for (int i = 1; i < calls->Count() - 1; ++i) {
        offer(QStringLiteral("Ф%1 (%2)").arg(calls->Item(i)->Number()).arg(QString::fromUtf8(name)), calls->Item(i));
      }
    }
  }
  const TPhaseList& special = phases.SpecialPhases();
  for (int i = 0; i < special.Count(); ++i) {
    offer(QStringLiteral("Ф%1 (спецфаза)").arg(special.Item(i)->Number()), special.Item(i));
  }
}

// ---------------------------------------------------------------------------
// TCallPhasesPage

TCallPhasesPage::TCallPhasesPage(TPageHost& host, int callList, QWidget* parent)
    : TPhaseListPage(callList == 2 ? TNavigationPage::Call2 : TNavigationPage::Call1, host,
                     callList == 2 ? host.project().Phases().Call2Phases() : host.project().Phases().Call1Phases(),
                     TPhaseGridLayout::Steps, callList == 2 ? QStringLiteral("dgCall2") : QStringLiteral("dgCall1"),
                     parent) {
  addDetailButton();
  quickCall_ = new QCheckBox(QStringLiteral("Быстрый переход в ТВП"));
  quickCall_->setObjectName(callList == 2 ? QStringLiteral("cbQuickCall2") : QStringLiteral("cbQuickCall1"));
  quickCall_->setChecked(host.project().HasOption(poQuickCall));
  connect(quickCall_, &QCheckBox::toggled, this, guard(this, &TCallPhasesPage::quickCallToggled));
  pageLayout()->addWidget(quickCall_);
}

void TCallPhasesPage::quickCallToggled(bool on) {
  project().SetOption(poQuickCall, on);
  // Both call lists back into their canonical form: entry and exit phases
  // mirror the work phases again.
  project().Phases().RefreshStartPhases();
  grid().reload();
  changed();
}

void TCallPhasesPage::refresh() {
  {
    const QSignalBlocker blocker(quickCall_);
    quickCall_->setChecked(project().HasOption(poQuickCall));
  }
  TPhaseListPage::refresh();
}

int TCallPhasesPage::insertIndex() const {
  // With no phase selected a new call phase goes just before the exit phase.
  const TPhase* phase = selectedPhase();
  return phase == nullptr ? std::max(1, list().Count() - 1) : list().IndexOf(phase) + 1;
}

bool TCallPhasesPage::canAdd() const {
  // The first phase brings a call group, which needs room among the groups.
  return TPhaseListPage::canAdd() && (list().CallActive() || project().GroupCount() < TProject::kMaxGroups);
}

bool TCallPhasesPage::prepareAdd() { return list().CallActive() || list().SetCallActive(true); }

void TCallPhasesPage::afterDelete() {
  // The list is left with its entry and exit phases only: the call is gone.
  if (list().Count() <= 2) list().SetCallActive(false);
}

}  // namespace lir::gui
