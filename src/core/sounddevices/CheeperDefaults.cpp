/*
 * Resets an audible-signal device to default plans taken from constant tables. It empties the year
 * plan, week plans and day plans, then builds one week plan whose Monday uses a first day plan.
 * The full strength adds the working-day and weekend schedules, links every kept holiday to the
 * weekend plan and sets the factory volume and pulse time. The plain strength replaces the
 * holidays with the default list. NewCheeperDevice applies the plain defaults and adds two
 * starting sounds for kinds that have sounds.
 */
#include "core/sounddevices/CheeperDefaults.h"

#include "core/common/DayTime.h"
#include "core/sounddevices/CheeperDevice.h"

namespace lir {

namespace {

// One day-plan item: its start time as hour and minute, and the volume from then on.
struct TDefaultItem {
  int hour;
  int minute;
  int volume;
};

struct TDefaultHoliday {
  const char* name;
  int day;
  int month;
};

// Working days run from 6:00 to 23:00 and the weekend from 7:00 to 21:30; each last item has
// volume 0.
constexpr TDefaultItem kWorkdays[] = {{6, 0, 20}, {8, 0, 100}, {19, 0, 30}, {23, 0, 0}};
constexpr TDefaultItem kWeekend[] = {{7, 0, 20}, {9, 0, 80}, {18, 0, 20}, {21, 30, 0}};

constexpr TDefaultHoliday kHolidays[] = {
    {"Новый год", 1, 1},
    {"Новогодние каникулы", 2, 1},
    {"Новогодние каникулы", 3, 1},
    {"Новогодние каникулы", 4, 1},
    {"Новогодние каникулы", 5, 1},
    {"Рождество Христово", 7, 1},
    {"День защитника Отечества", 23, 2},
    {"Международный женский день", 8, 3},
    {"Праздник весны и труда", 1, 5},
    {"День Победы", 9, 5},
    {"День России", 12, 6},
    {"День народного единства", 4, 11},
};

// Empties the plan, then appends each row at minutesOf(hour, minute) with its volume. For example,
// {8, 0, 100} becomes an item at minutesOf(8, 0) with volume 100.
template <std::size_t N>
void fillItems(TCheeperDayPlan& plan, const TDefaultItem (&items)[N]) {
  plan.Items()->Clear();
  for (const TDefaultItem& item : items) plan.AppendItem(minutesOf(item.hour, item.minute))->SetVolumes(item.volume);
}

}  // namespace

void ApplyCheeperDefaults(TCheeperDevice& device, TCheeperDefaults strength) {
  const bool full = strength == TCheeperDefaults::Full;
  const bool lists = HasPlanLists(device.Kind());
  // Nothing may link to the plans about to go.
  for (int i = 0; i < device.Holidays().Count(); ++i) device.Holidays().Holiday(i)->SetLink(nullptr);
  // Year-plan items refer to week plans, so they go before the week plans are replaced.
  device.YearPlan().Clear();
  // Kinds with plan lists get a single fresh week plan. The others keep their one week plan and
  // only lose its items.
  if (lists) {
    device.WeekPlans().Clear();
    device.WeekPlans().Add(std::make_unique<TCheeperWeekPlan>());
  } else {
    device.WeekPlan()->Items()->Clear();
  }
  device.DayPlans().Clear();
  TCheeperWeekPlan& week = *device.WeekPlan();

  // Every strength starts from one day plan with a single item at minute 0, used for Monday.
  TCheeperDayPlan& first = device.DayPlans().Add(std::make_unique<TCheeperDayPlan>());
  first.AppendItem(0);
  week.AppendWeekday(TCheeperWeekPlan::kMonday, &first);
  device.SeasonTimeOff = true;
  device.VolumeStabilisation = true;
  device.SetSoundType(0);

  if (full) {
    device.SetGeneralVolume(TCheeperDevice::kMaxVolume);
    device.SetQuickPulseTime(TCheeperDevice::kDefaultQuickPulseTime);
    device.FactoryRestored = true;
    first.SetName("Рабочие дни");
    fillItems(first, kWorkdays);
    TCheeperDayPlan& weekend = device.DayPlans().Add(std::make_unique<TCheeperDayPlan>("Выходные дни"));
    fillItems(weekend, kWeekend);
    week.AppendWeekday(TCheeperWeekPlan::kSaturday, &weekend);
    // Full defaults keep the existing holidays and link each of them to the new weekend plan.
    for (int i = 0; i < device.Holidays().Count(); ++i) device.Holidays().Holiday(i)->SetLink(&weekend);
  }

  if (!lists) return;
  // Plain defaults replace the holiday list with the fixed table, with no day plan linked. Every
  // table date is valid, so dereferencing dayIndexOf is safe here.
  if (!full) {
    device.Holidays().Clear();
    for (const TDefaultHoliday& holiday : kHolidays) {
      device.Holidays().AppendHoliday(*dayIndexOf(holiday.day, holiday.month), holiday.name, nullptr);
    }
  }
  // The year plan gets a single item at day 0 that points to the week plan.
  device.YearPlan().AppendItem(0, &week);
}

std::unique_ptr<TCheeperDevice> NewCheeperDevice(TCheeperKind kind) {
  auto device = std::make_unique<TCheeperDevice>(kind);
  ApplyCheeperDefaults(*device, TCheeperDefaults::Plain);
  if (HasSounds(kind)) {
    // The plain defaults leave the sounds untouched, so they are cleared before sounds 1 and 2 are
    // added.
    device->ClearSounds();
    device->Sounds().Add(std::make_unique<TSound>(TSoundKind::Green, 1));
    device->Sounds().Add(std::make_unique<TSound>(TSoundKind::Red, 2));
  }
  return device;
}

}  // namespace lir
