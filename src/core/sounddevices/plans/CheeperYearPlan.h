#pragma once
// The year plan and the holidays of the newer audible-signal devices. Dates
// are day indexes of the reference year 2000 (0 = 1 January, 365 =
// 31 December); only day and month matter.

#include <string>
#include <vector>

#include "core/common/LinkedObjs.h"
#include "core/sounddevices/plans/CheeperDayPlans.h"
#include "core/sounddevices/plans/CheeperWeekPlans.h"

namespace lir {

// The year plan and the holiday list are counted in one byte in the project
// file and the image.
inline constexpr int kMaxDatedItems = 255;

// An item that carries a date in a 16-bit record.
class TCheeperDatedItem : public TLinkedObjItem {
  LIR_CLASS(TCheeperDatedItem, TLinkedObjItem)

  TCheeperDatedItem() = default;

  int DataSize() const override { return 2; }
  int Day() const;
  // dayIndex 0..365; throws std::out_of_range outside.
  void SetDay(int dayIndex);
};

// The week plan applies from the item's date on.
class TCheeperYearPlanItem : public TCheeperDatedItem {
  LIR_CLASS(TCheeperYearPlanItem, TCheeperDatedItem)

  TCheeperYearPlanItem() = default;
  TCheeperWeekPlan* WeekPlan() const { return dynamic_cast<TCheeperWeekPlan*>(Link()); }
};

// On its date the holiday's day plan (when it has one) replaces the week
// plan's.
class THoliday : public TCheeperDatedItem {
  LIR_CLASS(THoliday, TCheeperDatedItem)

  static constexpr const char* kNewName = "Праздничный день";

  THoliday() = default;
  TCheeperDayPlan* DayPlan() const { return dynamic_cast<TCheeperDayPlan*>(Link()); }

  std::string Name = kNewName;

  // Copies the name as well.
  void Assign(const TLinkedObjItem& source) override;
};

class TCheeperYearPlan : public TLinkedObject {
  LIR_CLASS(TCheeperYearPlan, TLinkedObject)

  TCheeperYearPlan();
  TCheeperYearPlanItem* YearItem(int index) const { return static_cast<TCheeperYearPlanItem*>(Item(index)); }
  TCheeperYearPlanItem* AppendItem(int dayIndex, TCheeperWeekPlan* weekPlan);
  void Clear();
};

class THolidayList : public TLinkedObject {
  LIR_CLASS(THolidayList, TLinkedObject)

  THolidayList();
  THoliday* Holiday(int index) const { return static_cast<THoliday*>(Item(index)); }
  THoliday* AppendHoliday(int dayIndex, std::string name, TCheeperDayPlan* dayPlan);
  // Holidays that have a day plan (the only ones the image keeps).
  int CountWithDayPlan() const;
  void Clear();
};

// The date of a new year-plan item or holiday: from the focused item's date
// (1 January when focusedIndex is outside the list) the first day no item of
// the list has, stepping on and wrapping from 31 December to 1 January.
// Throws ECheeperError "Get first free date error: holiday out of year" for
// an item dated outside the year, "... from date out of year" for such a
// focused item and "... not free days" when every day is taken.
int FirstFreeDate(const TLinkedObject& dated, int focusedIndex);
// The same over plain day indexes (from: the start day).
int FirstFreeDate(const std::vector<int>& taken, int from);

// No two items of the list fall on the same day.
bool DatesUnique(const TLinkedObject& dated);

}  // namespace lir
