// An audible-signal device as the facts lirconf dump prints and diff compares.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/sounddevices/CheeperFacts.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"

namespace lir {
namespace {

// Turns an audible-signal device into text lines through `cheeperFacts` and `factLine`, and checks
// them by membership rather than by position. One test samples lines from a filled sound informer:
// settings, plans, holidays, sounds and programs, plus a sound-type line that this kind does not
// print. The other changes one day-plan item on one of two equal devices and expects
// `factDifferences` to report just that line as old -> new.
std::vector<std::string> linesOf(const TCheeperDevice& device) {
  std::vector<std::string> lines;
  for (const TProjectFact& fact : cheeperFacts(device)) lines.push_back(factLine(fact));
  return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CheeperFactsTest, EverySettingPlanSoundAndProgramIsALine) {
  const auto device = test::filledDevice(TCheeperKind::SoundInformer);
  const std::vector<std::string> lines = linesOf(*device);
  // "item 2" is DayItem(1), whose volumes 55, 44 and 33 `filledDevice` sets. The first sound's 40
  // samples at 22050 Hz last about 1.8 ms and print as 0:00.001.
  for (const char* line : {
           "device: kind = ВЕН-5",
           "device: general volume = 77 %",
           "device: volume stabilisation = нет",
           "day plan 1: name = Рабочие дни",
           "day plan 1: item 2 = 08:00, signal 55 %, red 44 %, speech 33 %",
           "week plan 1: Сб = Выходные дни (#2)",
           "week plan 2: name = Лето",
           "year plan: 02.01 = Лето (#2)",
           "holiday 1: day plan = Выходные дни (#2)",
           "sound 1: kind = Сигнал перехода (зеленый сигнал)",
           "sound 1: sound = WAV PCM Mono: 16bit, 22050 KHz, 0:00.001",
           "sound 3: sound = Файл имеет неверный формат. Требуемый формат файла: WAV PCM",
           "program 2: signal = красный",
           "program 2: item 1 = от начала фазы 3 s, Речевое сообщение - речь.wav",
       }) {
    EXPECT_TRUE(has(lines, line)) << line;
  }
  EXPECT_FALSE(has(lines, "device: sound type = Непрерывный писк"));
}

TEST(CheeperFactsTest, TwoDevicesDifferInTheirChangedLinesOnly) {
  const auto a = test::filledDevice(TCheeperKind::AudibleSignalM);
  const auto b = test::filledDevice(TCheeperKind::AudibleSignalM);
  // Item index 0 prints as "item 1", so fact numbering starts at 1.
  b->DayPlans().First()->DayItem(0)->SetSignalVolume(10);
  EXPECT_EQ(factDifferences(cheeperFacts(*a), cheeperFacts(*b)),
            (std::vector<std::string>{"~ day plan 1: item 1: 06:00, signal 20 % -> 06:00, signal 10 %"}));
  EXPECT_TRUE(has(linesOf(*a), "device: sound type = Евростук"));
}

}  // namespace
}  // namespace lir
