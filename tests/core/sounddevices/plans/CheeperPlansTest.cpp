// The add rules of the day and week plans and the first free date of the
// year plan and the holidays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/common/DayTime.h"
#include "core/sounddevices/CheeperError.h"
#include "core/sounddevices/plans/CheeperDayPlans.h"
#include "core/sounddevices/plans/CheeperWeekPlans.h"
#include "core/sounddevices/plans/CheeperYearPlan.h"

namespace lir {
namespace {

std::unique_ptr<TCheeperDayPlan> planAt(const std::vector<int>& times) {
  auto plan = std::make_unique<TCheeperDayPlan>();
  for (int time : times) plan->AppendItem(time);
  return plan;
}

std::vector<int> timesOf(const TCheeperDayPlan& plan) {
  std::vector<int> times;
  for (int i = 0; i < plan.Count(); ++i) times.push_back(plan.DayItem(i)->Time());
  return times;
}

// CanAddItem is asked before InsertItemAfter, so each case checks that it predicts the insert;
// index -1 adds in front only on an empty plan. After 22:58 (1378) 61 minutes are left before
// 23:59, so an hour on gives 23:58; after 22:59 only 60 are left, so one minute on gives 23:00.
TEST(CheeperDayPlanTest, AddingAfterAnItemTakesAnHourOrAMinuteOrNothing) {
  struct Case {
    std::vector<int> times;
    int index;
    std::vector<int> after;
  };
  const int t2300 = minutesOf(23, 0);
  const std::vector<Case> cases = {
      {{}, -1, {0}},
      {{0}, 0, {0, 60}},
      {{0, 61}, 0, {0, 60, 61}},
      // Exactly 60 minutes apart: one minute on.
      {{0, 60}, 0, {0, 1, 60}},
      {{minutesOf(22, 30), t2300}, 0, {minutesOf(22, 30), minutesOf(22, 31), t2300}},
      // 23:00 and 23:01 leave no minute between them.
      {{t2300, t2300 + 1}, 0, {t2300, t2300 + 1}},
      // After the last item: an hour while more than an hour is left.
      {{minutesOf(22, 58)}, 0, {minutesOf(22, 58), minutesOf(23, 58)}},
      {{minutesOf(22, 59)}, 0, {minutesOf(22, 59), minutesOf(23, 0)}},
      {{minutesOf(23, 58)}, 0, {minutesOf(23, 58), minutesOf(23, 59)}},
      {{minutesOf(23, 59)}, 0, {minutesOf(23, 59)}},
      {{0, 600}, 2, {0, 600}},
      {{0, 600}, -1, {0, 600}},
  };
  // Each case gets a fresh plan, so inserts never carry over between cases.
  for (const Case& c : cases) {
    const auto owner = planAt(c.times);
    TCheeperDayPlan& plan = *owner;
    const bool can = plan.CanAddItem(c.index);
    TCheeperDayPlanItem* item = plan.InsertItemAfter(c.index);
    EXPECT_EQ(can, item != nullptr) << c.index;
    EXPECT_EQ(timesOf(plan), c.after) << c.index;
    // A new item starts with full signal volume and brightness.
    if (item != nullptr) {
      EXPECT_EQ(item->SignalVolume(), 100);
      EXPECT_EQ(item->Brightness(), 100);
    }
  }
}

TEST(CheeperDayPlanTest, FiftyItemsAreTheLimit) {
  TCheeperDayPlan plan;
  // Each insert goes after the current last item, so the loop fills the plan to its limit in time
  // order.
  for (int i = 0; i < TCheeperDayPlan::kMaxItems; ++i) ASSERT_NE(plan.InsertItemAfter(plan.Count() - 1), nullptr);
  EXPECT_FALSE(plan.CanAddItem(0));
  EXPECT_EQ(plan.InsertItemAfter(0), nullptr);
  EXPECT_TRUE(plan.IsOrdered());
}

// An item may move only strictly between its neighbours. For item 1 of 60, 120, 180 that is 61 to
// 179; the last item may go up to the day's final minute.
TEST(CheeperDayPlanTest, TimesOutsideTheDayOrTheItemsBoundsAreRefused) {
  const auto owner = planAt({60, 120, 180});
  TCheeperDayPlan& plan = *owner;
  EXPECT_EQ(plan.ItemMinTime(1), 61);
  EXPECT_EQ(plan.ItemMaxTime(1), 179);
  EXPECT_EQ(plan.ItemMaxTime(2), kLastMinuteOfDay);
  try {
    plan.SetItemTime(1, 180);
    FAIL();
  } catch (const ECheeperError& e) {
    EXPECT_STREQ(e.what(), "Invalid time value.");
  }
  // 1440 is one past the day's last minute; AppendItem and the item's own SetTime both throw, and
  // the count stays 3.
  EXPECT_THROW(plan.AppendItem(1440), ECheeperError);
  EXPECT_THROW(plan.DayItem(2)->SetTime(1440), ECheeperError);
  EXPECT_EQ(plan.Count(), 3);
  plan.SetItemTime(1, 179);
  EXPECT_EQ(timesOf(plan), (std::vector<int>{60, 179, 180}));
}

// The setters clamp to 0..100, so 150 and 101 read as 100, -3 reads as 0, and 55 is kept.
TEST(CheeperDayPlanTest, ValuesAboveOneHundredAreStoredAsOneHundred) {
  const auto plan = planAt({0});
  TCheeperDayPlanItem& item = *plan->DayItem(0);
  item.SetSignalVolume(150);
  item.SetRedVolume(101);
  item.SetSpeechVolume(-3);
  item.SetBrightness(55);
  EXPECT_EQ(item.SignalVolume(), 100);
  EXPECT_EQ(item.RedVolume(), 100);
  EXPECT_EQ(item.SpeechVolume(), 0);
  EXPECT_EQ(item.Brightness(), 55);
}

// The walk starts at the day after the focused item's day. In {2..6} with index 3 (Saturday),
// Sunday is taken, so it wraps to Monday (0). The new item goes right after the focused one, at
// index + 1.
TEST(CheeperWeekPlanTest, ANewWeekdayIsTheFirstFreeOneFromTheFocusedItemWrappingToMonday) {
  struct Case {
    std::vector<int> days;
    int index;
    int added;  // -1: nothing added
  };
  const std::vector<Case> cases = {
      {{}, -1, 0},
      {{0, 1, 2, 3, 4}, 4, 5},
      // Friday focused with Saturday and Sunday used: the walk wraps and
      // finds the plan full.
      {{0, 1, 2, 3, 4, 5, 6}, 4, -1},
      {{2, 3, 4, 5, 6}, 3, 0},
      {{0, 3}, 1, 4},
      {{1}, -1, 0},
      {{0}, -1, 1},
  };
  // Both day plans outlive the loop, so each new plan's items may keep pointing at them.
  TCheeperDayPlan first;
  TCheeperDayPlan other;
  for (const Case& c : cases) {
    TCheeperWeekPlan plan;
    for (int day : c.days) plan.AppendWeekday(day, &other);
    TCheeperWeekPlanItem* item = plan.AddWeekday(c.index, &first);
    if (c.added < 0) {
      EXPECT_EQ(item, nullptr);
      continue;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Day(), c.added);
    EXPECT_EQ(plan.IndexOf(item), c.index + 1);
    // A new front item links to the device's first day plan, others to the
    // focused item's.
    EXPECT_EQ(item->DayPlan(), c.index < 0 ? &first : &other);
  }
}

// Days are appended in order, so FindDay(5) is the item at index 5; day 6 is the week's last.
TEST(CheeperWeekPlanTest, AWeekOfSevenDaysTakesNoMore) {
  TCheeperWeekPlan plan;
  for (int day = 0; day < 7; ++day) plan.AppendWeekday(day, nullptr);
  EXPECT_FALSE(plan.CanAddItem(0));
  EXPECT_EQ(plan.FindDay(5), plan.WeekItem(5));
  EXPECT_STREQ(weekdayAbbreviation(6), "Вс");
}

// The date `from` is returned when it is free; otherwise the walk steps on a day at a time. 365 is
// the last index, and 366 is out of the year in the next test.
TEST(CheeperFirstFreeDateTest, TheWalkStepsOnAndWrapsAtTheYearsEnd) {
  struct Case {
    std::vector<int> taken;
    int from;
    int expected;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{0}, 0, 1},
      {{0, 1, 2}, 1, 3},
      {{10}, 5, 5},
      // 31 December focused, its days taken: wraps to 1 January.
      {{364, 365}, 364, 0},
      {{365, 0, 1}, 365, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstFreeDate(c.taken, c.from), c.expected) << c.from;
}

// Each case must throw; ADD_FAILURE reports a case whose call returns instead.
TEST(CheeperFirstFreeDateTest, ItsThreeFailures) {
  std::vector<int> all;
  // All holds every day of the reference year, so no date is free.
  for (int day = 0; day < kDaysInReferenceYear; ++day) all.push_back(day);
  const struct {
    std::vector<int> taken;
    int from;
    const char* text;
  } cases[] = {
      {{366}, 0, "Get first free date error: holiday out of year"},
      {{-1}, 0, "Get first free date error: holiday out of year"},
      {{}, 366, "Get first free date error: from date out of year"},
      {all, 100, "Get first free date error: not free days"},
  };
  for (const auto& c : cases) {
    try {
      FirstFreeDate(c.taken, c.from);
      ADD_FAILURE() << c.text;
    } catch (const ECheeperError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

// Here `from` is an index into the list: -1 starts on 1 January (taken, so 2 January, day 1 is
// given). Index 1 starts at date 100, where 100 and 101 are taken, giving 102.
TEST(CheeperFirstFreeDateTest, ALinkedListStartsAtTheFocusedItemOrOnTheFirstOfJanuary) {
  THolidayList holidays;
  holidays.AppendHoliday(0, "a", nullptr);
  holidays.AppendHoliday(100, "b", nullptr);
  holidays.AppendHoliday(101, "c", nullptr);
  EXPECT_EQ(FirstFreeDate(holidays, -1), 1);
  EXPECT_EQ(FirstFreeDate(holidays, 1), 102);
  EXPECT_TRUE(DatesUnique(holidays));
  // AppendHoliday accepts a repeated date; only DatesUnique notices it.
  holidays.AppendHoliday(100, "d", nullptr);
  EXPECT_FALSE(DatesUnique(holidays));
}

}  // namespace
}  // namespace lir
