/*
 * Implements day plan items and day plans. An item keeps its start minute in its 2-byte record,
 * and its volumes and brightness as fields clamped to 0..100. The plan's insert and time-edit
 * methods keep times strictly increasing with at most 50 items, which IsOrdered verifies.
 * AppendItem checks only the day range, so appended times stay ordered only when callers supply
 * them in order.
 */
#include "core/sounddevices/plans/CheeperDayPlans.h"

#include <algorithm>

#include "core/common/ByteStream.h"
#include "core/common/DayTime.h"
#include "core/sounddevices/CheeperError.h"

namespace lir {

// --- TCheeperDayPlanItem ---

int TCheeperDayPlanItem::Time() const {
  // Decodes the record's 16-bit value.
  ByteReader reader(Data());
  return reader.u16();
}

void TCheeperDayPlanItem::SetTime(int minutes) {
  if (minutes < 0 || minutes > kLastMinuteOfDay) throw ECheeperError(kInvalidTime);
  ByteWriter writer;
  writer.u16(static_cast<std::uint16_t>(minutes));
  // Only the day range is checked here; the bounds set by neighbouring items are SetItemTime's
  // job.
  std::copy(writer.data().begin(), writer.data().end(), MutableData().begin());
}

void TCheeperDayPlanItem::SetVolumes(int value) {
  SetSignalVolume(value);
  SetRedVolume(value);
  SetSpeechVolume(value);
}

// 150 becomes 100, and -3 becomes 0.
int TCheeperDayPlanItem::clampValue(int value) { return std::clamp(value, 0, kMaxValue); }

void TCheeperDayPlanItem::Assign(const TLinkedObjItem& source) {
  TLinkedObjItem::Assign(source);
  // From another item class only the base part is copied; the values come only from a day plan
  // item.
  if (const auto* item = dynamic_cast<const TCheeperDayPlanItem*>(&source); item != nullptr) {
    signalVolume_ = item->signalVolume_;
    redVolume_ = item->redVolume_;
    speechVolume_ = item->speechVolume_;
    brightness_ = item->brightness_;
  }
}

// --- TCheeperDayPlan ---

TCheeperDayPlan::TCheeperDayPlan(std::string name)
    : TLinkedObject(std::move(name), &itemClassOf<TCheeperDayPlanItem>()) {}

// With items at 10 and 12, adding after item 0 is allowed because minute 11 is free. With items at
// 10 and 11 nothing fits, and a last item at 1439 leaves no minute after it.
bool TCheeperDayPlan::CanAddItem(int index) const {
  if (Count() >= kMaxItems) return false;
  if (Count() == 0) return true;
  if (index < 0 || index >= Count()) return false;
  const int time = DayItem(index)->Time();
  if (index == Count() - 1) return time < kLastMinuteOfDay;
  return DayItem(index + 1)->Time() - time > 1;
}

TCheeperDayPlanItem* TCheeperDayPlan::InsertItemAfter(int index) {
  if (!CanAddItem(index)) return nullptr;
  if (Count() == 0) return static_cast<TCheeperDayPlanItem*>(AddItem(-1, nullptr, nullptr));
  const int time = DayItem(index)->Time();
  const int next = index == Count() - 1 ? kLastMinuteOfDay : DayItem(index + 1)->Time();
  // An item at 480 with the next at 600 (gap 120) gets 540; with the next at 500 it gets 481.
  // After a last item at 1400 the gap to 1439 is 39, so the new item gets 1401.
  const int newTime = next - time > kPreferredGap ? time + kPreferredGap : time + 1;
  auto* item = static_cast<TCheeperDayPlanItem*>(AddItem(index, nullptr, nullptr));
  item->SetTime(newTime);
  return item;
}

TCheeperDayPlanItem* TCheeperDayPlan::AppendItem(int minutes) {
  // Checked first, so a refused time leaves no item behind.
  if (minutes < 0 || minutes > kLastMinuteOfDay) throw ECheeperError(TCheeperDayPlanItem::kInvalidTime);
  auto item = TLinkedObjItem::Create<TCheeperDayPlanItem>(nullptr, nullptr);
  item->SetTime(minutes);
  return &static_cast<TCheeperDayPlanItem&>(Items()->Add(std::move(item)));
}

// For items at 60, 120 and 180, item 1 may take 61..179.
int TCheeperDayPlan::ItemMinTime(int index) const { return index <= 0 ? 0 : DayItem(index - 1)->Time() + 1; }

int TCheeperDayPlan::ItemMaxTime(int index) const {
  return index >= Count() - 1 ? kLastMinuteOfDay : DayItem(index + 1)->Time() - 1;
}

void TCheeperDayPlan::SetItemTime(int index, int minutes) {
  TCheeperDayPlanItem& item = *DayItem(index);
  if (minutes < ItemMinTime(index) || minutes > ItemMaxTime(index)) {
    throw ECheeperError(TCheeperDayPlanItem::kInvalidTime);
  }
  item.SetTime(minutes);
}

// The only remaining item is never deleted.
bool TCheeperDayPlan::DeleteItem(int index) {
  if (!CanDeleteItem(index)) return false;
  Delete(index);
  return true;
}

bool TCheeperDayPlan::IsOrdered() const {
  // Fails on too many items, or on a time not above its predecessor; equal times count as out of
  // order.
  if (Count() > kMaxItems) return false;
  for (int i = 1; i < Count(); ++i) {
    if (DayItem(i)->Time() <= DayItem(i - 1)->Time()) return false;
  }
  return true;
}

}  // namespace lir
