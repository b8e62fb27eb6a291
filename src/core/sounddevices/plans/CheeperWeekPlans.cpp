/*
 * Implements week plans, whose items are weekday bytes each linked to a day plan, seven at most.
 * AddWeekday picks a weekday not yet in the plan by scanning forward from the preceding item's
 * weekday and wrapping to Monday. It copies that item's day plan link. AppendWeekday adds without
 * any check.
 */
#include "core/sounddevices/plans/CheeperWeekPlans.h"

#include "core/sounddevices/CheeperError.h"

namespace lir {

TCheeperWeekPlan::TCheeperWeekPlan(std::string name)
    : TLinkedObject(std::move(name), &itemClassOf<TCheeperWeekPlanItem>()) {}

// The index is ignored; only the count matters.
bool TCheeperWeekPlan::CanAddItem(int /*index*/) const { return Count() < kMaxItems; }

TCheeperWeekPlanItem* TCheeperWeekPlan::AddWeekday(int index, TCheeperDayPlan* firstDayPlan) {
  if (!CanAddItem(index)) return nullptr;
  const TCheeperWeekPlanItem* after = index >= 0 ? WeekItem(index) : nullptr;
  const int start = after != nullptr ? after->Day() : kMonday;
  int free = -1;
  // With Mon..Wed used and index on Tuesday's item, the scan from Tuesday finds Thursday (3). From
  // Saturday's item with Sunday taken, the second loop takes the first free day from Monday.
  for (int day = start; day <= kSunday && free < 0; ++day) {
    if (FindDay(day) == nullptr) free = day;
  }
  for (int day = kMonday; day < start && free < 0; ++day) {
    if (FindDay(day) == nullptr) free = day;
  }
  if (free < 0) throw ECheeperError(kNoFreeDay);
  TLinkedObject* dayPlan = after != nullptr ? after->Link() : firstDayPlan;
  auto* item = static_cast<TCheeperWeekPlanItem*>(AddItem(index, nullptr, dayPlan));
  item->SetDay(free);
  return item;
}

// Neither the count nor duplicate weekdays are checked here.
TCheeperWeekPlanItem* TCheeperWeekPlan::AppendWeekday(int weekday, TCheeperDayPlan* dayPlan) {
  auto item = TLinkedObjItem::Create<TCheeperWeekPlanItem>(nullptr, dayPlan);
  item->SetDay(weekday);
  return &static_cast<TCheeperWeekPlanItem&>(Items()->Add(std::move(item)));
}

TCheeperWeekPlanItem* TCheeperWeekPlan::FindDay(int weekday) const {
  for (int i = 0; i < Count(); ++i) {
    if (WeekItem(i)->Day() == weekday) return WeekItem(i);
  }
  return nullptr;
}

bool TCheeperWeekPlan::DeleteItem(int index) {
  if (!CanDeleteItem(index)) return false;
  Delete(index);
  return true;
}

const char* weekdayAbbreviation(int weekday) {
  static constexpr const char* kNames[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
  // A weekday outside 0..6 gives empty text instead of indexing past the table.
  return weekday >= 0 && weekday <= 6 ? kNames[weekday] : "";
}

}  // namespace lir
