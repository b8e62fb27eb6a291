/*
 * Checks that each phase in every list holds exactly one state per trend as groups are added and
 * deleted, that a call list owns its call group only while it is active, and that out-of-range
 * states, phase types and minimums throw. It also checks that per-cycle durations never drop below
 * the phase minimum when cycles are inserted or erased. The fixture gives the project one group,
 * one special phase and an active first call list whose one call phase sits between its two
 * boundaries, so each check covers phases of several lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/model/Project.h"
#include "core/model/phases/Phases.h"

namespace lir {
namespace {

// A project with one phase in every editable list, the call lists in use.
struct PhaseStatesTest : ::testing::Test {
  TProject project;
  TPhaseStg& stg = project.Phases();

  // The call list is switched on before its phase is added, so the phase lands between the entry
  // and exit boundaries at index 1, where later tests fetch it.
  void SetUp() override {
    project.AddGroup(0);
    stg.SpecialPhases().AddPhase();
    stg.Call1Phases().SetCallActive(true);
    stg.Call1Phases().AddPhase();
  }

  // Collects all five lists, boundaries and start-up phases included, so a per-phase rule is
  // checked on every phase the storage holds.
  std::vector<TPhase*> allPhases() {
    std::vector<TPhase*> phases;
    for (TPhaseList* list : {&stg.WorkPhases(), &stg.SpecialPhases(), &stg.Call1Phases(), &stg.Call2Phases(),
                             &stg.StartPhases()}) {
      for (int i = 0; i < list->Count(); ++i) phases.push_back(list->Item(i));
    }
    return phases;
  }
  const TTrend& trendOf(int group, int index = 0) const {
    return *project.Groups().Items(group)->Trends().Items(index);
  }
};

TEST_F(PhaseStatesTest, EveryPhaseHoldsOneStatePerTrendAsGroupsComeAndGo) {
  TPhase& masked = *stg.SpecialPhases().First();
  masked.SetPhaseType(ptOff);
  TPhase& flashing = *stg.SpecialPhases().AddPhase();
  flashing.SetPhaseType(ptYellowFlashing);

  // The active call list already added its call group at index 1, so the expected count sums the
  // fixture group, the call group and the new group.
  project.AddGroup(10);
  const TTrendGroup& added = *project.Groups().Last();
  const int trends = project.Groups().Items(0)->Trends().Count() + project.Groups().Items(1)->Trends().Count() +
                     added.Trends().Count();
  for (TPhase* phase : allPhases()) {
    EXPECT_EQ(phase->States().Count(), trends) << phase->Caption();
    // A phase's new states follow its type: ptOff gives psOff, ptYellowFlashing gives
    // psYellowFlashing and a normal phase gets psRed.
    const TPhaseState expected = phase == &masked ? psOff : phase == &flashing ? psYellowFlashing : psRed;
    for (int t = 0; t < added.Trends().Count(); ++t) EXPECT_EQ(phase->GetState(*added.Trends().Items(t)), expected);
  }

  // Only the address of the deleted trend is kept, for comparison; no state may still point at it
  // after the delete.
  const TTrend& gone = trendOf(0);
  const int goneTrends = project.Groups().Items(0)->Trends().Count();
  ASSERT_TRUE(project.DeleteGroup(*project.Groups().Items(0)));
  for (TPhase* phase : allPhases()) {
    EXPECT_EQ(phase->States().Count(), trends - goneTrends) << phase->Caption();
    for (int i = 0; i < phase->States().Count(); ++i) EXPECT_NE(&phase->States().Items(i)->Trend(), &gone);
  }
}

TEST_F(PhaseStatesTest, TheCallGroupLivesAsLongAsItsListIsInUse) {
  TPhaseList& call = stg.Call1Phases();
  TCall* group = call.CallGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->CallList(), &call);
  EXPECT_EQ(project.Groups().IndexOf(group), 1);
  // The call group cannot be deleted on its own while its list is active.
  EXPECT_FALSE(project.DeleteGroup(*group));
  const int states = stg.WorkPhases().First()->States().Count();
  const int callTrends = group->Trends().Count();

  // Switching off removes the call phase and the call group together: the list keeps its two
  // boundaries, TotalCount drops to the work and special phase (2), and each remaining phase loses
  // the call group's states.
  ASSERT_TRUE(call.SetCallActive(false));
  EXPECT_EQ(call.CallGroup(), nullptr);
  EXPECT_EQ(project.GroupCount(), 1);
  EXPECT_EQ(call.Count(), 2);
  EXPECT_EQ(stg.TotalCount(), 2);
  EXPECT_EQ(stg.WorkPhases().First()->States().Count(), states - callTrends);
}

TEST_F(PhaseStatesTest, StatesOutsideTheSixPhaseStatesAreRefused) {
  TPhase& phase = *stg.WorkPhases().First();
  const TTrend& trend = trendOf(0);
  // -1, 6 and 255 lie outside the six states; each refused set, whether by phase or by state item,
  // leaves psRed in place.
  for (int bad : {-1, 6, 255}) {
    EXPECT_THROW(phase.SetState(trend, bad), EPhaseError) << bad;
    EXPECT_THROW(phase.States().Items(0)->SetState(bad), EPhaseError) << bad;
  }
  EXPECT_EQ(phase.GetState(trend), psRed);
  EXPECT_EQ(phase.States().Items(0)->State(), psRed);
  // Only four phase types exist, so -1 and 4 throw and the type stays ptNormal.
  for (int bad : {-1, 4}) EXPECT_THROW(phase.SetPhaseType(bad), EPhaseError) << bad;
  EXPECT_EQ(phase.PhaseType(), ptNormal);
}

TEST_F(PhaseStatesTest, ATrendWithoutAStateIsAnError) {
  // A trend from another project has no state in this phase, so get, set and toggle each throw
  // instead of adding one.
  TProject other;
  other.AddGroup(0);
  const TTrend& stranger = *other.Groups().Items(0)->Trends().Items(0);
  TPhase& phase = *stg.WorkPhases().First();
  try {
    phase.GetState(stranger);
    FAIL();
  } catch (const EPhaseError& e) {
    EXPECT_STREQ(e.what(), "Trend not found in states of phase.");
  }
  EXPECT_THROW(phase.SetState(stranger, psGreen), EPhaseError);
  EXPECT_THROW(phase.ToggleState(stranger), EPhaseError);
}

TEST_F(PhaseStatesTest, ToggleFollowsTheGroupsCycleAndTypeSetsEveryState) {
  TPhase& phase = *stg.WorkPhases().First();
  const TTrend& trend = trendOf(0);
  const TPhaseState before = phase.GetState(trend);
  // Toggling asks the trend's own group for the state that follows the current one.
  phase.ToggleState(trend);
  EXPECT_EQ(phase.GetState(trend), trend.Group().NextState(before));

  const struct {
    TPhaseType type;
    TPhaseState state;
  } cases[] = {{ptYellowFlashing, psYellowFlashing}, {ptOff, psOff}, {ptAllRed, psRed}, {ptNormal, psRed}};
  // Setting a type overwrites every state of the phase; both ptAllRed and ptNormal leave all of
  // them red.
  for (const auto& c : cases) {
    phase.SetPhaseType(c.type);
    for (int i = 0; i < phase.States().Count(); ++i) EXPECT_EQ(phase.States().Items(i)->State(), c.state) << c.type;
  }
}

TEST_F(PhaseStatesTest, DurationsStayAtLeastTheMinimum) {
  stg.SetCycleCount(2);
  TPhase& phase = *stg.WorkPhases().First();
  // Each phase holds one duration per cycle. Raising the minimum lifts values below it, and
  // SetDuration clamps up: with minimum 5, setting 3 stores 5; a minimum of 10 then lifts that 5
  // to 10 but keeps 20.
  phase.SetMinDuration(5);
  EXPECT_EQ(phase.Durations().Values(), (std::vector<int32_t>{5, 5}));
  phase.SetDuration(0, 20);
  phase.SetDuration(1, 3);
  EXPECT_EQ(phase.Durations().Values(), (std::vector<int32_t>{20, 5}));
  phase.SetMinDuration(10);
  EXPECT_EQ(phase.Durations().Values(), (std::vector<int32_t>{20, 10}));
  // Cycle 2 is past the two cycles; minimums -1 and 256 are refused by the phase itself.
  EXPECT_THROW(phase.SetDuration(2, 30), EIntegerListError);
  for (int bad : {-1, 256}) EXPECT_THROW(phase.SetMinDuration(bad), EPhaseError) << bad;

  // A new phase gets its minimum in every cycle.
  TPhase& added = *stg.WorkPhases().AddPhase();
  // The default minimum is 1, and the call phase added in SetUp also holds a value for each of the
  // two cycles.
  EXPECT_EQ(added.Durations().Values(), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(stg.Call1Phases().Item(1)->Durations().Count(), 2);
}

TEST_F(PhaseStatesTest, InsertingOrErasingACycleKeepsTheOtherCyclesDurations) {
  stg.SetCycleCount(3);
  TPhase& phase = *stg.WorkPhases().First();
  phase.SetMinDuration(2);
  for (int c = 0; c < 3; ++c) phase.SetDuration(c, 10 * (c + 1));
  TPhase& callPhase = *stg.Call1Phases().Item(1);
  callPhase.SetDuration(2, 7);

  // An inserted cycle gives every phase its own minimum at that index and shifts later cycles:
  // {10, 20, 30} with minimum 2 becomes {10, 2, 20, 30}, and the call phase with minimum 1 becomes
  // {1, 1, 1, 7}.
  stg.InsertCycleDuration(1);
  EXPECT_EQ(stg.CycleCount(), 4);
  EXPECT_EQ(phase.Durations().Values(), (std::vector<int32_t>{10, 2, 20, 30}));
  EXPECT_EQ(callPhase.Durations().Values(), (std::vector<int32_t>{1, 1, 1, 7}));
  stg.EraseCycleDuration(0);
  EXPECT_EQ(phase.Durations().Values(), (std::vector<int32_t>{2, 20, 30}));
  // Inserting at the count (3 after the erase) appends a cycle at the end.
  stg.InsertCycleDuration(3);
  EXPECT_EQ(phase.Durations().Values(), (std::vector<int32_t>{2, 20, 30, 2}));
  stg.EraseCycleDuration(3);
  EXPECT_EQ(phase.Durations().Values(), (std::vector<int32_t>{2, 20, 30}));

  // Inserting past the end, or erasing outside 0..count-1, throws EListError and leaves the cycle
  // count unchanged.
  EXPECT_THROW(stg.InsertCycleDuration(4), EListError);
  EXPECT_THROW(stg.EraseCycleDuration(3), EListError);
  EXPECT_THROW(stg.EraseCycleDuration(-1), EListError);
  EXPECT_EQ(stg.CycleCount(), 3);
}

}  // namespace
}  // namespace lir
