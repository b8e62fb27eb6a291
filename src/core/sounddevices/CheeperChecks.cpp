/*
 * Runs the pre-build checks of an audible-signal device in a fixed order: year-plan dates, holiday
 * dates, then sound memory. It returns the first failure together with the page the window should
 * switch to.
 */
#include "core/sounddevices/CheeperChecks.h"

#include "core/sounddevices/CheeperDevice.h"

namespace lir {

std::optional<TCheeperCheckFailure> CheckCheeperDevice(const TCheeperDevice& device) {
  // Kinds without plan lists pass at once; their sounds are not checked either.
  if (!HasPlanLists(device.Kind())) return std::nullopt;
  if (!DatesUnique(device.YearPlan())) {
    return TCheeperCheckFailure{"В годовом плане не допускается дублирование дат.", TCheeperCheckPage::YearPlan};
  }
  if (!DatesUnique(device.Holidays())) {
    return TCheeperCheckFailure{"Не допускается дублирование праздничных дат.", TCheeperCheckPage::Holidays};
  }
  if (HasSounds(device.Kind()) && !device.Sounds().FitsDeviceMemory()) {
    return TCheeperCheckFailure{TSoundList::kMemoryWarning, TCheeperCheckPage::Sounds};
  }
  return std::nullopt;
}

}  // namespace lir
