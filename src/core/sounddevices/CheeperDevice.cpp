/*
 * Holds an audible-signal device's state: settings, day, week and year plans, holidays, sounds and
 * programs. Each addition first calls checkRoom, which limits the list's count, and then
 * checkGrowth, which compares the device image size plus a fixed byte estimate with
 * kCheeperImageCapacity. Either check throws ECheeperError before anything changes. Deletion is
 * refused while something still refers to a plan. The destructor and ClearPlans remove the
 * referring side first.
 */
#include "core/sounddevices/CheeperDevice.h"

#include <algorithm>
#include <stdexcept>

#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/sounddevices/CheeperError.h"
#include "core/sounddevices/formats/CheeperImageSize.h"

namespace lir {

namespace {

constexpr const char* kCapacityText = "Нельзя добавить элемент, т.к. будет превышение доступной памяти ВЕЗ (%d байт).";
constexpr const char* kListFullText = "Нельзя добавить элемент, т.к. в списке не может быть больше %d элементов.";
// Image bytes of the additions whose growth the plan pages have always
// reserved (a day-plan item and a day plan are reserved at the sound
// informer's item size whatever the kind).
constexpr int kWeekdayGrowth = 2;
constexpr int kDayItemGrowth = 5;
constexpr int kDayPlanGrowth = 7;
// A week plan with one weekday, a year-plan item, a holiday's day plan, a
// sound's record without its name, a program with one item, a program item.
constexpr int kWeekPlanGrowth = 4;
constexpr int kDatedGrowth = 3;
constexpr int kSoundRecordGrowth = 19;
constexpr int kProgramGrowth = 7;
constexpr int kProgramItemGrowth = 4;

// A full list refuses the next item: with a limit of N, the list throws once it already holds N
// items.
void checkRoom(int count, int limit) {
  if (count >= limit) throw ECheeperError(sformat(kListFullText, limit));
}

// Name growth is counted in CP1251 bytes, one per character, not in UTF-8 bytes.
int nameBytes(const std::string& name) { return static_cast<int>(utf8ToCp1251(name).size()); }

}  // namespace

const char* soundTypeText(int soundType) {
  static constexpr const char* kTexts[kSoundTypeCount] = {
      "Непрерывный писк",
      "Гудение-треск",
      "Трель 10 мс/пауза 10 мс (\"быстрый сверчок\")",
      "Трель 20 мс/пауза 20 мс (\"медленный сверчок\")",
      "Два длинных пиcка",
      "Три длинных писка",
      "Один короткий, один длинный писк",
      "Евростук",
  };
  // A sound type outside 0 to kSoundTypeCount-1 gets an empty text.
  return soundType >= 0 && soundType < kSoundTypeCount ? kTexts[soundType] : "";
}

TCheeperDevice::TCheeperDevice(TCheeperKind kind) : kind_(kind) {
  // Kinds without plan lists always hold exactly one week plan, created here with an empty name.
  if (!HasPlanLists(kind_)) weekPlans_.Add(std::make_unique<TCheeperWeekPlan>(std::string()));
}

TCheeperDevice::~TCheeperDevice() {
  // Programs refer to sounds, holidays and year-plan items to plans: the
  // referring side goes first.
  programs_.Clear();
  ClearPlans();
}

void TCheeperDevice::SetGeneralVolume(int value) { generalVolume_ = std::clamp(value, 0, kMaxVolume); }

void TCheeperDevice::SetQuickPulseTime(int seconds) { quickPulseTime_ = std::clamp(seconds, 0, 255); }

void TCheeperDevice::SetSoundType(int soundType) {
  // Unlike the volume and pulse setters, which clamp, an out-of-range sound type throws and leaves
  // the old value.
  if (soundType < 0 || soundType >= kSoundTypeCount) throw std::out_of_range("sound type outside 0..7");
  soundType_ = soundType;
}

void TCheeperDevice::ClearPlans() {
  // Holidays and the year plan link to day and week plans, so they are cleared first. The single
  // week plan of a list-less kind survives with no items.
  holidays_.Clear();
  yearPlan_.Clear();
  if (HasPlanLists(kind_)) {
    weekPlans_.Clear();
  } else if (TCheeperWeekPlan* week = WeekPlan(); week != nullptr) {
    week->Items()->Clear();
  }
  dayPlans_.Clear();
}

void TCheeperDevice::ClearSounds() {
  programs_.Clear();
  sounds_.Clear();
}

std::string TCheeperDevice::CapacityProblem(int growth) const {
  // The check passes when the current image size plus the growth still fits the capacity; the text
  // names that capacity.
  if (CheeperImageSize(*this) + growth <= kCheeperImageCapacity) return {};
  return sformat(kCapacityText, kCheeperImageCapacity);
}

void TCheeperDevice::checkGrowth(int growth) const {
  if (const std::string problem = CapacityProblem(growth); !problem.empty()) throw ECheeperError(problem);
}

TCheeperDayPlan& TCheeperDevice::AddDayPlan() {
  checkRoom(dayPlans_.Count(), kMaxPlans);
  checkGrowth(kDayPlanGrowth);
  TCheeperDayPlan& plan = dayPlans_.Add(std::make_unique<TCheeperDayPlan>());
  // A new day plan starts with one item at minute 0.
  plan.AppendItem(0);
  return plan;
}

TCheeperDayPlanItem* TCheeperDevice::AddDayPlanItem(TCheeperDayPlan& plan, int index) {
  // A plan that cannot take another item answers nullptr instead of throwing; only the memory
  // check throws.
  if (!plan.CanAddItem(index)) return nullptr;
  checkGrowth(kDayItemGrowth);
  return plan.InsertItemAfter(index);
}

TCheeperWeekPlanItem* TCheeperDevice::AddWeekday(TCheeperWeekPlan& plan, int index) {
  if (!plan.CanAddItem(index)) return nullptr;
  checkGrowth(kWeekdayGrowth);
  // A new weekday uses the first day plan until the user picks another.
  return plan.AddWeekday(index, dayPlans_.First());
}

TCheeperWeekPlan& TCheeperDevice::AddWeekPlan() {
  // A list-less kind has exactly one week plan, so adding another is a logic error.
  if (!HasPlanLists(kind_)) throw std::logic_error("this kind has one week plan");
  checkRoom(weekPlans_.Count(), kMaxPlans);
  checkGrowth(kWeekPlanGrowth);
  TCheeperWeekPlan& plan = weekPlans_.Add(std::make_unique<TCheeperWeekPlan>());
  plan.AppendWeekday(TCheeperWeekPlan::kMonday, dayPlans_.First());
  return plan;
}

bool TCheeperDevice::CanDeleteWeekPlan(const TCheeperWeekPlan& plan) const {
  // A week plan can be deleted only if the kind has lists, it is not the last one, it belongs to
  // this device and nothing refers to it.
  return HasPlanLists(kind_) && weekPlans_.Count() > 1 && weekPlans_.IndexOf(&plan) >= 0 && plan.RefCount() == 0;
}

bool TCheeperDevice::DeleteWeekPlan(TCheeperWeekPlan& plan) {
  if (!CanDeleteWeekPlan(plan)) return false;
  weekPlans_.Remove(&plan);
  return true;
}

bool TCheeperDevice::CanDeleteDayPlan(const TCheeperDayPlan& plan) const {
  return dayPlans_.Count() > 1 && dayPlans_.IndexOf(&plan) >= 0 && plan.RefCount() == 0;
}

bool TCheeperDevice::DeleteDayPlan(TCheeperDayPlan& plan) {
  if (!CanDeleteDayPlan(plan)) return false;
  dayPlans_.Remove(&plan);
  return true;
}

TCheeperYearPlanItem& TCheeperDevice::AddYearPlanItem(int focusedIndex) {
  checkRoom(yearPlan_.Count(), kMaxDatedItems);
  checkGrowth(kDatedGrowth);
  const int day = FirstFreeDate(yearPlan_, focusedIndex);
  const bool focused = focusedIndex >= 0 && focusedIndex < yearPlan_.Count();
  // The new item copies the week plan of the focused item, or uses the first week plan when
  // nothing valid is focused.
  TCheeperWeekPlan* week = focused ? yearPlan_.YearItem(focusedIndex)->WeekPlan() : weekPlans_.First();
  return *yearPlan_.AppendItem(day, week);
}

THoliday& TCheeperDevice::AddHoliday(int focusedIndex) {
  checkRoom(holidays_.Count(), kMaxDatedItems);
  const int day = FirstFreeDate(holidays_, focusedIndex);
  // A new holiday has no day plan and adds no image bytes, so no growth is checked here. The
  // growth is counted when a plan is linked.
  return *holidays_.AppendHoliday(day, THoliday::kNewName, nullptr);
}

void TCheeperDevice::SetHolidayDayPlan(THoliday& holiday, TCheeperDayPlan* plan) {
  // Growth is checked only when a plan-less holiday gets a plan. Relinking or unlinking adds no
  // bytes.
  if (holiday.DayPlan() == nullptr && plan != nullptr) checkGrowth(kDatedGrowth);
  holiday.SetLink(plan);
}

TSound& TCheeperDevice::AddSound() {
  checkRoom(sounds_.Count(), TSoundList::kMaxSounds);
  const int number = sounds_.NumberFor(sounds_.Count());
  return sounds_.Add(std::make_unique<TSound>(TSoundKind::Speech, number));
}

void TCheeperDevice::DeleteSound(TSound& sound) {
  // Programs drop their references to the sound before it is removed, so none of them is left
  // pointing at it.
  programs_.ForgetSound(&sound);
  sounds_.Remove(&sound);
}

void TCheeperDevice::LoadSound(TSound& sound, std::vector<std::uint8_t> data, std::string name) {
  // Only net growth is checked. For example, loading data with a 4-byte name into a sound without
  // data checks 19 + 4 = 23 bytes, while replacing data with a shorter name checks nothing.
  const int before = sound.HasData() ? kSoundRecordGrowth + nameBytes(sound.Name) : 0;
  const int after = data.empty() ? 0 : kSoundRecordGrowth + nameBytes(name);
  if (after > before) checkGrowth(after - before);
  sound.LoadFromBytes(std::move(data), std::move(name));
}

TVN5Prog& TCheeperDevice::AddProgram(TSoundSignal signal) {
  checkRoom(programs_.Count(), TVN5ProgList::kMaxPrograms);
  checkGrowth(kProgramGrowth);
  TVN5Prog& prog = programs_.Add(std::make_unique<TVN5Prog>(signal));
  prog.AddItem();
  // The first program added becomes the active one.
  if (programs_.Count() == 1) programs_.SetActive(&prog);
  return prog;
}

TVN5ProgItem& TCheeperDevice::AddProgramItem(TVN5Prog& prog) {
  checkRoom(prog.Count(), TVN5Prog::kMaxItems);
  checkGrowth(kProgramItemGrowth);
  return prog.AddItem();
}

}  // namespace lir
