/*
 * Checks the phase storage of a project: what a new project holds, and how phase numbers are
 * handed out, freed, checked and normalized. It also covers which phases count and which may be
 * deleted, and how the start-up sequence and the call boundaries follow the work phases. Further
 * tests show how TRecomputeBatch holds back that refresh, and what Reset, DuplicatePhase, Assign
 * and the list events do. Most tests build their own TProject, while PhaseStartTest prepares one
 * whose copies can be told apart by minimum and state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/model/Project.h"
#include "core/model/phases/Phases.h"
#include "tests/core/support/Require.h"

namespace lir {
namespace {

// Numbers are read in list order, so a renumbering or reordering shows in the returned vector.
std::vector<int> numbersOf(const TPhaseList& list) {
  std::vector<int> numbers;
  for (int i = 0; i < list.Count(); ++i) numbers.push_back(list.Item(i)->Number());
  return numbers;
}

TEST(PhaseStorageTest, NewProjectHasOneWorkPhaseUnusedCallListsAndTheStartUpSequence) {
  // The constructor argument is the all-red time, which becomes the minimum of the start-up
  // all-red phase (5 here, 4 in PhaseStartTest).
  TProject project(5);
  project.AddGroup(0);
  TPhaseStg& stg = project.Phases();
  ASSERT_EQ(stg.WorkPhases().Count(), 1);
  EXPECT_EQ(stg.SpecialPhases().Count(), 0);
  for (const TPhaseList* call : {&stg.Call1Phases(), &stg.Call2Phases()}) {
    // Unused call lists still hold their entry and exit boundaries.
    EXPECT_EQ(call->Count(), 2);
    EXPECT_FALSE(call->CallActive());
  }
  // Start-up phases carry number 0 and take nothing from the number pool.
  EXPECT_EQ(numbersOf(stg.StartPhases()), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(stg.StartAllRed()->MinDuration(), 5);
  EXPECT_EQ(stg.StartAllRed()->Caption(), "КК");

  TPhase& phase = *stg.WorkPhases().AddPhase();
  // Number 1 is held by the first work phase, so the added phase gets 2.
  EXPECT_EQ(phase.Number(), 2);
  EXPECT_EQ(phase.Caption(), "Ф2");
  EXPECT_EQ(phase.PhaseType(), ptNormal);
  EXPECT_EQ(phase.MinDuration(), 1);
  // No cycles exist yet, so there are no durations; the phase points on to the start-up all-red
  // phase until set otherwise.
  EXPECT_EQ(phase.Durations().Count(), 0);
  EXPECT_EQ(phase.SkipSteps(), 0u);
  EXPECT_EQ(phase.NextPhase(), stg.StartAllRed());
  EXPECT_EQ(&phase.Owner(), &stg.WorkPhases());
  const TTrendGroup& group = *project.Groups().Items(0);
  ASSERT_EQ(phase.States().Count(), group.Trends().Count());
  for (int t = 0; t < group.Trends().Count(); ++t) EXPECT_EQ(phase.GetState(*group.Trends().Items(t)), psRed);
  // Transition moments are kept sorted, with duplicates dropped, within 1..255.
  const TIntList& times = phase.TPromTimes();
  EXPECT_TRUE(times.Sorted());
  EXPECT_EQ(times.Duplicates(), TDuplicates::Ignore);
  EXPECT_EQ(times.Min(), 1);
  EXPECT_EQ(times.Max(), 255);
}

TEST(PhaseStorageTest, NumbersSkipThirteenToFifteenAndRunOutAtThirtyTwo) {
  TProject project;
  TPhaseStg& stg = project.Phases();
  while (stg.WorkPhases().Count() < 13) ASSERT_NE(stg.WorkPhases().AddPhase(), nullptr);
  EXPECT_EQ(stg.WorkPhases().Item(11)->Number(), 12);
  // Numbers 13 to 15 are never handed out: the 13th phase gets 16, and the pool reports them as
  // used although no phase holds them.
  EXPECT_EQ(stg.WorkPhases().Item(12)->Number(), 16);
  for (int n : {13, 14, 15}) EXPECT_TRUE(stg.Numbers().Used(n)) << n;

  // Room for 28 phases: exactly the numbers there are.
  while (stg.WorkPhases().AddPhase() != nullptr) {
  }
  // 1..31 without 13..15 leaves 28 numbers, so the last phase gets 31; after that, adding or
  // duplicating in any list returns nullptr.
  EXPECT_EQ(stg.TotalCount(), 28);
  EXPECT_EQ(stg.WorkPhases().Last()->Number(), 31);
  EXPECT_FALSE(stg.CanAddPhase());
  EXPECT_EQ(stg.SpecialPhases().AddPhase(), nullptr);
  EXPECT_EQ(stg.WorkPhases().DuplicatePhase(*stg.WorkPhases().First()), nullptr);
  EXPECT_EQ(stg.TakeFreeNumber(), TPhaseNumbers::kNoneFree);
}

TEST(PhaseStorageTest, ADeletedPhaseFreesItsNumberForTheNextOne) {
  TProject project;
  TPhaseList& work = project.Phases().WorkPhases();
  while (work.Count() < 5) work.AddPhase();
  // Deleting index 2 removes Ф3 and returns 3 to the pool.
  ASSERT_TRUE(work.DeletePhase(2));
  EXPECT_FALSE(project.Phases().Numbers().Used(3));
  EXPECT_EQ(project.Phases().FindByNumber(3), nullptr);
  // The lowest free number is taken first, whatever the list: 3 goes to a special phase, then 6 to
  // the work list.
  EXPECT_EQ(project.Phases().SpecialPhases().AddPhase()->Number(), 3);
  EXPECT_EQ(work.AddPhase()->Number(), 6);
}

TEST(PhaseStorageTest, PhaseNumbersMustFitTheUsedSet) {
  TProject project;
  TPhase& phase = *project.Phases().WorkPhases().First();
  // -1, 40 and 255 are refused and the number stays 1; 39 is accepted, marks 39 as used and frees
  // 1.
  for (int bad : {-1, 40, 255}) {
    EXPECT_THROW(phase.SetNumber(bad), EPhaseError) << bad;
    EXPECT_EQ(phase.Number(), 1);
  }
  phase.SetNumber(39);
  EXPECT_TRUE(project.Phases().Numbers().Used(39));
  EXPECT_FALSE(project.Phases().Numbers().Used(1));
  EXPECT_EQ(project.Phases().FindByNumber(39), &phase);
  // Number 0 belongs only to start-up phases, which FindByNumber does not return.
  EXPECT_EQ(project.Phases().FindByNumber(0), nullptr);
}

TEST(PhaseStorageTest, CallPhasesAreNumberedButTheirBoundariesAreNot) {
  TProject project;
  TPhaseStg& stg = project.Phases();
  TPhaseList& call = stg.Call1Phases();
  ASSERT_TRUE(call.SetCallActive(true));
  TPhase& callPhase = *call.AddPhase();
  // The new call phase lands between the boundaries at index 1 and takes number 2, after work
  // phase 1.
  EXPECT_EQ(call.IndexOf(&callPhase), 1);
  EXPECT_EQ(callPhase.Number(), 2);
  // The boundaries copy work phase 1; the number is still found in the work list.
  EXPECT_EQ(call.First()->Number(), 1);
  // FindByNumber finds the work phase for number 1, not the boundary copying it.
  EXPECT_EQ(stg.FindByNumber(1), stg.WorkPhases().First());
  EXPECT_EQ(stg.FindByNumber(2), &callPhase);
  // Only the work phase and the call phase count; the boundaries do not.
  EXPECT_EQ(stg.TotalCount(), 2);
  // New call phases stay between the boundaries.
  EXPECT_EQ(call.InsertPhase(0)->Number(), 3);
  EXPECT_EQ(call.IndexOf(stg.FindByNumber(3)), 1);
  // Insert indexes are kept between the boundaries: 0 becomes 1, and 99 puts the phase just before
  // the exit, at index 3 of 5.
  EXPECT_EQ(call.IndexOf(call.InsertPhase(99)), 3);
  EXPECT_EQ(call.Count(), 5);
}

TEST(PhaseStorageTest, NormalizeNumbersRunsWorkCallInUseAndSpecialPhases) {
  TProject project;
  TPhaseStg& stg = project.Phases();
  TPhaseList& work = stg.WorkPhases();
  work.AddPhase();
  work.AddPhase();
  work.Item(0)->SetNumber(5);
  work.Item(1)->SetNumber(2);
  work.Item(2)->SetNumber(9);
  stg.SpecialPhases().AddPhase()->SetNumber(20);
  stg.Call2Phases().SetCallActive(true);
  stg.Call2Phases().AddPhase()->SetNumber(30);
  // The numbers do not run in the order work, active call, special, so they are not normal.
  EXPECT_FALSE(stg.NumbersNormal());

  // Renumbering follows list order: work phases 1, 2, 3, then the active call phase 4, then the
  // special phase 5, so the next free number is 6.
  stg.NormalizeNumbers();
  EXPECT_EQ(numbersOf(work), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(stg.Call2Phases().Item(1)->Number(), 4);
  EXPECT_EQ(stg.SpecialPhases().First()->Number(), 5);
  // The boundaries follow the renumbered work phases.
  EXPECT_EQ(stg.Call2Phases().First()->Number(), 3);
  // The entry copies the last work phase, now number 3, and the exit copies the first, number 1.
  EXPECT_EQ(stg.Call2Phases().Last()->Number(), 1);
  EXPECT_TRUE(stg.NumbersNormal());
  EXPECT_EQ(stg.TakeFreeNumber(), 6);
}

TEST(PhaseStorageTest, NormalizeNumbersJumpsFromTwelveToSixteen) {
  TProject project;
  TPhaseStg& stg = project.Phases();
  while (stg.WorkPhases().Count() < 14) stg.WorkPhases().AddPhase();
  // With 13, 3 and 17 scattered over the list, normalizing numbers the 14 phases in order and
  // skips from 12 to 16, so the 14th gets 17.
  stg.WorkPhases().Item(12)->SetNumber(13);  // what only a damaged file would hold
  stg.WorkPhases().Item(13)->SetNumber(3);
  stg.WorkPhases().Item(2)->SetNumber(17);
  stg.NormalizeNumbers();
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17};
  EXPECT_EQ(numbersOf(stg.WorkPhases()), expected);
  EXPECT_TRUE(stg.NumbersNormal());
}

TEST(PhaseStorageTest, TotalCountLeavesOutCallBoundaries) {
  TProject project;
  TPhaseStg& stg = project.Phases();
  stg.WorkPhases().AddPhase();
  stg.SpecialPhases().AddPhase();
  EXPECT_EQ(stg.TotalCount(), 3);  // the unused call lists hold only their boundaries
  stg.Call1Phases().SetCallActive(true);
  // Activating a call list adds only boundaries, so the count stays 3 until call phases are added.
  EXPECT_EQ(stg.TotalCount(), 3);
  stg.Call1Phases().AddPhase();
  stg.Call1Phases().AddPhase();
  EXPECT_EQ(stg.TotalCount(), 5);
}

TEST(PhaseStorageTest, CanDeleteFollowsTheList) {
  TProject project;
  TPhaseStg& stg = project.Phases();
  TPhaseList& work = stg.WorkPhases();
  TPhaseList& call = stg.Call1Phases();
  call.SetCallActive(true);
  TPhase& callPhase = *call.AddPhase();
  TPhase& special = *stg.SpecialPhases().AddPhase();

  EXPECT_FALSE(stg.CanDelete(*work.First()));  // the only work phase
  EXPECT_FALSE(work.DeletePhase(0));
  EXPECT_EQ(work.Count(), 1);
  work.AddPhase();
  // With a second work phase the first may go, and so may special and call phases.
  EXPECT_TRUE(stg.CanDelete(*work.First()));
  EXPECT_TRUE(stg.CanDelete(special));
  EXPECT_TRUE(stg.CanDelete(callPhase));
  // Boundaries of a call list cannot be deleted, either by index or by reference.
  EXPECT_FALSE(stg.CanDelete(*call.First()));
  EXPECT_FALSE(stg.CanDelete(*call.Last()));
  EXPECT_FALSE(call.DeletePhase(0));
  EXPECT_FALSE(call.RemovePhase(*call.Last()));
  // Start-up phases can be neither deleted nor added to.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(stg.CanDelete(*stg.StartPhases().Item(i))) << i;
  EXPECT_FALSE(stg.StartPhases().DeletePhase(1));
  EXPECT_EQ(stg.StartPhases().AddPhase(), nullptr);
  // A phase is removed only through its own list.
  EXPECT_FALSE(work.RemovePhase(special));
  // Removing the call phase through its own list leaves just the two boundaries.
  EXPECT_TRUE(call.RemovePhase(callPhase));
  EXPECT_EQ(call.Count(), 2);
}

// Sets up an all-red time of 4 and one group. Ф1 gets minimum 7 with its first trend green, and Ф2
// gets minimum 9 and stays red, so each copy in the start-up sequence and the call boundaries can
// be told apart.
struct PhaseStartTest : ::testing::Test {
  TProject project{4};
  TPhaseStg& stg = project.Phases();
  TPhaseList& work = stg.WorkPhases();
  const TTrend* trend = nullptr;

  void SetUp() override {
    project.AddGroup(0);
    trend = project.Groups().Items(0)->Trends().Items(0);
    work.First()->SetMinDuration(7);
    work.First()->SetState(*trend, psGreen);
    test::require(work.AddPhase(), "second work phase").SetMinDuration(9);
  }
};

TEST_F(PhaseStartTest, StartUpSequenceRunsFromTheLastWorkPhaseThroughAllRedIntoTheFirst) {
  const TPhaseList& start = stg.StartPhases();
  // Item 0 copies the last work phase (9, red), item 1 is all red for the all-red time (4), and
  // item 2 copies the first work phase (7, green).
  EXPECT_EQ(start.Item(0)->MinDuration(), 9);
  EXPECT_EQ(start.Item(0)->GetState(*trend), psRed);
  EXPECT_EQ(start.Item(1)->MinDuration(), 4);
  EXPECT_EQ(start.Item(1)->GetState(*trend), psRed);
  EXPECT_EQ(start.Item(2)->MinDuration(), 7);
  EXPECT_EQ(start.Item(2)->GetState(*trend), psGreen);
  EXPECT_EQ(numbersOf(start), (std::vector<int>{0, 0, 0}));

  // Every change of the work phases reaches it.
  work.AddPhase()->SetMinDuration(11);
  // A third work phase with minimum 11 becomes the last, so item 0 follows it; deleting Ф1 makes
  // the minimum-9 phase first, so item 2 follows that.
  EXPECT_EQ(start.Item(0)->MinDuration(), 11);
  work.DeletePhase(0);
  EXPECT_EQ(start.Item(2)->MinDuration(), 9);
  // After RefreshStartPhases the middle start-up phase takes the new all-red time, 6.
  project.SetAllRedTime(6);
  stg.RefreshStartPhases();
  EXPECT_EQ(start.Item(1)->MinDuration(), 6);
}

TEST_F(PhaseStartTest, ARecomputeBatchHoldsChangesBackUntilItsLastCloseAndDropsThemWhenNeverClosed) {
  const TPhaseList& start = stg.StartPhases();
  {
    // Batches nest, and changes made inside them do not refresh the start-up sequence until the
    // outermost batch is closed.
    TPhaseStg::TRecomputeBatch outer(stg);
    {
      TPhaseStg::TRecomputeBatch inner(stg);
      work.AddPhase()->SetMinDuration(11);
      inner.Close();
    }
    EXPECT_EQ(start.Item(0)->MinDuration(), 9) << "an inner Close must not recompute";
    outer.Close();
    EXPECT_EQ(start.Item(0)->MinDuration(), 11);
  }
  {
    // Left without Close, the batch ends with its pending refresh dropped: item 0 stays at 11
    // while the last phase has 13.
    TPhaseStg::TRecomputeBatch failed(stg);
    work.AddPhase()->SetMinDuration(13);
  }
  EXPECT_EQ(start.Item(0)->MinDuration(), 11) << "a batch left without Close recomputes nothing";
  // The next change refreshes again, and the new last minimum, 14, reaches item 0.
  work.Last()->SetMinDuration(14);
  EXPECT_EQ(start.Item(0)->MinDuration(), 14) << "after the batch every change recomputes again";
}

TEST_F(PhaseStartTest, CallBoundariesMirrorTheWorkPhasesOrAreAllRedUnderTheExtendedYearPlan) {
  TPhaseList& call = stg.Call2Phases();
  call.SetCallActive(true);
  call.AddPhase();
  // Without the extended year plan the entry copies the last work phase (minimum 9, number 2) and
  // the exit copies the first (minimum 7, green, number 1).
  EXPECT_EQ(call.First()->MinDuration(), 9);
  EXPECT_EQ(call.First()->Number(), 2);
  EXPECT_EQ(call.Last()->MinDuration(), 7);
  EXPECT_EQ(call.Last()->GetState(*trend), psGreen);
  EXPECT_EQ(call.Last()->Number(), 1);

  // A later state change on Ф1 reaches the exit as well.
  work.First()->SetState(*trend, psGreenBlinking);
  EXPECT_EQ(call.Last()->GetState(*trend), psGreenBlinking);

  // With poExpandYearPlan the entry becomes an all-red phase with the all-red time 4, number 0 and
  // every state red, while the exit keeps following Ф1.
  project.SetOption(poExpandYearPlan, true);
  work.First()->SetState(*trend, psYellow);
  const TPhase& entry = *call.First();
  EXPECT_EQ(entry.PhaseType(), ptAllRed);
  EXPECT_EQ(entry.MinDuration(), 4);
  EXPECT_EQ(entry.Number(), 0);
  for (int i = 0; i < entry.States().Count(); ++i) EXPECT_EQ(entry.States().Items(i)->State(), psRed);
  EXPECT_EQ(call.Last()->GetState(*trend), psYellow);
  EXPECT_EQ(call.Count(), 3);
}

TEST(PhaseStorageTest, ProjectResetBringsBackTheNewProjectPhases) {
  TProject project;
  TPhaseStg& stg = project.Phases();
  project.AddGroup(0);
  stg.WorkPhases().AddPhase();
  stg.SpecialPhases().AddPhase();
  stg.Call1Phases().SetCallActive(true);
  stg.Call1Phases().AddPhase();
  stg.SetCycleCount(2);

  // Reset restores the new-project layout: one work phase numbered 1, no special phases, both call
  // lists off with two boundaries each, no cycles, and no groups, so no states.
  project.Reset(3);
  EXPECT_EQ(numbersOf(stg.WorkPhases()), (std::vector<int>{1}));
  EXPECT_EQ(stg.SpecialPhases().Count(), 0);
  EXPECT_FALSE(stg.Call1Phases().CallActive());
  EXPECT_EQ(stg.Call1Phases().Count(), 2);
  EXPECT_EQ(stg.CycleCount(), 0);
  EXPECT_EQ(stg.WorkPhases().First()->States().Count(), 0);
  EXPECT_EQ(stg.StartPhases().Item(1)->States().Count(), 0);
  EXPECT_EQ(project.GroupCount(), 0);
}

TEST(PhaseStorageTest, DuplicateCopiesAllButTheNumber) {
  TProject project;
  project.AddGroup(0);
  const TTrend& trend = *project.Groups().Items(0)->Trends().Items(0);
  TPhaseList& work = project.Phases().WorkPhases();
  work.AddPhase();
  TPhase& original = *work.First();
  original.SetMinDuration(12);
  original.SetState(trend, psGreen);
  original.SetSkipStep(0, true);
  original.SetNextPhase(work.Last());

  // The copy is inserted right after the original and takes the next free number, 3, since Ф1 and
  // Ф2 are in use; it copies the minimum, states, skip marks and next phase.
  TPhase* copy = work.DuplicatePhase(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(work.IndexOf(copy), 1);
  EXPECT_EQ(copy->Number(), 3);
  EXPECT_EQ(copy->MinDuration(), 12);
  EXPECT_EQ(copy->GetState(trend), psGreen);
  // States are copied into new items, not shared with the original.
  EXPECT_NE(copy->States().Items(0), original.States().Items(0));
  EXPECT_TRUE(copy->IsSkipStep(0));
  EXPECT_EQ(copy->NextPhase(), work.Last());
}

TEST(PhaseStorageTest, AssignTakesOnlyAPhase) {
  TProject project;
  TPhase& phase = *project.Phases().WorkPhases().First();
  TIntList notAPhase;
  try {
    // Assign rejects any object that is not a TPhase, null included, with EConvertError.
    phase.Assign(&notAPhase);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Не могу значение TIntList присвоить TPhase");
  }
  EXPECT_THROW(phase.Assign(nullptr), EConvertError);
}

TEST(PhaseStorageTest, ListEventsTellAboutAddedPhasesAndChanges) {
  TProject project;
  TPhaseList& special = project.Phases().SpecialPhases();
  std::vector<std::string> heard;
  special.OnPhaseAdded = [&](TPhaseList& list, TPhase& phase) {
    heard.push_back("added " + phase.Caption() + " " + std::to_string(list.IndexOf(&phase)));
  };
  special.OnChange = [&](TPhaseList& list) { heard.push_back("changed " + std::to_string(list.Count())); };
  // AddPhase reports the added phase and then the change; the special phase takes Ф2 because Ф1 is
  // the work phase.
  special.AddPhase();
  // InsertPhase(0) puts Ф3 first and raises the same two events; DeletePhase(1) removes Ф2 and
  // reports only the change.
  special.InsertPhase(0);
  special.DeletePhase(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"added Ф2 0", "changed 1", "added Ф3 0", "changed 2", "changed 1"}));
}

}  // namespace
}  // namespace lir
