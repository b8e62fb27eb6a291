/*
 * Exercises the phase-transition calculation. A trend's closing times (green blinking, yellow,
 * advance red) or opening times (red with yellow, advance green) become moments, counted in
 * seconds before the end of a phase. Each step between those moments gets a signal, and the
 * longest time gives the length of the transition. Most tests use the fixture, whose project gets
 * a further work phase in SetUp and one new group per addTrend call. CalcTProm is also checked
 * directly on bare groups. Moment lists come out ascending, and step -1 stands for the steady part
 * before the first moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/model/Project.h"
#include "core/model/cycles/TransitionCalc.h"
#include "core/model/cycles/TrendSignal.h"
#include "core/model/groups/Trends.h"
#include "core/model/phases/Phases.h"

namespace lir {
namespace {

// Lets a phase's moment list be compared with a std::vector literal in EXPECT_EQ.
std::vector<int32_t> values(const TIntList& list) { return list.Values(); }

// A project with work phases Ф1, Ф2 (and more when asked) and one group per test.
struct TransitionCalcTest : ::testing::Test {
  TProject project;
  TPhaseList& work = project.Phases().WorkPhases();

  // Adds the phase that phase(1) refers to; tests that need Ф3 call AddPhase once more.
  void SetUp() override { work.AddPhase(); }
  TPhase& phase(int index) { return *work.Item(index); }
  TTrend& addTrend(TGroupClass cls, int kind = -1) {
    TTrendGroup& group = *project.AddGroupOfClass(cls, false);
    // With no kind the group's first trend is used; a tram passes a direction kind because its
    // group holds several trends.
    return kind < 0 ? *group.Trends().First() : *group.TrendOfKind(kind);
  }
};

TEST_F(TransitionCalcTest, VehicleClosingWithBlinkingAndYellowGivesTwoMoments) {
  TTrend& t = addTrend(TGroupClass::Transport);
  phase(0).SetState(t, psGreen);
  t.SetTime(ssGreenBlinking, 6);
  t.SetTime(ssYellow, 3);
  // Ф1 → Ф2 closes: moments 3 and 6; Ф2 → Ф1 opens without opening times.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{3, 6}));
  EXPECT_TRUE(phase(1).TPromTimes().Values().empty());
  // The transition lasts as long as the longest time set on a closing trend, 6 s here.
  EXPECT_EQ(phase(0).TransitionLength(), 6);
  EXPECT_EQ(TrendSignal(phase(0), t, -1), ssExtraGreen);
  EXPECT_EQ(TrendSignal(phase(0), t, 0), ssGreenBlinking);  // from 6 s before the end, 3 s
  EXPECT_EQ(TrendSignal(phase(0), t, 1), ssYellow);         // the last 3 s
  // The 6 s transition is cut at moment 3 into two steps of 3 s each (6→3 and 3→0).
  EXPECT_EQ(work.StepDuration(1, true), 3);
  EXPECT_EQ(work.StepDuration(2, true), 3);
  // The trend is not green in Ф2, so the steady part there is extra red.
  EXPECT_EQ(TrendSignal(phase(1), t, -1), ssExtraRed);
}

TEST_F(TransitionCalcTest, EqualBlinkingAndYellowTimesGiveOneYellowStep) {
  TTrend& t = addTrend(TGroupClass::Transport);
  phase(0).SetState(t, psGreen);
  t.SetTime(ssGreenBlinking, 3);
  t.SetTime(ssYellow, 3);
  // Blinking and yellow both end at 3 s, so only one moment remains, and that step shows yellow
  // rather than blinking.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{3}));
  EXPECT_EQ(TrendSignal(phase(0), t, 0), ssYellow);
}

TEST_F(TransitionCalcTest, PedestrianBlinksForTheWholeTransition) {
  TTrend& t = addTrend(TGroupClass::Walkman);
  phase(0).SetState(t, psGreen);
  t.SetTime(ssGreenBlinking, 4);
  // A pedestrian has no yellow, so its single 4 s moment is blinking from the start of the
  // transition to the end.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{4}));
  EXPECT_EQ(TrendSignal(phase(0), t, 0), ssGreenBlinking);
  // The free TransitionLength over two phases gives the same 4 s as the phase's own moments.
  EXPECT_EQ(TransitionLength(phase(0), phase(1)), 4);
}

TEST_F(TransitionCalcTest, OpeningStepsOfAVehicle) {
  TTrend& t = addTrend(TGroupClass::Transport);
  phase(1).SetState(t, psGreen);
  t.SetTime(ssRedYellow, 5);
  t.SetTime(ssAdvanceGreen, 2);
  // Ф1 → Ф2 opens: red with yellow from 5 s before the end, advance green the last 2 s.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(TrendSignal(phase(0), t, 0), ssRedYellow);
  EXPECT_EQ(TrendSignal(phase(0), t, 1), ssAdvanceGreen);
  // The length is the larger opening time, 5 s, not the sum of both times.
  EXPECT_EQ(TransitionLength(phase(0), phase(1)), 5);
}

TEST_F(TransitionCalcTest, OpeningIntoGreenBlinkingBlinksInsteadOfAdvanceGreen) {
  TTrend& t = addTrend(TGroupClass::Walkman);
  phase(1).SetState(t, psGreenBlinking);
  t.SetTime(ssAdvanceGreen, 3);
  // The moment list is the same for either target state; only the signal of the step depends on
  // it.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{3}));
  EXPECT_EQ(TrendSignal(phase(0), t, 0), ssGreenBlinking);
  // Into plain green the same trend shows advance green.
  phase(1).SetState(t, psGreen);
  EXPECT_EQ(TrendSignal(phase(0), t, 0), ssAdvanceGreen);
  // A pedestrian has no red with yellow: its opening time is the advance green one.
  EXPECT_EQ(TransitionLength(phase(0), phase(1)), 3);
}

TEST_F(TransitionCalcTest, ChangedTimesAreRecomputedAtOnce) {
  TTrend& t = addTrend(TGroupClass::Transport);
  phase(0).SetState(t, psGreen);
  t.SetTime(ssYellow, 3);
  // A vehicle with only a yellow time closes with one moment at 3.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{3}));
  t.SetTime(ssAdvanceRed, 1);
  // Setting advance red adds its moment at once, with no separate recalculation call.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{1, 3}));
  phase(1).SetState(t, psGreen);  // no longer closes
  // Green on both sides means the trend does not close, so Ф1 keeps no moments at all.
  EXPECT_TRUE(phase(0).TPromTimes().Values().empty());
}

// Time -1, or the same state on both sides, gives each phase state its steady signal; steady[] is
// ordered like TPhaseState.
TEST(CalcTPromTest, SteadySignalsOfEveryPhaseState) {
  TTransport group;
  const TTrend& t = *group.Trends().First();
  const int steady[kPhaseStateCount] = {ssExtraGreen, ssGreenBlinking, ssExtraRed, ssYellow, ssYellowFlashing, ssOff};
  for (int s = 0; s < kPhaseStateCount; ++s) {
    const auto state = static_cast<TPhaseState>(s);
    EXPECT_EQ(CalcTProm(t, -1, state, psRed), steady[s]) << s;
    EXPECT_EQ(CalcTProm(t, 5, state, state), steady[s]) << s;
  }
}

TEST(CalcTPromTest, MomentsOfAClosingAndAnOpeningTrend) {
  TTransport group;
  TTrend& t = *group.Trends().First();
  t.SetTime(ssGreenBlinking, 9);
  t.SetTime(ssYellow, 5);
  t.SetTime(ssAdvanceRed, 2);
  t.SetTime(ssRedYellow, 4);
  t.SetTime(ssAdvanceGreen, 1);
  struct Case {
    int time;
    TPhaseState from, to;
    int signal;
  };
  // A time t gets the signal whose set time is the smallest one not below t. So 9 and 6 give
  // blinking (9), 5 and 3 give yellow (5), and 2 and 1 give advance red (2). Time 10 lies beyond
  // every set time and 0 is the end itself, so both keep extra green. Opening works the same way:
  // 4 and 2 give red with yellow, 1 gives advance green, and 5 keeps extra red.
  const Case cases[] = {
      {9, psGreen, psRed, ssGreenBlinking}, {6, psGreen, psRed, ssGreenBlinking}, {5, psGreen, psRed, ssYellow},
      {3, psGreen, psRed, ssYellow},        {2, psGreen, psRed, ssAdvanceRed},    {1, psGreen, psRed, ssAdvanceRed},
      {10, psGreen, psRed, ssExtraGreen},   {0, psGreen, psRed, ssExtraGreen},    {4, psRed, psGreen, ssRedYellow},
      {2, psRed, psGreen, ssRedYellow},     {1, psRed, psGreen, ssAdvanceGreen},  {5, psRed, psGreen, ssExtraRed},
      {1, psRed, psGreenBlinking, ssGreenBlinking},
      // Both closed or both open: no transition signals.
      {3, psRed, psYellow, ssExtraRed},     {3, psGreen, psGreenBlinking, ssExtraGreen},
      {3, psYellowFlashing, psRed, ssYellowFlashing},
  };
  for (const Case& c : cases) EXPECT_EQ(CalcTProm(t, c.time, c.from, c.to), c.signal) << c.time << " " << +c.from;
}

TEST(CalcTPromTest, TramStopTrendHasNoRuleOfItsOwn) {
  TTram group;
  // The stop trend's signal depends on the directions (see the next test), so asking CalcTProm for
  // it alone throws.
  EXPECT_THROW(CalcTProm(*group.TrendOfKind(kTramStopKind), 1, psGreen, psRed), ETransitionError);
  // Called again to check the text carried by the exception.
  try {
    CalcTProm(*group.TrendOfKind(kTramStopKind), 1, psGreen, psRed);
  } catch (const ETransitionError& e) {
    EXPECT_STREQ(e.what(), "TTram.CalcTProm is deprecated. Call special function.");
  }
}

TEST_F(TransitionCalcTest, TramStopShowsWhileAllDirectionsAreRed) {
  TTrend& left = addTrend(TGroupClass::Tram, 4);
  TTrend& stop = *left.Group().TrendOfKind(kTramStopKind);
  left.SetTime(ssAdvanceGreen, 3);
  left.SetTime(ssAdvanceRed, 2);
  // The left direction is red in both phases, so the stop shows extra green throughout.
  EXPECT_EQ(TrendSignal(phase(0), stop, -1), ssExtraGreen);
  // Ф2 lets the left direction go: advance green from 3 s before the end.
  phase(1).SetState(left, psGreen);
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{3}));
  EXPECT_EQ(TrendSignal(phase(0), stop, -1), ssExtraGreen);
  // Only during the last 3 s, while the left direction shows advance green, does the stop turn
  // extra red.
  EXPECT_EQ(TrendSignal(phase(0), stop, 0), ssExtraRed);
  // The left direction is green all through Ф2, so there the stop stays extra red.
  EXPECT_EQ(TrendSignal(phase(1), stop, -1), ssExtraRed);
  // Ф2 → Ф1 closes the left direction with advance red: the stop lights with it.
  EXPECT_EQ(values(phase(1).TPromTimes()), (std::vector<int32_t>{2}));
  EXPECT_EQ(TrendSignal(phase(1), left, 0), ssAdvanceRed);
  // During the 2 s of advance red the stop lights again together with it.
  EXPECT_EQ(TrendSignal(phase(1), stop, 0), ssExtraGreen);
}

TEST_F(TransitionCalcTest, UniversalTimesForJumpsOnly) {
  work.AddPhase();
  TTrend& t = addTrend(TGroupClass::Transport);
  phase(0).SetState(t, psGreen);
  t.SetTime(ssGreenBlinking, 4);
  t.SetUnivTime(ssGreenBlinking, 7);
  t.SetTime(ssRedYellow, 2);
  t.SetUnivTime(ssRedYellow, 5);
  struct Case {
    int from, to, plain, universal;
  };
  // Ф1 green only; Ф1→Ф2 and Ф3→Ф1 are neighbours, Ф1→Ф3 and Ф2→Ф1 jumps.
  const Case cases[] = {{0, 1, 4, 4}, {0, 2, 4, 7}, {2, 0, 2, 2}, {1, 0, 2, 5}, {1, 2, 0, 0}};
  // In Ф1→Ф3 the jump with poCalcTProm on uses the universal blinking 7 in place of 4. In Ф2→Ф1 it
  // uses the universal red with yellow 5 in place of 2. Neighbouring pairs keep their plain times
  // either way. Ф2→Ф3 leaves the trend red on both sides, so its length is 0.
  for (const Case& c : cases) {
    // The option is set before each query, so both readings come from the same phases.
    project.SetOption(poCalcTProm, false);
    EXPECT_EQ(TransitionLength(phase(c.from), phase(c.to)), c.plain) << c.from << c.to;
    project.SetOption(poCalcTProm, true);
    EXPECT_EQ(TransitionLength(phase(c.from), phase(c.to)), c.universal) << c.from << c.to;
  }
  // The phase list's own moments keep the ordinary times.
  EXPECT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{4}));
}

TEST_F(TransitionCalcTest, NoTransitionAfterAllRedOrTheEndOfACall) {
  work.AddPhase();
  TTrend& t = addTrend(TGroupClass::Transport);
  phase(1).SetState(t, psGreen);
  t.SetTime(ssRedYellow, 2);
  t.SetTime(ssGreenBlinking, 3);
  EXPECT_EQ(TransitionLength(phase(0), phase(1)), 2);
  // With Ф1 made all-red it yields no transition even though Ф2 opens the trend; the pairs not
  // starting from Ф1 keep red with yellow 2 and blinking 3.
  phase(0).SetPhaseType(ptAllRed);
  EXPECT_EQ(TransitionLength(phase(0), phase(1)), 0);
  EXPECT_EQ(TransitionLength(phase(2), phase(1)), 2);
  EXPECT_EQ(TransitionLength(phase(1), phase(2)), 3);
  TPhaseList& call = project.Phases().Call1Phases();
  // The call list must activate and hold at least two phases before its last one is used.
  ASSERT_TRUE(call.SetCallActive(true));
  ASSERT_GE(call.Count(), 2);
  // Leaving the last phase of a call gives no transition time.
  EXPECT_EQ(TransitionLength(*call.Last(), phase(1)), 0);
}

TEST_F(TransitionCalcTest, DisplayCodesOfTheCells) {
  TTrend& t = addTrend(TGroupClass::Transport);
  TTrend& opening = addTrend(TGroupClass::Transport);
  phase(0).SetState(t, psGreen);
  phase(1).SetState(opening, psGreen);
  t.SetTime(ssGreenBlinking, 6);
  t.SetTime(ssYellow, 3);
  ASSERT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{3, 6}));
  // Cell 0 is the steady part, so cell n matches TrendSignal step n-1: cell 1 is blinking (6→3)
  // and cell 2 is yellow (the last 3 s).
  EXPECT_EQ(DisplayCode(phase(0), 0, true, t), dcGreen);
  EXPECT_EQ(DisplayCode(phase(0), 1, true, t), dcGreenBlinking);
  EXPECT_EQ(DisplayCode(phase(0), 2, true, t), dcYellow);
  // With false a cell gives one code for the whole transition, here closing for the green trend.
  EXPECT_EQ(DisplayCode(phase(0), 1, false, t), dcClosing);
  // The opening trend has no opening times: red up to the end.
  EXPECT_EQ(DisplayCode(phase(0), 1, true, opening), dcRed);
  EXPECT_EQ(DisplayCode(phase(0), 1, false, opening), dcRed);
  opening.SetTime(ssRedYellow, 2);
  // Once it has a red-with-yellow time, the opening trend's summary code becomes opening.
  EXPECT_EQ(DisplayCode(phase(0), 1, false, opening), dcOpening);
  ASSERT_EQ(values(phase(0).TPromTimes()), (std::vector<int32_t>{2, 3, 6}));
  // With moments {2, 3, 6}, cell 3 is the last 2 s: red with yellow for the opening trend, still
  // yellow for the closing one.
  EXPECT_EQ(DisplayCode(phase(0), 3, true, opening), dcRedYellow);
  EXPECT_EQ(DisplayCode(phase(0), 3, true, t), dcYellow);
  // The off and yellow-flashing states give their own codes in either mode.
  phase(1).SetState(t, psOff);
  EXPECT_EQ(DisplayCode(phase(1), 0, true, t), dcOff);
  phase(1).SetState(t, psYellowFlashing);
  EXPECT_EQ(DisplayCode(phase(1), 0, false, t), dcYellowFlashing);
}

TEST(DisplayCodeTest, CodeOfEverySignal) {
  const int codes[kSignalStateCount] = {0, 0, 1, 2, 3, 3, 3, 4, 0, 3, 8, 7};
  // Each signal-state number maps to a display code; numbers outside 0 to kSignalStateCount-1
  // throw.
  for (int s = 0; s < kSignalStateCount; ++s) EXPECT_EQ(DisplayCodeOf(s), codes[s]) << s;
  EXPECT_THROW(DisplayCodeOf(12), ETransitionError);
  EXPECT_THROW(DisplayCodeOf(-1), ETransitionError);
}

}  // namespace
}  // namespace lir
