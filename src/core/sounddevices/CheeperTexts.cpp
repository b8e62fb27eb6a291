/*
 * Formats the values that the plan, sound and program pages show. Each function falls back to a
 * default value or a fixed text rather than failing on input it cannot place.
 */
#include "core/sounddevices/CheeperTexts.h"

#include "core/common/DayTime.h"
#include "core/common/Format.h"
#include "core/sounddevices/CheeperDevice.h"

namespace lir {

std::string cheeperTimeText(int minutes) {
  // A minute count that splitMinutes rejects shows the default HourMinute.
  const HourMinute time = splitMinutes(minutes).value_or(HourMinute{});
  return sformat("%02d:%02d", time.hour, time.minute);
}

std::string cheeperDateText(int dayIndex) {
  const DayMonth date = dayMonthOf(dayIndex).value_or(DayMonth{});
  return sformat("%02d.%02d", date.day, date.month);
}

std::string cheeperPercentText(int value) { return sformat("%d %%", value); }

std::string dayPlanRowText(const TCheeperDevice& device, const TCheeperDayPlan* plan) {
  // A plan that is not in this device's list counts as none, just as a null one does.
  const int index = device.DayPlans().IndexOf(plan);
  if (plan == nullptr || index < 0) return kCheeperNoPlanText;
  return sformat("%s (#%d)", plan->Name().c_str(), index + 1);
}

std::string weekPlanRowText(const TCheeperDevice& device, const TCheeperWeekPlan* plan) {
  const int index = device.WeekPlans().IndexOf(plan);
  if (plan == nullptr || index < 0) return kCheeperNoPlanText;
  return sformat("%s (#%d)", plan->Name().c_str(), index + 1);
}

std::string planMenuText(const std::string& name, int number) { return sformat("%s [#%d]", name.c_str(), number); }

std::string soundChoiceText(const TCheeperDevice& device, const TSound* sound) {
  if (sound == nullptr) return kNoSoundText;
  // An unnamed sound is numbered by its position: the third sound gives "Звуковой файл 3".
  const std::string name = sound->Name.empty()
                               ? sformat("Звуковой файл %d", device.Sounds().IndexOf(sound) + 1)
                               : sound->Name;
  return sformat("%s - %s", soundKindText(sound->Kind), name.c_str());
}

std::string durationText(std::int64_t ms) {
  if (ms <= 0) return "∞";
  // Minutes do not wrap at the hour: 3725042 ms gives "62:05.042".
  return sformat("%lld:%02lld.%03lld", static_cast<long long>(ms / 60000), static_cast<long long>(ms / 1000 % 60),
                 static_cast<long long>(ms % 1000));
}

}  // namespace lir
