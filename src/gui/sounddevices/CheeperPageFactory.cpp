/*
 * Maps each navigation page of an audible-signal device to the page class that edits it, passing
 * along the window's page host and the cheeper host.
 */
#include "gui/sounddevices/CheeperPageFactory.h"

#include "gui/sounddevices/CheeperDatedPages.h"
#include "gui/sounddevices/CheeperDayPlansPage.h"
#include "gui/sounddevices/CheeperDevicePage.h"
#include "gui/sounddevices/CheeperWeekPlansPage.h"
#include "gui/sounddevices/SoundProgramsPage.h"
#include "gui/sounddevices/SoundsPage.h"

namespace lir::gui {

// Each call creates a new page parented to parent.
TEditorPage* createCheeperPage(TNavigationPage id, TPageHost& host, TCheeperHost& cheeper, QWidget* parent) {
  using P = TNavigationPage;
  switch (id) {
    case P::Device: return new TCheeperDevicePage(host, cheeper, parent);
    case P::DeviceDayPlans: return new TCheeperDayPlansPage(host, cheeper, parent);
    case P::DeviceWeekPlans: return new TCheeperWeekPlansPage(host, cheeper, parent);
    case P::DeviceYearPlan: return new TCheeperYearPlanPage(host, cheeper, parent);
    case P::DeviceHolidays: return new TCheeperHolidaysPage(host, cheeper, parent);
    case P::Sounds: return new TSoundsPage(host, cheeper, parent);
    // One class serves both program pages; the sound signal passed in tells green from red.
    case P::SoundProgramsGreen: return new TSoundProgramsPage(TSoundSignal::Green, host, cheeper, parent);
    case P::SoundProgramsRed: return new TSoundProgramsPage(TSoundSignal::Red, host, cheeper, parent);
    // Null tells the caller the id belongs to another page family.
    default: return nullptr;
  }
}

}  // namespace lir::gui
