#pragma once
// A calendar with the corners the schedule reading must get right: a year
// plan whose first item starts after 1 January and whose last is a single
// holiday on 31.12, an item on 29.02, a week plan starting on Wednesday, a
// working day whose first switch is at 06:00 and a day of hourly (relative)
// items.
//
//   cycles:     1 Будни, 2 Выходные, 3 Ночь, 4 Праздник
//   day plans:  1 Рабочий      06:00 Будни, 12:00 Будни, 22:00 Ночь
//               2 Выходной     00:00 Ночь, 08:00 Выходные, 23:00 ЖМ
//               3 Чередование  #00 Выходные, #30 Праздник (stored 00:00, 12:30)
//   week plans: 1 Обычная неделя     Пн Рабочий, Сб Выходной
//               2 Праздничная неделя Ср Чередование, Сб Выходной
//   year plan:  10.01 Обычная, 29.02 Праздничная, 07.03 Обычная, 31.12 Праздничная

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/model/Project.h"

namespace lir::test {

inline void fillDayPlan(TDayPlan& plan, const std::vector<std::pair<int, TCycle*>>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index > 0) {
      ASSERT_NE(plan.InsertItemAfter(index - 1), nullptr);
    }
    plan.SetItemTime(index, items[i].first);
    plan.SetItemCycle(index, items[i].second);
  }
}

// Builds the calendar above into a new project; call under ASSERT_NO_FATAL_FAILURE.
inline void buildScheduleCalendar(TProject& project) {
  const auto cycle = [&project](int index) { return project.Cycles().Cycle(index); };
  TWorkCycles& cycles = project.Cycles();
  for (const char* name : {"Будни", "Выходные", "Ночь", "Праздник"}) {
    TProgram* added = cycles.AddCycle();
    ASSERT_NE(added, nullptr);
    added->SetName(name);
  }
  TDayPlans& days = project.DayPlans();
  TDayPlan& work = *days.Plan(0);
  work.SetName("Рабочий");
  ASSERT_NO_FATAL_FAILURE(fillDayPlan(work, {{6 * 60, cycle(0)}, {12 * 60, cycle(0)}, {22 * 60, cycle(2)}}));
  TDayPlan* rest = days.NewDayPlan();
  ASSERT_NE(rest, nullptr);
  rest->SetName("Выходной");
  ASSERT_NO_FATAL_FAILURE(fillDayPlan(*rest, {{0, cycle(2)}, {8 * 60, cycle(1)}, {23 * 60, &cycles.YellowFlashing()}}));
  TDayPlan* alternate = days.NewDayPlan();
  ASSERT_NE(alternate, nullptr);
  alternate->SetName("Чередование");
  ASSERT_NO_FATAL_FAILURE(fillDayPlan(*alternate, {{0, cycle(1)}, {12 * 60 + 30, cycle(3)}}));
  alternate->DayItem(0)->AbsoluteTime = false;
  alternate->DayItem(1)->AbsoluteTime = false;

  TWeekPlans& weeks = project.WeekPlans();
  TWeekPlan& usual = *weeks.Plan(0);
  usual.SetName("Обычная неделя");
  ASSERT_NE(usual.InsertItemAfter(0), nullptr);
  ASSERT_TRUE(usual.SetItemDay(1, 5));
  usual.WeekItem(1)->SetLink(rest);
  TWeekPlan* festive = weeks.NewWeekPlan();
  ASSERT_NE(festive, nullptr);
  festive->SetName("Праздничная неделя");
  ASSERT_TRUE(festive->SetItemDay(0, 2));
  festive->WeekItem(0)->SetLink(alternate);
  ASSERT_NE(festive->InsertItemAfter(0), nullptr);
  ASSERT_TRUE(festive->SetItemDay(1, 5));
  festive->WeekItem(1)->SetLink(rest);

  TYearPlan& year = project.YearPlan();
  ASSERT_TRUE(year.SetItemDay(0, 9));  // 10.01
  const std::pair<int, TWeekPlan*> later[] = {{59, festive}, {66, &usual}, {365, festive}};
  for (const auto& [day, week] : later) {
    ASSERT_NE(year.InsertItemAfter(year.Count() - 1), nullptr);
    ASSERT_TRUE(year.SetItemDay(year.Count() - 1, day));
    year.YearItem(year.Count() - 1)->SetLink(week);
  }
}

}  // namespace lir::test
