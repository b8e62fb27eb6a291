// The device: its defaults per kind, the image size, and the capacity and
// list limits that every growing edit checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/common/DayTime.h"
#include "core/sounddevices/CheeperChecks.h"
#include "core/sounddevices/CheeperDefaults.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/CheeperError.h"
#include "core/sounddevices/formats/CheeperImageSize.h"

namespace lir {
namespace {

// The refusal text every growing edit throws when the image would pass 512 bytes.
constexpr const char* kCapacityText = "Нельзя добавить элемент, т.к. будет превышение доступной памяти ВЕЗ (512 байт).";

// Runs the edit and returns the ECheeperError text, or an empty string if nothing was thrown;
// other exceptions propagate to the test.
std::string refusal(const std::function<void()>& edit) {
  try {
    edit();
  } catch (const ECheeperError& e) {
    return e.what();
  }
  return {};
}

// Collects each day-plan item's time and signal volume in list order, so whole plans can be
// compared in one check.
std::vector<std::pair<int, int>> itemsOf(const TCheeperDayPlan& plan) {
  std::vector<std::pair<int, int>> items;
  for (int i = 0; i < plan.Count(); ++i) items.emplace_back(plan.DayItem(i)->Time(), plan.DayItem(i)->SignalVolume());
  return items;
}

// A new device of every kind has volume 100, pulse time 8, one day plan with one item at time 0
// and volume 100, and one week-plan item on day 0 linked to that plan. Kinds with plan lists add
// plan names, a year-plan item and twelve holidays with no day plan. Kinds with sounds start with
// a Green sound numbered 1 and a Red sound numbered 2.
TEST(CheeperDeviceTest, ANewProjectOfEachKindHasThePlainDefaults) {
  for (TCheeperKind kind : kCheeperKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto device = NewCheeperDevice(kind);
    EXPECT_TRUE(device->SeasonTimeOff);
    EXPECT_TRUE(device->VolumeStabilisation);
    EXPECT_FALSE(device->FactoryRestored);
    EXPECT_EQ(device->GeneralVolume(), 100);
    EXPECT_EQ(device->QuickPulseTime(), 8);
    ASSERT_EQ(device->DayPlans().Count(), 1);
    const TCheeperDayPlan& day = *device->DayPlans().First();
    EXPECT_EQ(day.Name(), "Новый суточный план");
    EXPECT_EQ(itemsOf(day), (std::vector<std::pair<int, int>>{{0, 100}}));
    ASSERT_EQ(device->WeekPlans().Count(), 1);
    const TCheeperWeekPlan& week = *device->WeekPlan();
    ASSERT_EQ(week.Count(), 1);
    EXPECT_EQ(week.WeekItem(0)->Day(), 0);
    // The week item points at the very day-plan object held in the list, not at a copy.
    EXPECT_EQ(week.WeekItem(0)->DayPlan(), &day);
    if (HasPlanLists(kind)) {
      EXPECT_EQ(week.Name(), "Новый недельный план");
      ASSERT_EQ(device->YearPlan().Count(), 1);
      EXPECT_EQ(device->YearPlan().YearItem(0)->Day(), 0);
      EXPECT_EQ(device->YearPlan().YearItem(0)->WeekPlan(), &week);
      ASSERT_EQ(device->Holidays().Count(), 12);
      EXPECT_EQ(device->Holidays().Holiday(0)->Name, "Новый год");
      EXPECT_EQ(device->Holidays().Holiday(11)->Name, "День народного единства");
      EXPECT_EQ(device->Holidays().Holiday(11)->Day(), dayIndexOf(4, 11));
      EXPECT_EQ(device->Holidays().CountWithDayPlan(), 0);
    } else {
      EXPECT_EQ(week.Name(), "");
      EXPECT_EQ(device->YearPlan().Count(), 0);
      EXPECT_EQ(device->Holidays().Count(), 0);
    }
    if (HasSounds(kind)) {
      ASSERT_EQ(device->Sounds().Count(), 2);
      EXPECT_EQ(device->Sounds().Items(0)->Kind, TSoundKind::Green);
      EXPECT_EQ(device->Sounds().Items(0)->Number, 1);
      EXPECT_EQ(device->Sounds().Items(1)->Kind, TSoundKind::Red);
      EXPECT_EQ(device->Sounds().Items(1)->Number, 2);
    } else {
      EXPECT_EQ(device->Sounds().Count(), 0);
    }
  }
}

// Full defaults reset the general settings, set FactoryRestored, and replace the plans with a
// workday plan and a weekend plan. Holidays the user added are kept but relinked to the new
// weekend plan.
TEST(CheeperDeviceTest, FullDefaultsGiveWorkdaysAndWeekendAndKeepTheHolidaysOnTheWeekendPlan) {
  const auto device = NewCheeperDevice(TCheeperKind::SoundInformer);
  device->SetGeneralVolume(40);
  device->SetQuickPulseTime(3);
  device->VolumeStabilisation = false;
  device->Holidays().Clear();
  // This holiday is linked to the old first day plan; after the reset it must point at the weekend
  // plan instead.
  device->Holidays().AppendHoliday(40, "Свой", device->DayPlans().First());
  ApplyCheeperDefaults(*device, TCheeperDefaults::Full);
  EXPECT_TRUE(device->FactoryRestored);
  EXPECT_TRUE(device->VolumeStabilisation);
  EXPECT_EQ(device->GeneralVolume(), 100);
  EXPECT_EQ(device->QuickPulseTime(), 8);
  ASSERT_EQ(device->DayPlans().Count(), 2);
  const TCheeperDayPlan& work = *device->DayPlans().Items(0);
  const TCheeperDayPlan& weekend = *device->DayPlans().Items(1);
  EXPECT_EQ(work.Name(), "Рабочие дни");
  EXPECT_EQ(itemsOf(work), (std::vector<std::pair<int, int>>{{360, 20}, {480, 100}, {1140, 30}, {1380, 0}}));
  EXPECT_EQ(weekend.Name(), "Выходные дни");
  EXPECT_EQ(itemsOf(weekend), (std::vector<std::pair<int, int>>{{420, 20}, {540, 80}, {1080, 20}, {1290, 0}}));
  EXPECT_EQ(weekend.DayItem(1)->RedVolume(), 80);
  EXPECT_EQ(weekend.DayItem(1)->SpeechVolume(), 80);
  EXPECT_EQ(weekend.DayItem(1)->Brightness(), 100);
  const TCheeperWeekPlan& week = *device->WeekPlan();
  ASSERT_EQ(week.Count(), 2);
  // The second week item starts on day 5 and uses the weekend plan.
  EXPECT_EQ(week.WeekItem(1)->Day(), 5);
  EXPECT_EQ(week.WeekItem(1)->DayPlan(), &weekend);
  ASSERT_EQ(device->Holidays().Count(), 1);
  EXPECT_EQ(device->Holidays().Holiday(0)->Name, "Свой");
  EXPECT_EQ(device->Holidays().Holiday(0)->DayPlan(), &weekend);
  ASSERT_EQ(device->YearPlan().Count(), 1);
  EXPECT_EQ(device->YearPlan().YearItem(0)->WeekPlan(), &week);
}

TEST(CheeperDeviceTest, TheImageSizeFollowsTheLayoutOfEachKind) {
  // Kind 1 at its defaults: header 14, day plan 1 + 3 + 1, week 1 + 2 + 1.
  EXPECT_EQ(CheeperImageSize(*NewCheeperDevice(TCheeperKind::AudibleSignal)), 23);
  // PedestrianSound has a header one byte longer than AudibleSignal, and its single day item costs
  // one byte more.
  EXPECT_EQ(CheeperImageSize(*NewCheeperDevice(TCheeperKind::PedestrianSound)), 15 + 6 + 4);
  // Kind 8: 20 + 5 + 4, year plan 1 + 3 + 1, holidays without day plan 2.
  EXPECT_EQ(CheeperImageSize(*NewCheeperDevice(TCheeperKind::AudibleSignalM)), 20 + 5 + 4 + 5 + 2);

  const auto informer = NewCheeperDevice(TCheeperKind::SoundInformer);
  // Linking holiday 0 to a day plan makes its entry 1 + 3 + 1 bytes instead of 2.
  informer->Holidays().Holiday(0)->SetLink(informer->DayPlans().First());
  // Names count in their single-byte form: "звук.wav" is 8 bytes.
  informer->Sounds().Items(0)->LoadFromBytes({1, 2, 3}, "звук.wav");
  // The Red program gets two items, and the Green program has none, which adds 3 + 8 more bytes
  // for Red than for Green.
  TVN5Prog& red = informer->Programs().Add(std::make_unique<TVN5Prog>(TSoundSignal::Red));
  red.AddItem();
  red.AddItem();
  informer->Programs().Add(std::make_unique<TVN5Prog>(TSoundSignal::Green));
  // 28, day plan 1 + 5 + 1, week 4, year 5, holidays 1 + 3 + 1, sounds
  // 1 + 19 + 8 + 1, red 1 + 3 + 8 + 1, green 1 + 3 + 1.
  EXPECT_EQ(CheeperImageSize(*informer), 28 + 7 + 4 + 5 + 5 + 29 + 13 + 5);
}

TEST(CheeperDeviceTest, EveryAdditionThatGrowsTheImageStopsAt512Bytes) {
  const auto device = NewCheeperDevice(TCheeperKind::AudibleSignal);
  std::string text;
  // Day plans are added until the first refusal. After that, the image is within 512 bytes but a
  // further 7-byte plan would not fit.
  while ((text = refusal([&] { device->AddDayPlan(); })).empty()) {
  }
  EXPECT_EQ(text, kCapacityText);
  EXPECT_LE(CheeperImageSize(*device), 512);
  EXPECT_GT(CheeperImageSize(*device) + 7, 512);
  const int plans = device->DayPlans().Count();
  // A new day item costs 5 bytes, so it is refused exactly when 5 more bytes would pass 512.
  EXPECT_EQ(refusal([&] { device->AddDayPlanItem(*device->DayPlans().First(), 0); }),
            CheeperImageSize(*device) + 5 > 512 ? kCapacityText : "");

  // The editors of the newer kinds are held to the same rule.
  const auto informer = NewCheeperDevice(TCheeperKind::AudibleSignalM);
  // Year-plan items with index -1 are added until the first refusal, after which a 3-byte item no
  // longer fits.
  while ((text = refusal([&] { informer->AddYearPlanItem(-1); })).empty()) {
  }
  EXPECT_EQ(text, kCapacityText);
  EXPECT_GT(CheeperImageSize(*informer) + 3, 512);
  // Linking a holiday to a day plan grows its entry, so it is refused, and the holiday keeps no
  // day plan.
  EXPECT_EQ(refusal([&] { informer->SetHolidayDayPlan(*informer->Holidays().Holiday(0), informer->DayPlans().First()); }),
            kCapacityText);
  EXPECT_EQ(informer->Holidays().Holiday(0)->DayPlan(), nullptr);
  EXPECT_EQ(refusal([&] { informer->AddWeekPlan(); }), kCapacityText);
  // The refused AddDayPlanItem left the day-plan count unchanged.
  EXPECT_EQ(plans, device->DayPlans().Count());
}

TEST(CheeperDeviceTest, SoundsAndProgramsAreHeldToTheCapacityToo) {
  const auto device = NewCheeperDevice(TCheeperKind::SoundInformer);
  TSound& sound = *device->Sounds().First();
  const int before = CheeperImageSize(*device);
  // The name length is chosen so that name(0) brings the image to exactly 512 bytes and name(1)
  // puts it one byte over.
  const auto name = [&](int extra) { return std::string(static_cast<std::size_t>(512 - 19 - before + extra), 'x'); };
  EXPECT_EQ(refusal([&] { device->LoadSound(sound, {1}, name(1)); }), kCapacityText);
  // A refused load leaves the sound with no data.
  EXPECT_FALSE(sound.HasData());
  EXPECT_EQ(refusal([&] { device->LoadSound(sound, {1}, name(0)); }), "");
  EXPECT_EQ(CheeperImageSize(*device), 512);
  // A shorter name in its place always fits.
  EXPECT_EQ(refusal([&] { device->LoadSound(sound, {1, 2}, "a"); }), "");

  std::string text;
  // Green programs are added until capacity runs out.
  while ((text = refusal([&] { device->AddProgram(TSoundSignal::Green); })).empty()) {
  }
  EXPECT_EQ(text, kCapacityText);
  // After the refusal, the first program is active and the last one in the list is not.
  EXPECT_TRUE(device->Programs().First()->Active);
  EXPECT_FALSE(device->Programs().Last()->Active);
}

TEST(CheeperDeviceTest, TheHolidayListStopsAt255EvenWithoutGrowingTheImage) {
  const auto device = NewCheeperDevice(TCheeperKind::AudibleSignalM);
  while (device->Holidays().Count() < 255) device->AddHoliday(device->Holidays().Count() - 1);
  // The count limit applies on its own, even where the image has room, and the 255 added holidays
  // keep unique dates.
  EXPECT_EQ(refusal([&] { device->AddHoliday(-1); }),
            "Нельзя добавить элемент, т.к. в списке не может быть больше 255 элементов.");
  EXPECT_TRUE(DatesUnique(device->Holidays()));
}

TEST(CheeperDeviceTest, ANewYearPlanItemTakesTheFocusedItemsWeekPlan) {
  const auto device = NewCheeperDevice(TCheeperKind::SoundInformer);
  TCheeperWeekPlan& second = device->AddWeekPlan();
  device->YearPlan().YearItem(0)->SetLink(&second);
  // The new item goes after item 0, on the next day, and takes item 0's week plan.
  TCheeperYearPlanItem& item = device->AddYearPlanItem(0);
  EXPECT_EQ(item.Day(), 1);
  EXPECT_EQ(item.WeekPlan(), &second);
  // A week plan used by the year plan cannot be deleted. The first week plan is now unused and can
  // be, while the first day plan is still linked and cannot.
  EXPECT_FALSE(device->CanDeleteWeekPlan(second));
  EXPECT_TRUE(device->CanDeleteWeekPlan(*device->WeekPlans().First()));
  EXPECT_FALSE(device->CanDeleteDayPlan(*device->DayPlans().First()));
}

TEST(CheeperDeviceTest, SoundNumbersFollowThePositionUnlessTaken) {
  const auto device = NewCheeperDevice(TCheeperKind::SoundInformer);
  TSound& third = device->AddSound();
  TSound& fourth = device->AddSound();
  EXPECT_EQ(third.Number, 3);
  EXPECT_EQ(fourth.Number, 4);
  EXPECT_EQ(third.Kind, TSoundKind::Speech);
  TVN5Prog& prog = device->AddProgram(TSoundSignal::Red);
  prog.Items(0)->Sound = &third;
  // Deleting a sound clears every program item that pointed at it.
  device->DeleteSound(third);
  EXPECT_EQ(prog.Items(0)->Sound, nullptr);
  // Position 3 again, but number 4 is taken: the smallest free one.
  EXPECT_EQ(device->AddSound().Number, 3);
  // The next sound is at position 5, and number 5 is free, so it keeps its position's number.
  EXPECT_EQ(device->AddSound().Number, 5);
  while (device->Sounds().Count() < 254) device->AddSound();
  // The sound list stops at 254 entries.
  EXPECT_EQ(refusal([&] { device->AddSound(); }),
            "Нельзя добавить элемент, т.к. в списке не может быть больше 254 элементов.");
}

TEST(CheeperDeviceTest, GeneralSettingsAreClamped) {
  TCheeperDevice device(TCheeperKind::AudibleSignalM);
  // Out-of-range values are clamped: volume to 100 and pulse time to 255, while an unknown sound
  // type throws std::out_of_range.
  device.SetGeneralVolume(150);
  EXPECT_EQ(device.GeneralVolume(), 100);
  device.SetQuickPulseTime(300);
  EXPECT_EQ(device.QuickPulseTime(), 255);
  EXPECT_THROW(device.SetSoundType(8), std::out_of_range);
  EXPECT_STREQ(soundTypeText(2), "Трель 10 мс/пауза 10 мс (\"быстрый сверчок\")");
}

TEST(CheeperDeviceTest, TheChecksBeforeBuildingNameTheFirstFailureAndItsPage) {
  const auto informer = NewCheeperDevice(TCheeperKind::SoundInformer);
  // A device that passes every check gives an empty optional.
  EXPECT_FALSE(CheckCheeperDevice(*informer));
  // One byte more than kDeviceMemory is enough to fail the sound memory check.
  informer->Sounds().First()->LoadFromBytes(std::vector<std::uint8_t>(TSoundList::kDeviceMemory + 1, 0), "big");
  std::optional<TCheeperCheckFailure> failure = CheckCheeperDevice(*informer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Text, "Размер выбранного набор файлов превышает максимальную память устройства");
  EXPECT_EQ(failure->Page, TCheeperCheckPage::Sounds);
  // Once a duplicate holiday is added, the reported failure moves to the holidays even though the
  // sounds still fail, so holidays are checked before sounds.
  informer->Holidays().AppendHoliday(0, "again", nullptr);
  failure = CheckCheeperDevice(*informer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Text, "Не допускается дублирование праздничных дат.");
  EXPECT_EQ(failure->Page, TCheeperCheckPage::Holidays);
  // The duplicate year date is reported ahead of both earlier failures, so the year plan is
  // checked first of the three.
  informer->YearPlan().AppendItem(0, informer->WeekPlan());
  failure = CheckCheeperDevice(*informer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Text, "В годовом плане не допускается дублирование дат.");
  EXPECT_EQ(failure->Page, TCheeperCheckPage::YearPlan);

  // The older kinds have no such lists.
  EXPECT_FALSE(CheckCheeperDevice(*NewCheeperDevice(TCheeperKind::AudibleSignal)));
}

}  // namespace
}  // namespace lir
