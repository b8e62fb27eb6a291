#pragma once
// What the plan, sound and program pages of the audible-signal devices show
// in their cells and choice menus, so the pages and lirconf say the same.

#include <cstdint>
#include <string>

namespace lir {

class TCheeperDevice;
class TCheeperDayPlan;
class TCheeperWeekPlan;
class TSound;

inline constexpr const char* kCheeperNoPlanText = "[нет]";
inline constexpr const char* kNoSoundText = "[Нет]";

// "HH:mm" of a time of day in minutes.
std::string cheeperTimeText(int minutes);
// "dd.mm" of a day index of the year 2000.
std::string cheeperDateText(int dayIndex);
// "%d %" of a day-plan value.
std::string cheeperPercentText(int value);
// A plan in a row, "%s (#%d)", "[нет]" for none; numbers are positions + 1.
std::string dayPlanRowText(const TCheeperDevice& device, const TCheeperDayPlan* plan);
std::string weekPlanRowText(const TCheeperDevice& device, const TCheeperWeekPlan* plan);
// A plan in a choice menu, "%s [#%d]".
std::string planMenuText(const std::string& name, int number);
// A sound as program items show it: "kind - name", or "kind - Звуковой файл
// n" (n its position + 1) when it has no name; "[Нет]" for none.
std::string soundChoiceText(const TCheeperDevice& device, const TSound* sound);
// A playing time "n:ss.zzz", "∞" when it is not positive.
std::string durationText(std::int64_t ms);

}  // namespace lir
