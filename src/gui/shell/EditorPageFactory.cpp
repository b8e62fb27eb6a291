/*
 * Maps a navigation page to the editor page that shows it. Each known page gets a new widget built
 * on the shared page host, and the two call pages share one class, told apart by the numbers 1 and
 * 2. Any page without an editor here gives null.
 */
#include "gui/shell/EditorPageFactory.h"

#include "gui/common/EditorPage.h"
#include "gui/model/adaptive/AdaptiveFrame.h"
#include "gui/model/cycles/ProgramsFrame.h"
#include "gui/model/cycles/WorkCyclesPage.h"
#include "gui/model/groups/SignalGroupsPage.h"
#include "gui/model/groups/SmartSignalsPage.h"
#include "gui/model/groups/StreetLightsPage.h"
#include "gui/model/outputblocks/PraFrame.h"
#include "gui/model/phases/PhaseListPage.h"
#include "gui/model/plans/DayPlansPage.h"
#include "gui/model/plans/WeekPlansPage.h"
#include "gui/model/plans/YearPlanPage.h"

namespace lir::gui {

// The new page has the given parent as its Qt parent, which owns and deletes it; with a null
// parent the caller owns it.
TEditorPage* createEditorPage(TNavigationPage id, TPageHost& host, QWidget* parent) {
  switch (id) {
    case TNavigationPage::SignalGroups:
      return new TSignalGroupsPage(host, parent);
    case TNavigationPage::StreetLight:
      return new TStreetLightsPage(host, parent);
    case TNavigationPage::SmartLights:
      return new TSmartSignalsPage(host, parent);
    case TNavigationPage::WorkPhases:
      return new TWorkPhasesPage(host, parent);
    case TNavigationPage::SpecialPhases:
      return new TSpecialPhasesPage(host, parent);
    case TNavigationPage::Call1:
      return new TCallPhasesPage(host, 1, parent);
    case TNavigationPage::Call2:
      return new TCallPhasesPage(host, 2, parent);
    case TNavigationPage::WorkCycles:
      return new TWorkCyclesPage(host, parent);
    case TNavigationPage::Programs:
      return new TProgramsFrame(host, parent);
    case TNavigationPage::Adaptive:
      return new TAdaptiveFrame(host, parent);
    case TNavigationPage::OutputBlocks:
      return new TPRAFrame(host, parent);
    case TNavigationPage::DayPlans:
      return new TDayPlansPage(host, parent);
    case TNavigationPage::WeekPlans:
      return new TWeekPlansPage(host, parent);
    case TNavigationPage::YearPlan:
      return new TYearPlanPage(host, parent);
    // Pages with no editor in this switch give null, which the caller has to expect.
    default:
      (void)host;
      (void)parent;
      return nullptr;
  }
}

}  // namespace lir::gui
