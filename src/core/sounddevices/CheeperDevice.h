#pragma once
// TCheeperDevice: the whole configuration of one audible-signal device or
// sound informer — general settings, volume day plans, week plans, for the
// newer kinds the year plan and holidays, for the sound informer its sounds
// and sound programs. The editing operations that make the configuration
// image grow live here, so every one of them checks the image's capacity and
// the one-byte counts of the files before it changes anything.

#include <memory>
#include <string>

#include "core/common/ObjList.h"
#include "core/sounddevices/CheeperKinds.h"
#include "core/sounddevices/plans/CheeperDayPlans.h"
#include "core/sounddevices/plans/CheeperWeekPlans.h"
#include "core/sounddevices/plans/CheeperYearPlan.h"
#include "core/sounddevices/sounds/SoundPrograms.h"
#include "core/sounddevices/sounds/Sounds.h"

namespace lir {

// The signal sounds of "ВЕЗ-1М" (index 0..7).
inline constexpr int kSoundTypeCount = 8;
const char* soundTypeText(int soundType);

class TCheeperDevice {
 public:
  // The plan lists are counted in one byte in the files.
  static constexpr int kMaxPlans = 255;
  static constexpr int kDefaultQuickPulseTime = 8;
  static constexpr int kMaxVolume = 100;

  // Default settings and empty lists; kinds 1 and 2 get their one unnamed
  // week plan.
  explicit TCheeperDevice(TCheeperKind kind);
  ~TCheeperDevice();
  TCheeperDevice(const TCheeperDevice&) = delete;
  TCheeperDevice& operator=(const TCheeperDevice&) = delete;

  TCheeperKind Kind() const { return kind_; }

  // "Отключение сезонного перевода времени".
  bool SeasonTimeOff = true;
  // "С обучением по двум циклам светофорного объекта".
  bool Study = false;
  // "Было восстановление заводских установок".
  bool FactoryRestored = false;
  // "Цифровая стабилизация громкости".
  bool VolumeStabilisation = true;

  int GeneralVolume() const { return generalVolume_; }
  // Values above 100 become 100, below 0 become 0.
  void SetGeneralVolume(int value);
  // Seconds before the end of green when the pulses grow quicker, 0..255.
  int QuickPulseTime() const { return quickPulseTime_; }
  void SetQuickPulseTime(int seconds);
  // 0..7 ("ВЕЗ-1М"); std::out_of_range outside.
  int SoundType() const { return soundType_; }
  void SetSoundType(int soundType);

  TObjList<TCheeperDayPlan>& DayPlans() { return dayPlans_; }
  const TObjList<TCheeperDayPlan>& DayPlans() const { return dayPlans_; }
  // Kinds 1 and 2 hold exactly one week plan, the newer kinds a list.
  TObjList<TCheeperWeekPlan>& WeekPlans() { return weekPlans_; }
  const TObjList<TCheeperWeekPlan>& WeekPlans() const { return weekPlans_; }
  // The first week plan (the only one of kinds 1 and 2), null when none.
  TCheeperWeekPlan* WeekPlan() const { return weekPlans_.First(); }
  TCheeperYearPlan& YearPlan() { return yearPlan_; }
  const TCheeperYearPlan& YearPlan() const { return yearPlan_; }
  THolidayList& Holidays() { return holidays_; }
  const THolidayList& Holidays() const { return holidays_; }
  TSoundList& Sounds() { return sounds_; }
  const TSoundList& Sounds() const { return sounds_; }
  TVN5ProgList& Programs() { return programs_; }
  const TVN5ProgList& Programs() const { return programs_; }

  // Empties every list (holidays and the year plan first, so nothing links
  // to a plan that is gone); kinds 1 and 2 keep their emptied week plan.
  void ClearPlans();
  void ClearSounds();

  // --- Editing with the capacity rule -------------------------------------
  // Each throws ECheeperError with the text for the user when the image
  // would outgrow its 512 bytes or a list its one-byte count.

  // The capacity text with 512 when the image grows by `growth` bytes beyond
  // the limit, else empty.
  std::string CapacityProblem(int growth) const;
  // A day plan "Новый суточный план" with one item at 00:00, at the end.
  TCheeperDayPlan& AddDayPlan();
  // See TCheeperDayPlan::InsertItemAfter; null when the plan refuses.
  TCheeperDayPlanItem* AddDayPlanItem(TCheeperDayPlan& plan, int index);
  // See TCheeperWeekPlan::AddWeekday (new items of -1 link to the first day
  // plan).
  TCheeperWeekPlanItem* AddWeekday(TCheeperWeekPlan& plan, int index);
  // Kinds 8 and 14: "Новый недельный план" with Monday linked to the first
  // day plan, at the end.
  TCheeperWeekPlan& AddWeekPlan();
  // A week plan may go while another remains and no year-plan item uses it.
  bool CanDeleteWeekPlan(const TCheeperWeekPlan& plan) const;
  bool DeleteWeekPlan(TCheeperWeekPlan& plan);
  // A day plan may go while another remains and nothing links to it.
  bool CanDeleteDayPlan(const TCheeperDayPlan& plan) const;
  bool DeleteDayPlan(TCheeperDayPlan& plan);
  // A year-plan item on the first free date from the focused item, with the
  // focused item's week plan or the first one.
  TCheeperYearPlanItem& AddYearPlanItem(int focusedIndex);
  // "Праздничный день" without day plan on the first free date from the
  // focused holiday.
  THoliday& AddHoliday(int focusedIndex);
  // Giving a holiday a day plan puts it into the image.
  void SetHolidayDayPlan(THoliday& holiday, TCheeperDayPlan* plan);
  // A speech sound without data at the end, numbered for its position.
  TSound& AddSound();
  // Its items forget it first.
  void DeleteSound(TSound& sound);
  // Loads data into a sound when the image has room for its record and name
  // (the device memory is a warning for the caller, not checked here).
  void LoadSound(TSound& sound, std::vector<std::uint8_t> data, std::string name);
  // A program of the signal with one default item; the first program of the
  // list becomes active.
  TVN5Prog& AddProgram(TSoundSignal signal);
  TVN5ProgItem& AddProgramItem(TVN5Prog& prog);

 private:
  void checkGrowth(int growth) const;

  TCheeperKind kind_;
  int generalVolume_ = kMaxVolume;
  int quickPulseTime_ = kDefaultQuickPulseTime;
  int soundType_ = 0;
  // Declared in link order: what links to a list is destroyed before it.
  TObjList<TCheeperDayPlan> dayPlans_{true};
  TObjList<TCheeperWeekPlan> weekPlans_{true};
  TCheeperYearPlan yearPlan_;
  THolidayList holidays_;
  TSoundList sounds_;
  TVN5ProgList programs_;
};

}  // namespace lir
