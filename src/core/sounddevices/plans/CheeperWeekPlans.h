#pragma once
// Week plans of the audible-signal devices: which day plan applies from which
// weekday on. The weekdays of a plan are kept in the order they were added.

#include <string>

#include "core/common/LinkedObjs.h"
#include "core/sounddevices/plans/CheeperDayPlans.h"

namespace lir {

// The record is the weekday, 0 = Monday ("Пн") … 6 = Sunday ("Вс"); the link
// is the day plan.
class TCheeperWeekPlanItem : public TLinkedObjItem {
  LIR_CLASS(TCheeperWeekPlanItem, TLinkedObjItem)

  TCheeperWeekPlanItem() = default;

  int DataSize() const override { return 1; }
  int Day() const { return Data()[0]; }
  void SetDay(int weekday) { MutableData()[0] = static_cast<std::uint8_t>(weekday); }
  TCheeperDayPlan* DayPlan() const { return dynamic_cast<TCheeperDayPlan*>(Link()); }
};

class TCheeperWeekPlan : public TLinkedObject {
  LIR_CLASS(TCheeperWeekPlan, TLinkedObject)

  static constexpr const char* kNewName = "Новый недельный план";
  static constexpr const char* kNoFreeDay = "Free day is missing.";
  static constexpr int kMonday = 0;
  static constexpr int kSaturday = 5;
  static constexpr int kSunday = 6;
  static constexpr int kMaxItems = 7;

  explicit TCheeperWeekPlan(std::string name = kNewName);

  TCheeperWeekPlanItem* WeekItem(int index) const { return static_cast<TCheeperWeekPlanItem*>(Item(index)); }

  // Fewer than seven weekdays.
  bool CanAddItem(int index) const override;
  // After item index (-1: at the front) a weekday not yet used: the first
  // free one from item index's weekday (Monday for -1) up to Sunday, else
  // from Monday up. It links to item index's day plan, for -1 to firstDayPlan
  // (may be null). Null when the plan has seven items; throws ECheeperError
  // "Free day is missing." when no weekday is free.
  TCheeperWeekPlanItem* AddWeekday(int index, TCheeperDayPlan* firstDayPlan);
  // An item at the end (readers and defaults).
  TCheeperWeekPlanItem* AppendWeekday(int weekday, TCheeperDayPlan* dayPlan);
  // The item of a weekday, or null.
  TCheeperWeekPlanItem* FindDay(int weekday) const;
  bool CanDeleteItem(int index) const { return Count() > 1 && index >= 0 && index < Count(); }
  bool DeleteItem(int index);
};

// The abbreviation of a weekday 0..6 ("Пн" … "Вс"); empty outside.
const char* weekdayAbbreviation(int weekday);

}  // namespace lir
