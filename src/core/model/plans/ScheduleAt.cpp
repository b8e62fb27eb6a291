#include "core/model/plans/ScheduleAt.h"

#include <algorithm>
#include <optional>

#include "core/common/DayTime.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// A day plan whose days all lack a plan (an empty week plan, say) sends the
// search for the previous evening's cycle back day by day; a week is enough
// for every weekday to have been looked at.
constexpr int kDaysToLookBack = 7;
constexpr int kLeapDayIndex = 59;  // 29 February of the reference year

struct TYearStart {
  sys_days Start;
  int Index;
  bool Moved;
};

// The items with a date, by the day they are due in the year; of two items
// due on the same day the later one is in force, the earlier one never.
std::vector<TYearStart> yearStarts(const TYearPlan& plan, std::chrono::year year) {
  std::vector<TYearStart> starts;
  for (int i = 0; i < plan.Count(); ++i) {
    const int day = plan.YearItem(i)->Day();
    if (day < 0) continue;
    starts.push_back({sys_days(dueDateOf(year, day)), i, day == kLeapDayIndex && !year.is_leap()});
  }
  std::stable_sort(starts.begin(), starts.end(),
                   [](const TYearStart& a, const TYearStart& b) { return a.Start < b.Start; });
  std::vector<TYearStart> distinct;
  for (const TYearStart& start : starts) {
    if (!distinct.empty() && distinct.back().Start == start.Start) {
      distinct.back() = start;
    } else {
      distinct.push_back(start);
    }
  }
  return distinct;
}

// The last time the item switched in at or before the minute of its day.
std::optional<int> lastSwitch(const TDayPlanItem& item, bool hourly, int minute) {
  const int time = item.Time();
  if (time < 0 || time > kLastMinuteOfDay) return std::nullopt;
  if (!hourly) return time <= minute ? std::optional<int>(time) : std::nullopt;
  const int atMinute = time % 60;
  const int thisHour = minute - minute % 60 + atMinute;
  if (thisHour <= minute) return thisHour;
  if (thisHour >= 60) return thisHour - 60;
  return std::nullopt;
}

class TPlanReader {
 public:
  explicit TPlanReader(const TProject& project) : project_(project), extended_(project.HasOption(poExpandYearPlan)) {}

  bool Extended() const { return extended_; }

  TScheduleYearItem YearItemOn(year_month_day date) const {
    TScheduleYearItem found;
    const std::chrono::year year = date.year();
    // Last year's items, for the days before this year's first one; next
    // year's first, for the end of this year's last period.
    const TYearPlan& plan = project_.YearPlan();
    std::vector<TYearStart> starts = yearStarts(plan, year - std::chrono::years{1});
    const std::size_t thisYear = starts.size();
    for (const std::chrono::year more : {year, year + std::chrono::years{1}}) {
      const std::vector<TYearStart> next = yearStarts(plan, more);
      starts.insert(starts.end(), next.begin(), next.end());
    }
    const sys_days day(date);
    std::size_t at = starts.size();
    for (std::size_t i = 0; i < starts.size() && starts[i].Start <= day; ++i) at = i;
    if (at == starts.size()) return found;
    const TYearStart& start = starts[at];
    found.Index = start.Index;
    found.FromPreviousYear = at < thisYear;
    found.MovedFromLeapDay = start.Moved;
    found.Start = year_month_day(start.Start);
    found.End =
        at + 1 < starts.size() ? year_month_day(starts[at + 1].Start - days{1}) : year / std::chrono::December / 31;
    found.WeekPlan = plan.YearItem(start.Index)->WeekPlan();
    return found;
  }

