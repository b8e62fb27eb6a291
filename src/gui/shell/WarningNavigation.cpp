#include "gui/shell/WarningNavigation.h"

#include <QAction>
#include <QToolBar>

#include "core/model/phases/PhaseList.h"
#include "core/projectfiles/ProjectWarnings.h"
#include "core/shell/NavigationPages.h"
#include "gui/model/cycles/ProgramsFrame.h"
#include "gui/model/cycles/WorkCyclesPage.h"
#include "gui/model/groups/SignalGroupsPage.h"
#include "gui/model/phases/PhaseListPage.h"
#include "gui/model/plans/PlanPage.h"
#include "gui/shell/MainForm.h"

namespace lir::gui {

namespace {

// The cell of the signal-group grid that holds what the warning is about.
int signalGroupColumn(const TProjectWarning& warning) {
  if (warning.Kind == TWarningKind::MissingOutput) return TSignalGroupsModel::kFirstSlotColumn + warning.Place.Detail;
  if (warning.Kind == TWarningKind::NoYellow) {
    for (int i = 0; i < TSignalGroupsModel::kTimeColumnCount; ++i) {
      if (TSignalGroupsModel::kTimeStates[i] == ssYellow) return TSignalGroupsModel::kFirstTimeColumn + i;
    }
  }
  return TSignalGroupsModel::kNameColumn;
}

void selectOnPage(TEditorPage& page, const TProjectWarning& warning) {
  const TWarningPlace& place = warning.Place;
  if (auto* groups = qobject_cast<TSignalGroupsPage*>(&page)) {
    TSignalGroupsGrid& grid = groups->grid();
    const QModelIndex cell =
        grid.gridModel().index(TSignalGroupsModel::tableRow(place.Row), signalGroupColumn(warning));
    if (cell.isValid()) grid.setCurrentIndex(cell);
  } else if (auto* phases = qobject_cast<TPhaseListPage*>(&page)) {
    // The direction's state in the phase the warning names, else in the
    // first phase: a row of its own the grid does not select.
    TPhaseGrid& grid = phases->grid();
    const int phase = place.Detail >= 0 && place.Detail < phases->list().Count() ? place.Detail : 0;
    const int column = phases->list().Count() > 0 ? grid.gridModel().columnOf(*phases->list().Item(phase)) : 0;
    const QModelIndex cell = grid.gridModel().index(grid.gridModel().firstTrendRow() + place.Row, column);
    if (cell.isValid()) grid.setCurrentIndex(cell);
  } else if (auto* cycles = qobject_cast<TWorkCyclesPage*>(&page)) {
    cycles->selectCycle(place.Row);
  } else if (auto* programs = qobject_cast<TProgramsFrame*>(&page)) {
    programs->select(place.Row, place.Detail);
  } else if (auto* plans = qobject_cast<TPlanPage*>(&page)) {
    plans->select({place.Row, -1});
  }
}

}  // namespace

void showWarningPlace(TMainForm& form, const TProjectWarning& warning) {
  const TNavigationPage target = navigationTarget(warning.Place.Page, form.project().Options);
  form.showPage(target);
  for (QAction* button : form.navigationBar()->actions()) {
    const auto page = static_cast<TNavigationPage>(button->data().toInt());
    if (button->isCheckable() && navigationTarget(page, form.project().Options) == target) button->setChecked(true);
  }
  TEditorPage* page = form.currentEditorPage();
  if (page == nullptr) return;
  selectOnPage(*page, warning);
  if (QWidget* table = page->tableWidget()) table->setFocus();
}

}  // namespace lir::gui
