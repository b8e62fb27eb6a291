/*
 * Day plans hold items in time order. Each item keeps a minute of the day in the first bytes of
 * its data as a 16-bit value and links to a cycle. Insertion picks a time between neighbours, and
 * time setters keep times strictly increasing. The item limit comes from the controller model when
 * one is supplied.
 */
#include "core/model/plans/DayPlans.h"

#include <algorithm>

#include "core/common/ByteStream.h"
#include "core/common/DayTime.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

int MaxDayPlanItems(const TLIRModel* model) {
  if (model == nullptr) return TDayPlan::kMaxItems;
  // A model's own limit is clamped to 1..kMaxItems.
  return std::clamp(model->MaxDayplanItems(), 1, TDayPlan::kMaxItems);
}

// --- TDayPlanItem ---

int TDayPlanItem::Time() const {
  ByteReader reader(Data());
  return reader.u16();
}

void TDayPlanItem::SetTime(int minutes) {
  ByteWriter writer;
  writer.u16(static_cast<std::uint16_t>(minutes));
  std::copy(writer.data().begin(), writer.data().end(), MutableData().begin());
}

void TDayPlanItem::Assign(const TLinkedObjItem& source) {
  TLinkedObjItem::Assign(source);
  if (const auto* item = dynamic_cast<const TDayPlanItem*>(&source); item != nullptr) AbsoluteTime = item->AbsoluteTime;
}

// --- TDayPlan ---

TDayPlan::TDayPlan(TCycle& off, std::string name, TModelSource model)
    : TLinkedObject(std::move(name), &itemClassOf<TDayPlanItem>()), off_(&off), model_(std::move(model)) {}

int TDayPlan::MaxItems() const { return MaxDayPlanItems(model_ ? model_() : nullptr); }

bool TDayPlan::CanAddItem(int index) const {
  if (Count() >= MaxItems()) return false;
  if (Count() == 0) return true;
  if (index < 0 || index >= Count()) return false;
  const int time = DayItem(index)->Time();
  // The last item may be followed by one at 23:59 at the latest.
  if (index == Count() - 1) return time < kLastMinuteOfDay;
  // A free minute must lie between the two: items at 10 and 11 leave no room, items at 10 and 12
  // do.
  return DayItem(index + 1)->Time() - time > 1;
}

TDayPlanItem* TDayPlan::InsertItemAfter(int index) {
  if (!CanAddItem(index)) return nullptr;
  if (Count() == 0) {
    // The first item of an empty plan links to off_ and starts at minute 0.
    auto* item = static_cast<TDayPlanItem*>(AddItem(-1, nullptr, off_));
    if (item != nullptr) item->SetTime(0);
    return item;
  }
  const TDayPlanItem& after = *DayItem(index);
  const int time = after.Time();
  const int next = index == Count() - 1 ? kLastMinuteOfDay : DayItem(index + 1)->Time();
  // For example, after 480 with the next item at 600, the new item goes to 480 + kPreferredGap
  // when the gap exceeds it, else to 481; it inherits the cycle of the item it follows.
  const int newTime = next - time > kPreferredGap ? time + kPreferredGap : time + 1;
  auto* item = static_cast<TDayPlanItem*>(AddItem(index, nullptr, after.Link()));
  if (item != nullptr) item->SetTime(newTime);
  return item;
}

int TDayPlan::ItemMinTime(int index) const { return index <= 0 ? 0 : DayItem(index - 1)->Time() + 1; }

int TDayPlan::ItemMaxTime(int index) const {
  return index >= Count() - 1 ? kLastMinuteOfDay : DayItem(index + 1)->Time() - 1;
}

void TDayPlan::SetItemTime(int index, int minutes) {
  TDayPlanItem& item = *DayItem(index);
  // Between items at 100 and 200, the middle item may take 101..199.
  if (minutes < ItemMinTime(index) || minutes > ItemMaxTime(index)) throw EPlanError(kInvalidTime);
  item.SetTime(minutes);
}

void TDayPlan::SetItemCycle(int index, TCycle* cycle) { DayItem(index)->SetLink(cycle); }

bool TDayPlan::DeleteItem(int index) {
  if (!CanDeleteItem(index)) return false;
  Delete(index);
  return true;
}

}  // namespace lir
