#pragma once
// What a controller runs at a given moment, read off the project's plans as
// the controller reads them from its image: the year plan gives the week plan
// of the date, the week plan the day plan of the weekday, the day plan the
// cycle of the minute. Before the first item of a year (week) the last item
// of the plan stays in force; before the first switch of a day the cycle of
// the previous evening runs on. An item with relative time switches every
// hour at its minute, except under the extended year plan, whose image gives
// every item its hour.

#include <chrono>
#include <vector>

#include "core/model/plans/ScheduleMoment.h"

namespace lir {

class TCycle;
class TDayPlan;
class TLIRModel;
class TProject;
class TWeekPlan;

struct TScheduleYearItem {
  int Index = -1;  // in the year plan; -1: no item with a date holds
  // The date lies before the first item of its year: the plan's last item,
  // started the year before, runs on.
  bool FromPreviousYear = false;
  // The item is on 29.02 and its year has no such day: it started on 1 March.
  bool MovedFromLeapDay = false;
  std::chrono::year_month_day Start{};  // the first and last day of its period
  std::chrono::year_month_day End{};
  const TWeekPlan* WeekPlan = nullptr;
};

struct TScheduleWeekItem {
  int Index = -1;  // in the week plan; -1: no week plan or no item
  // The weekday lies before the plan's first item: its last item runs on.
  bool FromPreviousWeek = false;
  int FirstDay = 0;  // the weekdays it covers, 0 = Monday; LastDay may lie
  int LastDay = 6;   // before FirstDay when the period runs over Sunday
  const TDayPlan* DayPlan = nullptr;
};

struct TScheduleDayItem {
  // The plan the item belongs to: the day's own, or the previous day's when
  // the day's first switch is still to come.
  const TDayPlan* Plan = nullptr;
  int Index = -1;  // -1: nothing runs (no plan on any day before either)
  bool FromPreviousDay = false;
  // Relative time that switches every hour; false for an absolute item and
  // for every item under the extended year plan.
  bool Hourly = false;
  // The item's relative flag as stored, which the extended year plan ignores.
  bool StoredRelative = false;
  // When it last switched in: the day (the date itself, or an earlier one
  // when carried) and the minute.
  std::chrono::year_month_day SwitchedOn{};
  int SwitchedAt = 0;
  const TCycle* Cycle = nullptr;
};

struct TScheduleAt {
  ScheduleMoment Moment;
  int Weekday = 0;        // 0 = Monday
  bool Extended = false;  // the project uses the extended year plan
  TScheduleYearItem Year;
  TScheduleWeekItem Week;
  const TDayPlan* DayPlan = nullptr;  // the day plan of the date itself
  TScheduleDayItem Item;
  // What the controller's model would take away before an image is built:
  // its year plan keeps fewer items than the one in force, or it has no
  // relative time for the hourly item in force. No model: both false.
  bool YearItemBeyondModel = false;
  bool HourlyItemBeyondModel = false;
};

// One change of the running cycle within a day.
struct TCycleChange {
  int Minute = 0;  // 0 for what runs from midnight on
  const TCycle* Cycle = nullptr;
  const TDayPlan* Plan = nullptr;  // the item that switched it in
  int Index = -1;
  bool FromPreviousDay = false;
};

// model: the controller's model, for what it would take away; may be null.
TScheduleAt ScheduleAt(const TProject& project, const TLIRModel* model, ScheduleMoment moment);

// The cycle at 00:00 and every change of the cycle up to 23:59, in time order.
// An item that switches in the cycle already running is no change.
std::vector<TCycleChange> DayStrip(const TProject& project, std::chrono::year_month_day date);

}  // namespace lir
