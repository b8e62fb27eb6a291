#pragma once
// The words for what runs when: one fact per line, as lirconf prints them and
// the plan pages show them.

#include <string>
#include <vector>

#include "core/model/plans/ScheduleAt.h"

namespace lir {

struct TScheduleLine {
  std::string Label;  // "Цикл"
  std::string Value;  // "Утро (#2)"

  bool operator==(const TScheduleLine&) const = default;
};

// "Label: Value".
std::string scheduleLineText(const TScheduleLine& line);

// A work cycle as the plan pages name it, "%s (#%d)" with its number (from 0
// under the extended year plan, where the reserve cycle is #0); the ЖМ and ОС
// programs by name alone; "нет" for none.
std::string scheduleCycleName(const TProject& project, const TCycle* cycle);

// The moment, the year-plan item, the week plan and its item, the day plan,
// the day-plan item and the cycle, then a line "Пояснение" for each rule that
// decided something out of the ordinary (an item carried over from the
// previous year, week or day, 29.02 in a year without it, relative time, what
// the model would take away). model: the controller's model, may be null.
std::vector<TScheduleLine> scheduleLines(const TProject& project, const TLIRModel* model, const TScheduleAt& at);

// The day and then one line "Смена цикла" per change: "HH:MM name".
std::vector<TScheduleLine> stripLines(const TProject& project, std::chrono::year_month_day date,
                                      const std::vector<TCycleChange>& changes);

}  // namespace lir
