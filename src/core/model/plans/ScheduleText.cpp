#include "core/model/plans/ScheduleText.h"

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

namespace {

constexpr const char* kNone = "нет";

std::string numbered(const std::string& name, int number) { return sformat("%s (#%d)", name.c_str(), number); }

template <class List, class Plan>
std::string planName(const List& list, const Plan* plan) {
  if (plan == nullptr) return kNone;
  return numbered(plan->Name(), list.IndexOf(plan) + 1);
}

std::string hourlyTime(int minuteOfDay) { return sformat("#%.2d", minuteOfDay % 60); }

std::string yearItemValue(const TScheduleYearItem& year, const TYearPlan& plan) {
  if (year.Index < 0) return kNone;
  const int day = plan.YearItem(year.Index)->Day();
  return sformat("№%d с %s, период %s–%s", year.Index + 1,
                 dayMonthText(dueDateOf(std::chrono::year{2000}, day)).c_str(), dateText(year.Start).c_str(),
                 dateText(year.End).c_str());
}

std::string weekItemValue(const TScheduleWeekItem& week) {
  if (week.Index < 0) return kNone;
  const std::string days = week.FirstDay == week.LastDay
                               ? weekdayShortName(week.FirstDay)
                               : weekdayShortName(week.FirstDay) + "–" + weekdayShortName(week.LastDay);
  return sformat("№%d, %s", week.Index + 1, days.c_str());
}

std::string dayItemValue(const TProject& project, const TScheduleAt& at) {
  const TScheduleDayItem& item = at.Item;
  if (item.Index < 0) return kNone;
  const int stored = item.Plan->DayItem(item.Index)->Time();
  std::string text =
      sformat("№%d, %s", item.Index + 1, item.Hourly ? hourlyTime(stored).c_str() : minuteText(stored).c_str());
  if (item.Hourly) text += sformat(" (каждый час), включился в %s", minuteText(item.SwitchedAt).c_str());
  if (item.FromPreviousDay) {
    text += sformat(", суточный план %s, %s", planName(project.DayPlans(), item.Plan).c_str(),
                    dateText(item.SwitchedOn).c_str());
  }
  return text;
}

void addNotes(const TLIRModel* model, const TScheduleAt& at, std::vector<TScheduleLine>& lines) {
  const auto note = [&lines](std::string text) { lines.push_back({"Пояснение", std::move(text)}); };
  const int year = static_cast<int>(at.Moment.date.year());
  if (at.Year.FromPreviousYear) {
    note(
        sformat("дата раньше первого элемента годового плана в %d году: действует последний элемент, "
                "начавшийся %s.",
                year, dateText(at.Year.Start).c_str()));
  }
  if (at.Year.MovedFromLeapDay) {
    note(sformat("в %d году нет 29 февраля: элемент годового плана на 29.02 действует с 01.03.",
                 static_cast<int>(at.Year.Start.year())));
  }
  if (at.Week.FromPreviousWeek) {
    note(sformat("%s раньше первого элемента недельного плана: действует его последний элемент (с %s).",
                 weekdayShortName(at.Weekday).c_str(), weekdayShortName(at.Week.FirstDay).c_str()));
  }
  const TScheduleDayItem& item = at.Item;
  if (item.FromPreviousDay) {
    note(sformat("суточный план ещё не переключался: работает цикл, включённый %s в %s.",
                 dateText(item.SwitchedOn).c_str(), minuteText(item.SwitchedAt).c_str()));
  }
  if (item.Index >= 0 && item.Hourly) {
    note(sformat("элемент с относительным временем выполняется каждый час в %.2d мин.; последний раз в %s.",
                 item.SwitchedAt % 60, minuteText(item.SwitchedAt).c_str()));
  }
  if (item.Index >= 0 && item.StoredRelative && !item.Hourly) {
    note(
        sformat("при расширенном годовом плане относительное время не действует: элемент выполняется раз в "
                "сутки, в %s.",
                minuteText(item.SwitchedAt).c_str()));
  }
  if (model == nullptr) return;
  if (at.YearItemBeyondModel) {
    note(
        sformat("модель %s хранит не более %d элемент(ов) годового плана: этот элемент не попадёт в "
                "конфигурацию.",
                model->Description().c_str(), MaxYearPlanItems(model)));
  }
  if (at.HourlyItemBeyondModel) {
    note(
        sformat("модель %s не поддерживает относительное время: перед построением конфигурации элементы "
                "станут абсолютными.",
                model->Description().c_str()));
  }
}

}  // namespace

std::string scheduleLineText(const TScheduleLine& line) { return line.Label + ": " + line.Value; }

std::string scheduleCycleName(const TProject& project, const TCycle* cycle) {
  if (cycle == nullptr) return kNone;
  const int index = project.Cycles().IndexOf(cycle);
  if (index < 0) return cycle->Name();
  return numbered(cycle->Name(), project.HasOption(poExpandYearPlan) ? index : index + 1);
}

std::vector<TScheduleLine> scheduleLines(const TProject& project, const TLIRModel* model, const TScheduleAt& at) {
  std::vector<TScheduleLine> lines;
  lines.push_back({"Момент", sformat("%s %s, %s", dateText(at.Moment.date).c_str(),
                                     minuteText(at.Moment.minute).c_str(), weekdayName(at.Weekday).c_str())});
  lines.push_back({"Элемент годового плана", yearItemValue(at.Year, project.YearPlan())});
  lines.push_back({"Недельный план", planName(project.WeekPlans(), at.Year.WeekPlan)});
  lines.push_back({"Элемент недельного плана", weekItemValue(at.Week)});
  lines.push_back({"Суточный план", planName(project.DayPlans(), at.DayPlan)});
  lines.push_back({"Элемент суточного плана", dayItemValue(project, at)});
  lines.push_back({"Цикл", scheduleCycleName(project, at.Item.Index >= 0 ? at.Item.Cycle : nullptr)});
  addNotes(model, at, lines);
  return lines;
}

std::vector<TScheduleLine> stripLines(const TProject& project, std::chrono::year_month_day date,
                                      const std::vector<TCycleChange>& changes) {
  std::vector<TScheduleLine> lines;
  lines.push_back({"Сутки", sformat("%s, %s", dateText(date).c_str(), weekdayName(weekdayOf(date)).c_str())});
  for (const TCycleChange& change : changes) {
    std::string value = minuteText(change.Minute) + " " + scheduleCycleName(project, change.Cycle);
    if (change.FromPreviousDay) value += " (с предыдущих суток)";
    lines.push_back({"Смена цикла", std::move(value)});
  }
  return lines;
}

}  // namespace lir
