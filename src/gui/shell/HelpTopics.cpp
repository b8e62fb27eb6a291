#include "gui/shell/HelpTopics.h"

#include <array>

namespace lir::gui {
namespace {

using P = TNavigationPage;

struct THelpTopic {
  P page;
  const char* file;
};

// The pages of the side devices share one topic: their editors show only
// their names so far.
constexpr std::array kHelpTopics = {
    THelpTopic{P::Controllers, "controllers.html"},
    THelpTopic{P::SignalGroups, "groups.html"},
    THelpTopic{P::WorkPhases, "phases.html"},
    THelpTopic{P::WorkCycles, "cycles.html"},
    THelpTopic{P::DayPlans, "dayplans.html"},
    THelpTopic{P::WeekPlans, "weekplans.html"},
    THelpTopic{P::YearPlan, "yearplan.html"},
    THelpTopic{P::SpecialPhases, "specialphases.html"},
    THelpTopic{P::Call1, "calls.html"},
    THelpTopic{P::Call2, "calls.html"},
    THelpTopic{P::Device, "devices.html"},
    THelpTopic{P::DeviceDayPlans, "devices.html"},
    THelpTopic{P::DeviceWeekPlans, "devices.html"},
    THelpTopic{P::DeviceYearPlan, "devices.html"},
    THelpTopic{P::DeviceHolidays, "devices.html"},
    THelpTopic{P::OutputBlocks, "outputblocks.html"},
    THelpTopic{P::Programs, "programs.html"},
    THelpTopic{P::Adaptive, "adaptive.html"},
    THelpTopic{P::Sounds, "devices.html"},
    THelpTopic{P::SoundProgramsGreen, "devices.html"},
    THelpTopic{P::SoundProgramsRed, "devices.html"},
    THelpTopic{P::Nav, "devices.html"},
    THelpTopic{P::NavMessages, "devices.html"},
    THelpTopic{P::Pel, "devices.html"},
    THelpTopic{P::Hrz, "devices.html"},
    THelpTopic{P::Identifiers, "devices.html"},
    THelpTopic{P::Ethernet, "devices.html"},
    THelpTopic{P::Gprs, "devices.html"},
    THelpTopic{P::Zin, "devices.html"},
    THelpTopic{P::Zhlm, "devices.html"},
    THelpTopic{P::Yrs, "devices.html"},
    THelpTopic{P::Relz, "devices.html"},
    THelpTopic{P::StreetLight, "streetlight.html"},
    THelpTopic{P::SmartLights, "smartlights.html"},
};

}  // namespace

QString helpPageOf(int pageTag) {
  for (const THelpTopic& topic : kHelpTopics) {
    if (static_cast<int>(topic.page) == pageTag) return QString::fromLatin1(topic.file);
  }
  return QString::fromLatin1(kHelpStartPage);
}

}  // namespace lir::gui
