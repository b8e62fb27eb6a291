/*
 * Checks how a phase list is divided into steps: each phase gives a main step named by its
 * caption, plus '>>' steps for the transition moments in its TPromTimes. Expanded, there is one
 * '>>' step per moment; folded, there is at most one. TFixedTransitions is installed as the
 * storage's transition calculator and supplies moments keyed by the number of the leaving phase.
 * The fixture installs it before adding phases, so every phase takes its moments from that map.
 * The tests cover step names, durations, start times from LocateStep, bad steps, all-red entries
 * and call exits, recomputation and skip marks.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/model/Project.h"
#include "core/model/phases/Phases.h"

namespace lir {
namespace {

// Transition moments by the number of the phase they leave.
struct TFixedTransitions final : TTransitionCalculator {
  // Keyed by phase number, not list index; a number with no entry gets no moments.
  std::map<int, std::vector<int>> moments;
  void Compute(const TPhase& from, const TPhase& to, TIntList& times) const override {
    (void)to;
    if (auto it = moments.find(from.Number()); it != moments.end()) {
      // Moments are added in map order, and the list keeps them sorted, so {6, 3} reads back as
      // {3, 6}.
      for (int t : it->second) times.Add(t);
    }
  }
};

std::vector<std::string> stepNames(const TPhaseList& list, bool expanded) {
  std::vector<std::string> names;
  for (int s = 0; s < list.StepCount(expanded); ++s) names.push_back(list.StepName(s, expanded));
  return names;
}

// Work phases Ф1 (Tmin 4, moments 6 and 3), Ф2 (Tmin 5, none), Ф3 (Tmin 7, moment 2).
struct PhaseStepsTest : ::testing::Test {
  TProject project;
  TPhaseStg& stg = project.Phases();
  TPhaseList& work = stg.WorkPhases();
  TFixedTransitions* transitions = nullptr;

  // The storage takes ownership; the raw pointer is kept so tests can change the moments and then
  // trigger a recompute.
  void SetUp() override {
    auto calculator = std::make_unique<TFixedTransitions>();
    transitions = calculator.get();
    transitions->moments = {{1, {6, 3}}, {3, {2}}};
    stg.SetTransitionCalculator(std::move(calculator));
    work.AddPhase();
    work.AddPhase();
    // The new project already holds Ф1, so after two adds the three minimums go to Ф1, Ф2 and Ф3
    // in order.
    const int minimum[] = {4, 5, 7};
    for (int i = 0; i < 3; ++i) work.Item(i)->SetMinDuration(minimum[i]);
  }
};

TEST_F(PhaseStepsTest, StepsFollowTheChangeMomentsOfEachTransition) {
  EXPECT_EQ(work.First()->TPromTimes().Values(), (std::vector<int32_t>{3, 6}));
  EXPECT_EQ(stepNames(work, true), (std::vector<std::string>{"Ф1", ">>", ">>", "Ф2", "Ф3", ">>"}));
  EXPECT_EQ(stepNames(work, false), (std::vector<std::string>{"Ф1", ">>", "Ф2", "Ф3", ">>"}));
  // Expanded, Ф3 starts after Ф1's main step, its two transition steps and Ф2, giving 4; folded,
  // Ф1 has one transition step, giving 3. A phase not in the list gives -1.
  EXPECT_EQ(work.FirstStepOf(*work.Item(2), true), 4);
  EXPECT_EQ(work.FirstStepOf(*work.Item(2), false), 3);
  EXPECT_EQ(work.FirstStepOf(*stg.StartAllRed(), true), -1);

  // Steps of Ф1 expanded: main 4 s, then 6 → 3 s before the end, then the last 3 s.
  const int expanded[] = {4, 3, 3, 5, 7, 2};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(work.StepDuration(s, true), expanded[s]) << s;
  // Folded, Ф1's transition step lasts its largest moment, 6, instead of the 3 + 3 of the expanded
  // split.
  const int folded[] = {4, 6, 5, 7, 2};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(work.StepDuration(s, false), folded[s]) << s;
}

TEST_F(PhaseStepsTest, LocateStepAddsMainPartsAndTransitionsOfEarlierPhases) {
  stg.SetCycleCount(1);
  work.Item(0)->SetDuration(0, 20);
  work.Item(1)->SetDuration(0, 30);
  const struct {
    int step, cycle, start, inPhase, phase;
  } cases[] = {
      {0, -1, 0, 0, 0}, {2, -1, 0, 2, 0}, {3, -1, 10, 0, 1}, {4, -1, 15, 0, 2}, {5, -1, 15, 1, 2},
      {3, 0, 26, 0, 1}, {4, 0, 56, 0, 2},
  };
  // StartTime is the start of the step's phase, not of the step itself. With cycle -1 minimums are
  // summed: Ф2 starts at 4 + 6 = 10 and Ф3 at 10 + 5 = 15. With cycle 0 the set durations are used
  // instead: 20 + 6 = 26 and 26 + 30 = 56.
  for (const auto& c : cases) {
    const TPhaseStepPlace place = work.LocateStep(c.step, true, c.cycle);
    EXPECT_EQ(place.StartTime, c.start) << c.step << " " << c.cycle;
    EXPECT_EQ(place.StepInPhase, c.inPhase) << c.step;
    EXPECT_EQ(place.Phase, work.Item(c.phase)) << c.step;
  }
  // Folded step 2 is Ф2, because Ф1 then has only two steps.
  EXPECT_EQ(work.LocateStep(2, false, -1).Phase, work.Item(1));
}

TEST_F(PhaseStepsTest, AStepOutsideTheListIsAnError) {
  // Expanded, there are six steps, 0 to 5, so -1 and 6 fail, and the message names the bad number.
  for (int bad : {-1, 6}) {
    try {
      work.StepName(bad, true);
      FAIL() << bad;
    } catch (const EPhaseError& e) {
      EXPECT_EQ(std::string(e.what()), "Incorrect Step number " + std::to_string(bad));
    }
  }
  EXPECT_THROW(work.StepDuration(5, false), EPhaseError);
  // No cycles were set, so cycle 3 is missing from the duration list and its lookup throws.
  EXPECT_THROW(work.LocateStep(3, true, 3), EIntegerListError);  // no such cycle
}

// The entry boundary copies Ф3 and the exit copies Ф1; the exit alone gets no transition steps,
// even though number 1 has two moments in the map.
TEST_F(PhaseStepsTest, AllRedPhasesAndCallExitsHaveNoTransitionSteps) {
  TPhaseList& call = stg.Call1Phases();
  call.SetCallActive(true);
  call.AddPhase()->SetNumber(1);  // a call phase leaving like Ф1
  // Entry copies Ф3 (one moment), the call phase has two, the exit (a copy of Ф1) none.
  EXPECT_EQ(stepNames(call, true), (std::vector<std::string>{"Ф3", ">>", "Ф1", ">>", ">>", "Ф1"}));

  // With poExpandYearPlan the refreshed entry turns all red, named КК, with no transition step;
  // the call phase then starts after the all-red time.
  project.SetOption(poExpandYearPlan, true);
  stg.RefreshStartPhases();
  EXPECT_EQ(call.First()->PhaseType(), ptAllRed);
  EXPECT_EQ(stepNames(call, false), (std::vector<std::string>{"КК", "Ф1", ">>", "Ф1"}));
  EXPECT_EQ(call.LocateStep(1, false, -1).StartTime, project.AllRedTime());
}

TEST_F(PhaseStepsTest, WithoutTransitionsEveryPhaseIsOneStep) {
  // Without a calculator no moments are computed, so each phase is one step and Ф3 starts at 4 + 5
  // = 9.
  stg.SetTransitionCalculator(nullptr);
  EXPECT_EQ(work.First()->TPromTimes().Count(), 0);
  EXPECT_EQ(stepNames(work, true), (std::vector<std::string>{"Ф1", "Ф2", "Ф3"}));
  EXPECT_EQ(work.StepCount(false), 3);
  EXPECT_EQ(work.LocateStep(2, true, -1).StartTime, 9);

  // Moments set by hand are taken as they are.
  work.Item(1)->TPromTimes().Add(4);
  // The moment 4 on Ф2 gives a 4 s transition step, which moves Ф3 to 4 + 5 + 4 = 13.
  EXPECT_EQ(stepNames(work, true), (std::vector<std::string>{"Ф1", "Ф2", ">>", "Ф3"}));
  EXPECT_EQ(work.StepDuration(2, true), 4);
  EXPECT_EQ(work.LocateStep(3, true, -1).StartTime, 13);
}

TEST_F(PhaseStepsTest, ChangedTimesAndGroupsRecomputeEveryList) {
  TPhase& special = *stg.SpecialPhases().AddPhase();
  stg.Call2Phases().SetCallActive(true);
  TPhase& callPhase = *stg.Call2Phases().AddPhase();
  ASSERT_EQ(special.Number(), 4);
  ASSERT_EQ(callPhase.Number(), 5);
  // Key 0 reaches the start-up all-red phase, whose number is 0; Ф1 no longer has a key, so its
  // times are emptied.
  transitions->moments = {{0, {9}}, {2, {1}}, {4, {5}}, {5, {8}}};
  project.Events().TimesChanged();
  EXPECT_EQ(work.Item(1)->TPromTimes().Values(), (std::vector<int32_t>{1}));
  EXPECT_EQ(work.First()->TPromTimes().Count(), 0);
  EXPECT_EQ(special.TPromTimes().Values(), (std::vector<int32_t>{5}));
  EXPECT_EQ(callPhase.TPromTimes().Values(), (std::vector<int32_t>{8}));
  EXPECT_EQ(stg.StartAllRed()->TPromTimes().Values(), (std::vector<int32_t>{9}));

  transitions->moments = {{4, {3}}};
  // Adding a group also recomputes the moments of every list.
  project.AddGroup(0);
  EXPECT_EQ(special.TPromTimes().Values(), (std::vector<int32_t>{3}));
  EXPECT_EQ(stg.StartAllRed()->TPromTimes().Count(), 0);
}

TEST_F(PhaseStepsTest, SkipMarksSurviveOnlyOnStepsThatExist) {
  TPhase& phase = *work.First();
  // Steps 0..7 each set one bit; step 8 and -1 are ignored.
  for (int step = 0; step < 8; ++step) phase.SetSkipStep(step, true);
  phase.SetSkipStep(8, true);
  phase.SetSkipStep(-1, true);
  EXPECT_EQ(phase.SkipSteps(), 0xFFu);
  EXPECT_FALSE(phase.IsSkipStep(8));

  // Recompute keeps only the bits of steps Ф1 actually has, the main step and two transition
  // steps, giving 0x7.
  work.Recompute();
  // The main part and both transition steps, the last one included.
  EXPECT_EQ(phase.SkipSteps(), 0x7u);
  EXPECT_TRUE(phase.IsSkipStep(2));
  phase.SetSkipStep(1, false);
  EXPECT_EQ(phase.SkipSteps(), 0x5u);
}

}  // namespace
}  // namespace lir
