// Sound programs: their order, range texts and timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sounddevices/sounds/SoundPrograms.h"
#include "core/sounddevices/sounds/SoundTimeline.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"

namespace lir {
namespace {

using P = TTimelinePart;

// Five programs are added out of order. Normalise is expected to sort them by signal, Green before
// Red, then by start, and to set each program's upper bound to the start of the next program of
// the same signal. The last program of a signal gets 0, which RangeText shows as the open range "c
// N c.", while a start of 0 shows as "до N c.".
TEST(SoundProgramsTest, NormaliseOrdersBySignalAndStartAndSetsTheUpperBounds) {
  TVN5ProgList programs;
  for (auto [signal, start] : std::vector<std::pair<TSoundSignal, int>>{{TSoundSignal::Green, 20},
                                                                        {TSoundSignal::Red, 15},
                                                                        {TSoundSignal::Green, 0},
                                                                        {TSoundSignal::Red, 0},
                                                                        {TSoundSignal::Green, 10}}) {
    programs.Add(std::make_unique<TVN5Prog>(signal, start));
  }
  programs.Normalise();
  std::vector<std::tuple<TSoundSignal, int, int, std::string>> seen;
  for (int i = 0; i < programs.Count(); ++i) {
    const TVN5Prog& prog = *programs.Items(i);
    seen.emplace_back(prog.Signal, prog.Start, prog.UpperBound, prog.RangeText());
  }
  using G = std::tuple<TSoundSignal, int, int, std::string>;
  EXPECT_EQ(seen, (std::vector<G>{{TSoundSignal::Green, 0, 10, "до 10 c."},
                                  {TSoundSignal::Green, 10, 20, "c 10 до 20 c."},
                                  {TSoundSignal::Green, 20, 0, "c 20 c."},
                                  {TSoundSignal::Red, 0, 15, "до 15 c."},
                                  {TSoundSignal::Red, 15, 0, "c 15 c."}}));
  EXPECT_EQ(programs.CountOf(TSoundSignal::Green), 3);
  // RemoveSignal drops all three Green programs, leaving only the two Red ones.
  programs.RemoveSignal(TSoundSignal::Green);
  EXPECT_EQ(programs.Count(), 2);
}

// Items added in any order come out in the order they happen in the phase. FromStart items come
// first by rising time, then FromEnd items by falling time, so 20 s before the end precedes 5 s
// before the end.
TEST(SoundProgramsTest, ItemsFollowTheCourseOfThePhase) {
  TVN5ProgList programs;
  TVN5Prog& prog = programs.Add(std::make_unique<TVN5Prog>());
  prog.AddItem(TCountType::FromEnd, 5);
  prog.AddItem(TCountType::FromStart, 10);
  prog.AddItem(TCountType::FromStart, 0);
  prog.AddItem(TCountType::FromEnd, 20);
  // Normalise is called on the list, yet the items inside its program are reordered too.
  programs.Normalise();
  std::vector<std::pair<TCountType, int>> order;
  for (int i = 0; i < prog.Count(); ++i) order.emplace_back(prog.Items(i)->CountType, prog.Items(i)->Time);
  EXPECT_EQ(order, (std::vector<std::pair<TCountType, int>>{{TCountType::FromStart, 0},
                                                            {TCountType::FromStart, 10},
                                                            {TCountType::FromEnd, 20},
                                                            {TCountType::FromEnd, 5}}));
}

// With the upper bound equal to the start, the text is "до 12 c." rather than a range from 12 to
// 12.
TEST(SoundProgramsTest, TheRangeTextOfAStartEqualToItsBound) {
  TVN5Prog prog(TSoundSignal::Green, 12);
  prog.UpperBound = 12;
  EXPECT_EQ(prog.RangeText(), "до 12 c.");
  EXPECT_STREQ(countTypeText(TCountType::FromEnd), "c конца фазы");
}

// SetActive is expected to leave one active program per signal. Activating b clears a, both being
// Green, while the Red program keeps its flag.
TEST(SoundProgramsTest, ActiveProgramsAndForgottenSounds) {
  TSound sound;
  TVN5ProgList programs;
  TVN5Prog& a = programs.Add(std::make_unique<TVN5Prog>(TSoundSignal::Green));
  TVN5Prog& b = programs.Add(std::make_unique<TVN5Prog>(TSoundSignal::Green));
  TVN5Prog& red = programs.Add(std::make_unique<TVN5Prog>(TSoundSignal::Red));
  red.Active = true;
  programs.SetActive(&a);
  programs.SetActive(&b);
  EXPECT_FALSE(a.Active);
  EXPECT_TRUE(b.Active);
  EXPECT_TRUE(red.Active);
  a.AddItem(TCountType::FromStart, 0, &sound);
  red.AddItem(TCountType::FromStart, 0, &sound);
  // TotalItemCount sums over all programs: one item in a, none in b and one in red.
  EXPECT_EQ(programs.TotalItemCount(), 2);
  // ForgetSound clears the pointer in every item that refers to the sound, across programs of both
  // signals.
  programs.ForgetSound(&sound);
  EXPECT_EQ(a.Items(0)->Sound, nullptr);
  EXPECT_EQ(red.Items(0)->Sound, nullptr);
}

struct SoundTimelineTest : ::testing::Test {
  TSound twoSeconds;
  TSound sevenSeconds;
  void SetUp() override {
    // 22050 samples per second, mono, 16 bit.
    twoSeconds.LoadFromBytes(test::monoWav(44100), "два");
    sevenSeconds.LoadFromBytes(test::monoWav(7 * 22050), "семь");
    // At 22050 samples per second, 44100 samples give 2000 ms and 7 * 22050 give 7000 ms. The
    // ASSERTs stop every test of the fixture if those lengths do not hold.
    ASSERT_EQ(twoSeconds.DurationMs(), 2000);
    ASSERT_EQ(sevenSeconds.DurationMs(), 7000);
  }
};

// The timeline length is the upper bound in ms, capped at 60 s, with a bound of 0 taken as 60 s.
// The FromEnd item at 5 s starts 5000 ms before that length, but never before 0.
TEST_F(SoundTimelineTest, TheLengthIsTheUpperBoundUpToSixtySeconds) {
  TVN5Prog prog;
  prog.AddItem(TCountType::FromEnd, 5);
  const struct {
    int bound;
    std::int64_t length;
    std::int64_t start;
  } cases[] = {{30, 30000, 25000}, {0, 60000, 55000}, {1, 1000, 0}, {60, 60000, 55000}, {61, 60000, 55000}};
  for (const auto& c : cases) {
    prog.UpperBound = c.bound;
    EXPECT_EQ(TimelineLengthMs(prog), c.length) << c.bound;
    EXPECT_EQ(TimelineStartMs(prog, 0), c.start) << c.bound;
  }
}

// Each item gets one row, and its window runs from its own start to the next item's start, or to
// the end for the last item. Its sound repeats through the window, the last repetition is cut at
// the window's end, and the part that did not play is shown as Overflow.
TEST_F(SoundTimelineTest, SoundsRepeatToTheirWindowAndTheCutPartIsShown) {
  TVN5Prog prog;
  prog.UpperBound = 30;
  prog.AddItem(TCountType::FromStart, 3, &twoSeconds);     // window 3..8
  prog.AddItem(TCountType::FromStart, 8, &sevenSeconds);   // window 8..25
  prog.AddItem(TCountType::FromEnd, 5, nullptr);           // 25..30, no sound
  const std::vector<TTimelineRow> rows = ProgramTimeline(prog);
  ASSERT_EQ(rows.size(), 3u);
  // The 2 s sound in 3..8 plays at 3-5 and 5-7, and only 1 s of it at 7-8. The 1 s that was cut
  // shows as Overflow from 8000 to 9000.
  EXPECT_EQ(rows[0], (TTimelineRow{{0, 3000, P::Silence, ""},
                                   {3000, 5000, P::Sound, "два"},
                                   {5000, 7000, P::Sound, "два"},
                                   {7000, 8000, P::Sound, "два"},
                                   {8000, 9000, P::Overflow, ""},
                                   {9000, 30000, P::Silence, ""}}));
  // The 7 s sound in 8..25 plays at 8-15, 15-22 and 22-25. The 4 s that was cut from the last
  // repetition shows as Overflow at 25000..29000.
  EXPECT_EQ(rows[1], (TTimelineRow{{0, 8000, P::Silence, ""},
                                   {8000, 15000, P::Sound, "семь"},
                                   {15000, 22000, P::Sound, "семь"},
                                   {22000, 25000, P::Sound, "семь"},
                                   {25000, 29000, P::Overflow, ""},
                                   {29000, 30000, P::Silence, ""}}));
  // An item without a sound shows its window as Idle rather than Sound.
  EXPECT_EQ(rows[2], (TTimelineRow{{0, 25000, P::Silence, ""}, {25000, 30000, P::Idle, ""}}));
}

// The 10 s window holds exactly five 2 s repetitions, so no Overflow segment follows. The 7 s
// sound in 7..10 is cut after 3 s at the timeline's end, and its remainder, which would lie past
// the end, is not shown.
TEST_F(SoundTimelineTest, TheOverflowStopsAtTheEndAndASoundThatFitsLeavesNoYellow) {
  TVN5Prog prog;
  prog.UpperBound = 10;
  prog.AddItem(TCountType::FromStart, 0, &twoSeconds);   // window 0..10: five whole repetitions
  TVN5Prog late;
  late.UpperBound = 10;
  late.AddItem(TCountType::FromEnd, 3, &sevenSeconds);   // 7..10, cut at T
  const std::vector<TTimelineRow> whole = ProgramTimeline(prog);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].size(), 5u);
  EXPECT_EQ(whole[0].back(), (TTimelineSegment{8000, 10000, P::Sound, "два"}));
  EXPECT_EQ(ProgramTimeline(late)[0],
            (TTimelineRow{{0, 7000, P::Silence, ""}, {7000, 10000, P::Sound, "семь"}}));
}

}  // namespace
}  // namespace lir