  static TScheduleWeekItem WeekItemOn(const TWeekPlan* plan, int weekday) {
    TScheduleWeekItem found;
    if (plan == nullptr) return found;
    // By first weekday; of two items on the same weekday the later one holds.
    std::vector<std::pair<int, int>> items;  // weekday, index
    for (int i = 0; i < plan->Count(); ++i) {
      const int day = plan->WeekItem(i)->Day();
      if (day < TWeekPlan::kMonday || day > TWeekPlan::kSunday) continue;
      items.emplace_back(day, i);
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (items.empty()) return found;
    std::size_t at = items.size();
    for (std::size_t i = 0; i < items.size() && items[i].first <= weekday; ++i) at = i;
    found.FromPreviousWeek = at == items.size();
    if (found.FromPreviousWeek) at = items.size() - 1;
    while (at + 1 < items.size() && items[at + 1].first == items[at].first) ++at;
    found.Index = items[at].second;
    found.FirstDay = items[at].first;
    std::size_t next = at + 1;
    while (next < items.size() && items[next].first == found.FirstDay) ++next;
    found.LastDay = next < items.size() ? items[next].first - 1 : (items.front().first + 6) % 7;
    found.DayPlan = plan->WeekItem(found.Index)->DayPlan();
    return found;
  }

  const TDayPlan* DayPlanOn(year_month_day date) const {
    return WeekItemOn(YearItemOn(date).WeekPlan, weekdayOf(date)).DayPlan;
  }

  // The item that switched in last at or before the minute of the date's own
  // plan; the previous evening's when the day has not switched yet.
  TScheduleDayItem ItemInForce(year_month_day date, int minute) const {
    TScheduleDayItem found;
    for (int back = 0; back <= kDaysToLookBack; ++back) {
      const year_month_day day(sys_days(date) - days{back});
      const TDayPlan* plan = DayPlanOn(day);
      if (plan == nullptr) continue;
      found = LatestSwitch(*plan, back == 0 ? minute : kLastMinuteOfDay);
      if (found.Index < 0) continue;
      found.FromPreviousDay = back > 0;
      found.SwitchedOn = day;
      return found;
    }
    return {};
  }

 private:
  TScheduleDayItem LatestSwitch(const TDayPlan& plan, int minute) const {
    TScheduleDayItem found;
    for (int i = 0; i < plan.Count(); ++i) {
      const TDayPlanItem& item = *plan.DayItem(i);
      const bool hourly = !item.AbsoluteTime && !extended_;
      const std::optional<int> at = lastSwitch(item, hourly, minute);
      // Of two items due at the same minute the later one in the plan holds.
      if (!at || (found.Index >= 0 && *at < found.SwitchedAt)) continue;
      found.Plan = &plan;
      found.Index = i;
      found.Hourly = hourly;
      found.StoredRelative = !item.AbsoluteTime;
      found.SwitchedAt = *at;
      found.Cycle = item.Cycle();
    }
    return found;
  }

  const TProject& project_;
  bool extended_;
};

}  // namespace

TScheduleAt ScheduleAt(const TProject& project, const TLIRModel* model, ScheduleMoment moment) {
  const TPlanReader reader(project);
  TScheduleAt at;
  at.Moment = moment;
  at.Weekday = weekdayOf(moment.date);
  at.Extended = reader.Extended();
  at.Year = reader.YearItemOn(moment.date);
  at.Week = TPlanReader::WeekItemOn(at.Year.WeekPlan, at.Weekday);
  at.DayPlan = at.Week.DayPlan;
  at.Item = reader.ItemInForce(moment.date, moment.minute);
  if (model != nullptr) {
    at.YearItemBeyondModel = at.Year.Index >= MaxYearPlanItems(model);
    at.HourlyItemBeyondModel = at.Item.Hourly && !model->HasRelativeDayPlanTime();
  }
  return at;
}

std::vector<TCycleChange> DayStrip(const TProject& project, std::chrono::year_month_day date) {
  const TPlanReader reader(project);
  std::vector<TCycleChange> changes;
  // Minute by minute, as the controller's clock steps: the same reading as
  // ScheduleAt, so the strip and the read-out never disagree.
  for (int minute = 0; minute <= kLastMinuteOfDay; ++minute) {
    const TScheduleDayItem item = reader.ItemInForce(date, minute);
    if (!changes.empty() && changes.back().Cycle == item.Cycle) continue;
    changes.push_back({minute, item.Cycle, item.Plan, item.Index, item.FromPreviousDay});
  }
  return changes;
}

}  // namespace lir
