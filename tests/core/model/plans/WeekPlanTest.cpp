/*
 * Checks the week plan and the week plan list. Items sit on weekdays 0 to 6 in rising order, each
 * linked to a day plan whose RefCount follows those links. The fixture builds two day plans on one
 * program, fill appends items and days reads back the weekday of each item. Adding, inserting,
 * deleting and moving are checked against each other case by case. The list test covers the
 * deletion guards, and shows that a model without mfYearPlan refuses new week plans.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/plans/PlanLists.h"
#include "core/model/plans/WeekPlans.h"

namespace lir {
namespace {

struct WeekPlanTest : ::testing::Test {
  TProgram off{"ОС (отключенное состояние)"};
  TDayPlan workdays{off, "Будни"};
  TDayPlan weekend{off, "Выходные"};

  // Items on the given weekdays, all linked to the day plan.
  static void fill(TWeekPlan& plan, TDayPlan& day, const std::vector<int>& weekdays) {
    for (int weekday : weekdays) {
      // On an empty plan Count() - 1 is -1, so the first call adds the first item and later calls
      // append after the last one. The null record leaves the day to SetDay.
      auto* item = static_cast<TWeekPlanItem*>(plan.AddItem(plan.Count() - 1, nullptr, &day));
      ASSERT_NE(item, nullptr);
      item->SetDay(weekday);
    }
  }
  static std::vector<int> days(const TWeekPlan& plan) {
    std::vector<int> result;
    for (int i = 0; i < plan.Count(); ++i) result.push_back(plan.WeekItem(i)->Day());
    return result;
  }
};

TEST_F(WeekPlanTest, MondayAndSaturdayCoverTheWeekAndSundayFollowsSaturday) {
  TWeekPlan plan;
  EXPECT_EQ(plan.Name(), "Новый недельный план");
  ASSERT_NE(plan.AddFirstItem(workdays), nullptr);
  EXPECT_EQ(plan.AddFirstItem(workdays), nullptr);
  fill(plan, weekend, {5});
  EXPECT_EQ(days(plan), (std::vector<int>{0, 5}));
  // An item runs up to the day before the next item, and the last item runs to day 6: items on 0
  // and 5 give 4 and 6.
  EXPECT_EQ(plan.LastDay(0), 4);
  EXPECT_EQ(plan.LastDay(1), 6);
  // The earliest day an item may take is its predecessor's day plus one, and 0 for the first item.
  EXPECT_EQ(plan.FirstDayBound(0), 0);
  EXPECT_EQ(plan.FirstDayBound(1), 1);
  // The new item takes the day after item 1 (5 + 1 = 6) and the same day plan, which adds one
  // link.
  TWeekPlanItem* sunday = plan.InsertItemAfter(1);
  ASSERT_NE(sunday, nullptr);
  EXPECT_EQ(sunday->Day(), 6);
  EXPECT_EQ(sunday->DayPlan(), &weekend);
  EXPECT_EQ(weekend.RefCount(), 2);
  EXPECT_EQ(plan.LastDay(1), 5);
  EXPECT_EQ(plan.FirstDayBound(2), 6);
  // Day 6 ends the week, and items 1 and 2 sit on adjacent days, so neither index leaves room for
  // an insert.
  EXPECT_FALSE(plan.CanAddItem(2));
  EXPECT_FALSE(plan.CanAddItem(1));
}

TEST_F(WeekPlanTest, CanAddItemAndInsertItemAfterAgreeOnEveryRow) {
  struct Case {
    std::vector<int> weekdays;
    int index;
    std::vector<int> after;
  };
  const std::vector<Case> cases = {
      {{0}, 0, {0, 1}},
      {{0, 3}, 0, {0, 1, 3}},
      {{0, 5}, 1, {0, 5, 6}},
      {{0, 6}, 1, {0, 6}},
      {{0, 1}, 0, {0, 1}},
      {{0, 1, 2, 3, 4, 5, 6}, 3, {0, 1, 2, 3, 4, 5, 6}},
      {{0, 1, 2, 3, 4, 5, 6}, 6, {0, 1, 2, 3, 4, 5, 6}},
      {{0, 2}, -1, {0, 2}},
      {{0, 2}, 2, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "items " << c.weekdays.size() << " index " << c.index);
    TWeekPlan plan;
    fill(plan, workdays, c.weekdays);
    const bool can = plan.CanAddItem(c.index);
    TWeekPlanItem* added = plan.InsertItemAfter(c.index);
    // Each row checks that CanAddItem predicts the insert, and that the plan grows exactly when it
    // does.
    EXPECT_EQ(can, added != nullptr);
    EXPECT_EQ(can, c.after.size() > c.weekdays.size());
    EXPECT_EQ(days(plan), c.after);
  }
}

TEST_F(WeekPlanTest, AnEmptyPlanMayGetItsFirstItemAndDeletingKeepsTheLast) {
  TWeekPlan plan;
  EXPECT_TRUE(plan.CanAddItem(-1));
  // On the empty plan CanAddItem(-1) holds, yet InsertItemAfter(-1) adds nothing; the first item
  // comes through AddFirstItem or AddItem.
  EXPECT_EQ(plan.InsertItemAfter(-1), nullptr);
  fill(plan, workdays, {0, 4});
  // Index 2 is past the end, and index 0 is refused once it is the only item left.
  EXPECT_FALSE(plan.DeleteItem(2));
  EXPECT_TRUE(plan.DeleteItem(1));
  EXPECT_FALSE(plan.DeleteItem(0));
  EXPECT_EQ(days(plan), (std::vector<int>{0}));
  // Deleting the item dropped its link, leaving one reference to workdays.
  EXPECT_EQ(workdays.RefCount(), 1);
}

TEST_F(WeekPlanTest, AnItemMovesOnlyBetweenItsNeighbours) {
  TWeekPlan plan;
  fill(plan, workdays, {0, 3, 5});
  struct Case {
    int index;
    int weekday;
    bool moved;
  };
  // With items on 0, 3 and 5, item 1 may only take days 1 to 4 and item 2 days up to 6; index 3
  // does not exist.
  for (const Case& c : {Case{1, 0, false}, Case{1, 1, true}, Case{1, 4, true}, Case{1, 5, false}, Case{2, 6, true},
                        Case{2, 7, false}, Case{0, -1, false}, Case{3, 6, false}}) {
    SCOPED_TRACE(testing::Message() << c.index << " -> " << c.weekday);
    const std::vector<int> before = days(plan);
    EXPECT_EQ(plan.SetItemDay(c.index, c.weekday), c.moved);
    if (c.moved) {
      EXPECT_EQ(plan.WeekItem(c.index)->Day(), c.weekday);
      // Each move is undone, so every case starts from days 0, 3 and 5.
      EXPECT_EQ(plan.SetItemDay(c.index, before[c.index]), true);
    }
    EXPECT_EQ(days(plan), before);
  }
}

TEST_F(WeekPlanTest, TheRecordIsOneByte) {
  TWeekPlan plan;
  const std::uint8_t record[1] = {4};
  // The one-byte record carries the weekday: record {4} reads back as day 4.
  auto* item = static_cast<TWeekPlanItem*>(plan.AddItem(-1, record, &workdays));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->DataSize(), 1);
  EXPECT_EQ(item->Day(), 4);
}

TEST(WeekPlanListTest, DeletionGuardsAndTheModelsWithoutYearPlan) {
  TLIRModelData data;
  data.Description = "ЛИР-тест";
  const TLIRModel withoutYearPlan(data);
  data.Flags = mfYearPlan;
  const TLIRModel withYearPlan(data);
  const TLIRModel* model = nullptr;
  TProgram off("ОС (отключенное состояние)");
  TDayPlans days(off, {});
  // The list asks the lambda for the current model on every call, so reassigning model below
  // changes what it allows. With no model, new week plans are allowed.
  TWeekPlans weeks(days, [&] { return model; });
  ASSERT_EQ(weeks.Count(), 1);
  EXPECT_FALSE(weeks.DeleteWeekPlan(0));  // the last one
  TWeekPlan* second = weeks.NewWeekPlan();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(weeks.IndexOf(second), 1);
  // A new week plan starts with one item linked to the first day plan.
  EXPECT_EQ(second->WeekItem(0)->DayPlan(), days.Plan(0));
  TYearPlan year;
  year.AddFirstItem(*second);
  // The year plan's item links second, and that link blocks its deletion.
  EXPECT_FALSE(weeks.CanDeleteWeekPlan(1));  // in use
  EXPECT_FALSE(weeks.DeleteWeekPlan(1));
  EXPECT_TRUE(weeks.DeleteWeekPlan(0));
  EXPECT_EQ(weeks.Plan(0), second);
  // With the first week plan gone, only second's item still links the first day plan.
  EXPECT_EQ(days.Plan(0)->RefCount(), 1);

  model = &withoutYearPlan;
  EXPECT_FALSE(weeks.CanAddWeekPlan());
  EXPECT_EQ(weeks.NewWeekPlan(), nullptr);
  model = &withYearPlan;
  EXPECT_NE(weeks.NewWeekPlan(), nullptr);
  year.Clear();
}

}  // namespace
}  // namespace lir
