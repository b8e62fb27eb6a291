#pragma once
// Volume day plans of the audible-signal devices: from which minute of the day
// on which volumes (and, for the pedestrian light, which brightness) apply.

#include <string>

#include "core/common/LinkedObjs.h"

namespace lir {

// One switching moment. The record is the start time in minutes after
// midnight (16-bit, little-endian); the link is not used. Every value is a
// percentage of the general volume, 0..100; a larger value is stored as 100.
class TCheeperDayPlanItem : public TLinkedObjItem {
  LIR_CLASS(TCheeperDayPlanItem, TLinkedObjItem)

  static constexpr const char* kInvalidTime = "Invalid time value.";
  static constexpr int kMaxValue = 100;

  TCheeperDayPlanItem() = default;

  int DataSize() const override { return 2; }
  int Time() const;
  // Throws ECheeperError "Invalid time value." outside 0..1439.
  void SetTime(int minutes);

  int SignalVolume() const { return signalVolume_; }
  int RedVolume() const { return redVolume_; }
  int SpeechVolume() const { return speechVolume_; }
  int Brightness() const { return brightness_; }
  void SetSignalVolume(int value) { signalVolume_ = clampValue(value); }
  void SetRedVolume(int value) { redVolume_ = clampValue(value); }
  void SetSpeechVolume(int value) { speechVolume_ = clampValue(value); }
  void SetBrightness(int value) { brightness_ = clampValue(value); }
  // The three volumes at once (the factory defaults set them alike).
  void SetVolumes(int value);

  // Copies the values as well.
  void Assign(const TLinkedObjItem& source) override;

 private:
  static int clampValue(int value);

  int signalVolume_ = kMaxValue;
  int redVolume_ = kMaxValue;
  int speechVolume_ = kMaxValue;
  int brightness_ = kMaxValue;
};

class TCheeperDayPlan : public TLinkedObject {
  LIR_CLASS(TCheeperDayPlan, TLinkedObject)

  static constexpr const char* kNewName = "Новый суточный план";
  static constexpr int kMaxItems = 50;
  static constexpr int kPreferredGap = 60;

  explicit TCheeperDayPlan(std::string name = kNewName);

  TCheeperDayPlanItem* DayItem(int index) const { return static_cast<TCheeperDayPlanItem*>(Item(index)); }

  // False at 50 items; true for an empty plan; after the last item while a
  // minute is left in the day; between two items while a minute lies between
  // them. A position outside the items is refused.
  bool CanAddItem(int index) const override;
  // Empty plan: an item at 00:00. Otherwise an item after item index, 60
  // minutes later when the next item (or the end of the day) is more than 60
  // minutes away, else one minute later; all values 100. Null when
  // CanAddItem refuses.
  TCheeperDayPlanItem* InsertItemAfter(int index);
  // An item at the end with the given time (readers and defaults); throws
  // ECheeperError "Invalid time value." outside 0..1439.
  TCheeperDayPlanItem* AppendItem(int minutes);

  // The bounds of the time editor: the previous item's time + 1 (0 for the
  // first) to the next item's time - 1 (23:59 for the last).
  int ItemMinTime(int index) const;
  int ItemMaxTime(int index) const;
  // Throws ECheeperError "Invalid time value." outside the item's bounds.
  void SetItemTime(int index, int minutes);
  bool CanDeleteItem(int index) const { return Count() > 1 && index >= 0 && index < Count(); }
  bool DeleteItem(int index);
  // Times strictly increasing within the day and no more than 50 items: what
  // the add rules produce and what a file or image must hold.
  bool IsOrdered() const;
};

}  // namespace lir
