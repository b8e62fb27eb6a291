// The cell and menu texts of the audible-signal pages.
#include <gtest/gtest.h>

#include "core/sounddevices/CheeperDefaults.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/CheeperTexts.h"

namespace lir {
namespace {

// Checks the text helpers behind the audible-signal page cells and menus: times, dates, percents
// and durations, and plan and sound labels that join a name with a 1-based number.
TEST(CheeperTextsTest, TimesDatesValuesAndDurations) {
  // Minutes since midnight: 7 * 60 + 5 = 425 prints as 07:05, and 1439 is the last minute.
  EXPECT_EQ(cheeperTimeText(7 * 60 + 5), "07:05");
  EXPECT_EQ(cheeperTimeText(1439), "23:59");
  EXPECT_EQ(cheeperDateText(0), "01.01");
  // Day indexes run over a leap year, 0 to 365, so 59 is 29 February and 365 is 31 December.
  EXPECT_EQ(cheeperDateText(59), "29.02");
  EXPECT_EQ(cheeperDateText(365), "31.12");
  EXPECT_EQ(cheeperPercentText(80), "80 %");
  // Zero and negative durations both print as infinity.
  EXPECT_EQ(durationText(0), "∞");
  EXPECT_EQ(durationText(-5), "∞");
  // Milliseconds print as m:ss.mmm: 1500 gives 0:01.500, and 61007 gives 1:01.007.
  EXPECT_EQ(durationText(1500), "0:01.500");
  EXPECT_EQ(durationText(61 * 1000 + 7), "1:01.007");
}

TEST(CheeperTextsTest, PlansAndSoundsByNameAndNumber) {
  const auto device = NewCheeperDevice(TCheeperKind::SoundInformer);
  ApplyCheeperDefaults(*device, TCheeperDefaults::Full);
  EXPECT_EQ(dayPlanRowText(*device, device->DayPlans().Items(1)), "Выходные дни (#2)");
  EXPECT_EQ(dayPlanRowText(*device, nullptr), "[нет]");
  EXPECT_EQ(weekPlanRowText(*device, device->WeekPlan()), "Новый недельный план (#1)");
  EXPECT_EQ(planMenuText("Рабочие дни", 1), "Рабочие дни [#1]");
  EXPECT_EQ(soundChoiceText(*device, nullptr), "[Нет]");
  // A sound with no name uses a numbered file label; once Name is set, that name replaces it.
  EXPECT_EQ(soundChoiceText(*device, device->Sounds().Items(1)), "Сигнал ориентации (красный сигнал) - Звуковой файл 2");
  device->Sounds().Items(0)->Name = "a.wav";
  EXPECT_EQ(soundChoiceText(*device, device->Sounds().Items(0)), "Сигнал перехода (зеленый сигнал) - a.wav");
}

}  // namespace
}  // namespace lir
