/*
 * Implements the dated lists: year plan items linked to week plans, and holidays linked to day
 * plans and carrying a name. Both store a day index of the reference year in a 2-byte record.
 * FirstFreeDate and DatesUnique read any such list through these day indices, so a new entry can
 * be given a date not yet taken.
 */
#include "core/sounddevices/plans/CheeperYearPlan.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/common/ByteStream.h"
#include "core/common/DayTime.h"
#include "core/sounddevices/CheeperError.h"

namespace lir {

int TCheeperDatedItem::Day() const {
  ByteReader reader(Data());
  return reader.u16();
}

void TCheeperDatedItem::SetDay(int dayIndex) {
  // A day index outside 0..kDaysInReferenceYear-1 throws std::out_of_range rather than
  // ECheeperError.
  if (dayIndex < 0 || dayIndex >= kDaysInReferenceYear) throw std::out_of_range("day index outside the year");
  ByteWriter writer;
  writer.u16(static_cast<std::uint16_t>(dayIndex));
  std::copy(writer.data().begin(), writer.data().end(), MutableData().begin());
}

void THoliday::Assign(const TLinkedObjItem& source) {
  TCheeperDatedItem::Assign(source);
  // The name is copied only from another holiday.
  if (const auto* holiday = dynamic_cast<const THoliday*>(&source); holiday != nullptr) Name = holiday->Name;
}

TCheeperYearPlan::TCheeperYearPlan() : TLinkedObject({}, &itemClassOf<TCheeperYearPlanItem>()) {}

TCheeperYearPlanItem* TCheeperYearPlan::AppendItem(int dayIndex, TCheeperWeekPlan* weekPlan) {
  auto item = TLinkedObjItem::Create<TCheeperYearPlanItem>(nullptr, weekPlan);
  item->SetDay(dayIndex);
  return &static_cast<TCheeperYearPlanItem&>(Items()->Add(std::move(item)));
}

void TCheeperYearPlan::Clear() { Items()->Clear(); }

THolidayList::THolidayList() : TLinkedObject({}, &itemClassOf<THoliday>()) {}

THoliday* THolidayList::AppendHoliday(int dayIndex, std::string name, TCheeperDayPlan* dayPlan) {
  auto item = TLinkedObjItem::Create<THoliday>(nullptr, dayPlan);
  item->SetDay(dayIndex);
  item->Name = std::move(name);
  return &static_cast<THoliday&>(Items()->Add(std::move(item)));
}

int THolidayList::CountWithDayPlan() const {
  int count = 0;
  // Holidays without a day plan are not counted.
  for (int i = 0; i < Count(); ++i) count += Holiday(i)->DayPlan() != nullptr ? 1 : 0;
  return count;
}

void THolidayList::Clear() { Items()->Clear(); }

namespace {

std::vector<int> daysOf(const TLinkedObject& dated) {
  std::vector<int> days;
  // Every item is taken as a dated item.
  for (int i = 0; i < dated.Count(); ++i) days.push_back(static_cast<const TCheeperDatedItem*>(dated.Item(i))->Day());
  return days;
}

}  // namespace

// Marks the taken days, then searches forward from from, wrapping past the year's last day to 0.
// Taken {5, 6} from 5 gives 7; with the last day taken and from on it, the search goes on at day
// 0. Throws when a taken day or from is outside the year, or when every day is taken.
int FirstFreeDate(const std::vector<int>& taken, int from) {
  std::array<bool, kDaysInReferenceYear> used{};
  for (int day : taken) {
    if (day < 0 || day >= kDaysInReferenceYear) throw ECheeperError("Get first free date error: holiday out of year");
    used[static_cast<std::size_t>(day)] = true;
  }
  if (from < 0 || from >= kDaysInReferenceYear) throw ECheeperError("Get first free date error: from date out of year");
  int day = from;
  do {
    if (!used[static_cast<std::size_t>(day)]) return day;
    day = (day + 1) % kDaysInReferenceYear;
  } while (day != from);
  throw ECheeperError("Get first free date error: not free days");
}

int FirstFreeDate(const TLinkedObject& dated, int focusedIndex) {
  const std::vector<int> days = daysOf(dated);
  const bool focused = focusedIndex >= 0 && focusedIndex < dated.Count();
  // The focused item's own day is taken, so the search returns the first free day after it.
  // Without a valid focus it starts at day 0.
  return FirstFreeDate(days, focused ? days[static_cast<std::size_t>(focusedIndex)] : 0);
}

// Sorting puts equal days side by side, so any duplicate shows as an adjacent pair. An empty list
// counts as unique.
bool DatesUnique(const TLinkedObject& dated) {
  std::vector<int> days = daysOf(dated);
  std::sort(days.begin(), days.end());
  return std::adjacent_find(days.begin(), days.end()) == days.end();
}

}  // namespace lir
