// The correction the user agrees to: what each step takes away, that it
// always ends, and that nothing is left pointing at what went.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/Project.h"
#include "core/projectfiles/ProjectChecks.h"
#include "core/projectfiles/ProjectChecksCorrection.h"
#include "core/projectfiles/ProjectChecksExpandYearPlan.h"
#include "tests/core/projectfiles/ProjectChecksTestSupport.h"

namespace lir {
namespace {

using test::makeModel;
using test::runACycle;
using test::useCallList;

// Every feature flag set; tests clear one or two with & ~ so the model lacks only those, e.g. kAll
// & ~mfYearPlan runs everything but the year plan.
constexpr std::uint32_t kAll = test::kEveryFeature;

// The cycles each item of the plan runs.
std::vector<const TCycle*> cyclesOf(const TDayPlan& plan) {
  // Reads each item's cycle in item order, so a comparison with an expected vector checks both
  // which cycles stay and in what order.
  std::vector<const TCycle*> cycles;
  for (int i = 0; i < plan.Count(); ++i) cycles.push_back(plan.DayItem(i)->Cycle());
  return cycles;
}

// Starts a new day plan and appends after its last item until it has one item per entry of cycles,
// then sets each item's cycle by index. The second loop indexes cycles for every item, so cycles
// must hold at least as many entries as a new plan starts with.
TDayPlan& planRunning(TProject& project, std::vector<TCycle*> cycles) {
  TDayPlan& plan = *project.DayPlans().NewDayPlan();
  while (plan.Count() < static_cast<int>(cycles.size())) plan.InsertItemAfter(plan.Count() - 1);
  for (int i = 0; i < plan.Count(); ++i) plan.SetItemCycle(i, cycles[static_cast<std::size_t>(i)]);
  return plan;
}

// Twenty cycles against a limit of 16, so c[16] to c[19] are the surplus. Each plan shows one
// outcome: kept {c0, c16, c17} ends as {c0}; only {c18} ends as {Off}, so a plan that would be
// left empty runs the Off cycle; firstGone {c19, c1} ends as {c1}; bothGone {c17, c17} ends as
// {Off}.
TEST(ProjectChecksCorrection, TwentyCyclesAreCutToSixteenAndThePlansLetGoOfTheRest) {
  TProject project;
  std::vector<TProgram*> c;
  for (int i = 0; i < 20; ++i) c.push_back(project.Cycles().AddCycle());
  TCycle& off = project.Cycles().Off();
  TDayPlan& kept = *project.DayPlans().Plan(0);
  // The first day plan gets three items: c[0] at index 0, then c[16] and c[17] in the two inserted
  // items.
  kept.SetItemCycle(0, c[0]);
  kept.InsertItemAfter(0);
  kept.InsertItemAfter(1);
  kept.SetItemCycle(1, c[16]);
  kept.SetItemCycle(2, c[17]);
  TDayPlan& only = planRunning(project, {c[18]});
  // The first item runs a cycle that goes while the second runs one that
  // stays: the first item goes as well.
  TDayPlan& firstGone = planRunning(project, {c[19], c[1]});
  TDayPlan& bothGone = planRunning(project, {c[17], c[17]});
  const auto model = makeModel({.MaxCycles = 16});
  const std::string question =
      "Параметры контроллера ЛИР-проба не соответствуют текущим данным проекта:\r\n\r\n"
      "1. Модель поддерживает не более 16 рабочих циклов. Сейчас в проекте 20 рабочих циклов.\r\n"
      "\r\nПродолжить и отсечь неподдерживаемые данные автоматически?";

  // Prompts with no scripted answers decline the question, so the check fails and the project
  // keeps all 20 cycles and its plans unchanged.
  TScriptedCheckPrompts refused;
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, refused));
  EXPECT_EQ(refused.Questions, std::vector<std::string>{question});
  EXPECT_EQ(project.Cycles().Count(), 20);
  EXPECT_EQ(cyclesOf(firstGone), (std::vector<const TCycle*>{c[19], c[1]}));

  TScriptedCheckPrompts agreed({true});
  // Once the question is agreed to, the call still returns false with these two flags set, yet the
  // project is corrected; the phase test below passes false twice and gets true.
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, agreed));
  ASSERT_EQ(project.Cycles().Count(), 16);
  // The cut keeps the first 16 cycles by identity and in order, so only the last four go.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(project.Cycles().Cycle(i), c[static_cast<std::size_t>(i)]);
  // The phase storage follows the cut: its cycle count and the first work phase's durations shrink
  // to 16, one entry per remaining cycle.
  EXPECT_EQ(project.Phases().CycleCount(), 16);
  EXPECT_EQ(project.Phases().WorkPhases().First()->Durations().Count(), 16);
  EXPECT_EQ(cyclesOf(kept), std::vector<const TCycle*>{c[0]});
  EXPECT_EQ(cyclesOf(only), std::vector<const TCycle*>{&off});
  EXPECT_EQ(cyclesOf(firstGone), std::vector<const TCycle*>{c[1]});
  EXPECT_EQ(cyclesOf(bothGone), std::vector<const TCycle*>{&off});
  EXPECT_EQ(agreed.Warnings, std::vector<std::string>{"Данные проекта были исправлены под модель контроллера "
                                                      "ЛИР-проба.\r\nВнимательно всё проверьте перед формированием "
                                                      "конфигурации!"});
}

// Without the year-plan feature a project may keep one week plan and one year-plan item. The rows
// cover a surplus of week plans, of year-plan items, and of both.
TEST(ProjectChecksCorrection, WithoutYearPlanEitherSurplusIsCut) {
  const struct Row {
    const char* what;
    int weekPlans;
    int yearItems;
  } rows[] = {
      {"week plans only", 3, 1},
      {"year-plan items only", 1, 3},
      {"both", 2, 4},
  };
  const auto model = makeModel({.Flags = kAll & ~mfYearPlan});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TProject project;
    runACycle(project);
    // The project already holds one week plan, so the loop adds weekPlans - 1; the year plan
    // likewise starts with one item.
    for (int w = 1; w < row.weekPlans; ++w) ASSERT_NE(project.WeekPlans().NewWeekPlan(), nullptr);
    TYearPlan& year = project.YearPlan();
    for (int y = 1; y < row.yearItems; ++y) {
      ASSERT_NE(year.InsertItemAfter(y - 1), nullptr);
      // Item y links week plan y % weekPlans. For the both row (2 plans, 4 items), items 1, 2 and
      // 3 link plans 1, 0 and 1, so the surplus week plan is still referenced before the cut.
      year.Item(y)->SetLink(project.WeekPlans().Plan(y % row.weekPlans));
    }
    TScriptedCheckPrompts prompts({true});
    EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, prompts));
    EXPECT_EQ(prompts.Questions.size(), 1u);
    EXPECT_EQ(project.WeekPlans().Count(), 1);
    ASSERT_EQ(year.Count(), 1);
    // The one item left starts on kFirstDay and links the one week plan left, so no item points at
    // a removed plan.
    EXPECT_EQ(year.YearItem(0)->Day(), TYearPlan::kFirstDay);
    EXPECT_EQ(year.YearItem(0)->WeekPlan(), project.WeekPlans().Plan(0));
  }
}

TEST(ProjectChecksCorrection, AYearPlanOverTheModelsCountLosesItsLastItems) {
  TProject project;
  runACycle(project);
  TYearPlan& year = project.YearPlan();
  // Inserting after index y each time appends at the end, growing the plan from one item to five
  // against a limit of two; the first two, with days 0 and 1, stay.
  for (int y = 0; y < 4; ++y) ASSERT_NE(year.InsertItemAfter(y), nullptr);
  const auto model = makeModel({.MaxYearItems = 2});
  TScriptedCheckPrompts prompts({true});
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, prompts));
  ASSERT_EQ(year.Count(), 2);
  EXPECT_EQ(year.YearItem(0)->Day(), 0);
  EXPECT_EQ(year.YearItem(1)->Day(), 1);
}

// Call and special phases go through the phase storage: detectors bound to
// them are left without a phase, the call groups leave the project, and the
// phases that stay are numbered afresh.
TEST(ProjectChecksCorrection, DeletedPhasesLeaveNothingPointingAtThem) {
  TProject project;
  runACycle(project);
  TPhaseStg& phases = project.Phases();
  TPhase* call1 = useCallList(phases.Call1Phases());
  TPhase* call2 = useCallList(phases.Call2Phases());
  TPhase* work2 = phases.WorkPhases().AddPhase();
  TPhase* special = phases.SpecialPhases().AddPhase();
  ASSERT_TRUE(call1 && call2 && work2 && special);
  // work2 is numbered 4 here and 2 after the correction, with NumbersNormal true afterwards, so
  // numbering is redone once the call lists go inactive and the special phase goes.
  ASSERT_EQ(work2->Number(), 4);
  // There is one group per call list in use, and the correction removes both.
  ASSERT_EQ(project.GroupCount(), 2);
  project.Options = poSpecPhases | poCalcTProm | poAdaptive;
  TAdaptiveSettings& adaptive = project.Adaptive();
  // Detectors are added by phase number, but they stay bound to the phase itself: onWork still
  // points at work2 after work2 is renumbered.
  TDetector* onCall = adaptive.AddDetector(aaGapSearch, call1->Number());
  TDetector* onSpecial = adaptive.AddDetector(aaPhaseRecalculation, special->Number());
  TDetector* onWork = adaptive.AddDetector(aaGapSearch, work2->Number());
  ASSERT_TRUE(onCall && onSpecial && onWork);
  ASSERT_EQ(onCall->Phase().Phase(), call1);

  const auto model = makeModel({.Flags = kAll & ~mfSpecialPhases, .Inputs = 0});
  TScriptedCheckPrompts prompts({true});
  // Passing false twice, the check returns true once the correction is agreed to.
  EXPECT_TRUE(CheckProjectForModel(project, *model, false, false, prompts));

  for (TPhaseList* list : {&phases.Call1Phases(), &phases.Call2Phases()}) {
    EXPECT_FALSE(list->CallActive());
    EXPECT_EQ(list->Count(), 2);
  }
  EXPECT_EQ(project.GroupCount(), 0);
  EXPECT_EQ(phases.SpecialPhases().Count(), 0);
  EXPECT_FALSE(project.HasOption(poSpecPhases));
  // Detectors on a call or special phase remain in the project, left with no phase.
  EXPECT_TRUE(onCall->Phase().IsNone());
  EXPECT_TRUE(onSpecial->Phase().IsNone());
  EXPECT_EQ(onWork->Phase().Phase(), work2);
  EXPECT_EQ(work2->Number(), 2);
  EXPECT_TRUE(phases.NumbersNormal());
  EXPECT_TRUE(prompts.Requested(TCheckRequest::RefreshProgramPage));
}

// A call phase is placed in a cycle's program under the extended year plan. The model keeps the
// extended year plan but not calls with it, so the call list goes inactive, every step left in
// cycle 1 runs a work phase, and poExpandYearPlan stays set.
TEST(ProjectChecksCorrection, CallPhasesLeaveThePrograms) {
  TProject project;
  TPhase* call = useCallList(project.Phases().Call1Phases());
  ASSERT_NE(call, nullptr);
  runACycle(project);
  TScriptedCheckPrompts switching;
  ASSERT_TRUE(SwitchExpandYearPlanOn(project, switching));
  TWorkCycles& cycles = project.Cycles();
  ASSERT_EQ(cycles.Count(), 2);
  ASSERT_NE(cycles.AddProgramStep(1, 0, *call), nullptr);

  const auto model = makeModel({.Flags = kAll & ~mfCallsWithExtendedYearPlan});
  TScriptedCheckPrompts prompts({true});
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, prompts));
  ASSERT_EQ(prompts.Questions.size(), 1u);
  // The test uses find rather than equality because the question wraps the numbered item in a
  // header and an offer to correct.
  EXPECT_NE(prompts.Questions[0].find("1. Модель не поддерживает ТВП совместно с расширенным годовым планом."),
            std::string::npos);
  EXPECT_FALSE(project.Phases().Call1Phases().CallActive());
  const TProgram& program = *cycles.Cycle(1);
  ASSERT_GT(program.Count(), 0);
  for (int i = 0; i < program.Count(); ++i) EXPECT_EQ(program.Phase(i)->Phase()->Owner().ListType(), pltWork);
  EXPECT_TRUE(project.HasOption(poExpandYearPlan));
}

// Each row's model has only the listed flags. An option stays exactly when its own flag is
// present: mfRememberDispatcherBit for poSaveBitDU, mfSeasonTimeSwitchOff for poSeasonTimeOff,
// mfManagementFilterSwitchOff for poOffFilterASUDD. poLampsHeating, poCalcTProm and poLedLight go
// in every row, while poQuickStart and poSmartSO are never touched.
TEST(ProjectChecksCorrection, OptionsTheModelLacksAreSwitchedOff) {
  constexpr TProjectOptions kCorrected =
      poSeasonTimeOff | poSaveBitDU | poOffFilterASUDD | poLampsHeating | poCalcTProm | poLedLight;
  const struct Row {
    const char* what;
    std::uint32_t flags;
    TProjectOptions kept;
  } rows[] = {
      {"a model with none of them", 0, 0},
      {"the dispatcher bit and season time stay", mfRememberDispatcherBit | mfSeasonTimeSwitchOff,
       poSaveBitDU | poSeasonTimeOff},
      {"the filter switch stays", mfManagementFilterSwitchOff, poOffFilterASUDD},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TProject project;
    runACycle(project);
    project.Options = kCorrected | poQuickStart | poSmartSO;
    const auto model = makeModel({.Flags = row.flags});
    TScriptedCheckPrompts prompts({true});
    EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, prompts));
    EXPECT_EQ(project.Options, row.kept | poQuickStart | poSmartSO);
  }
}

// The setup has two cycles, each in a day-plan item, with the extended year plan switched on and
// cycle 2 given one more step. On a model lacking the extended year plan, the option goes and only
// the cycle from runACycle stays, both in the cycle list and in the day plan.
TEST(ProjectChecksCorrection, TheExtendedYearPlanGoesWithItsConversion) {
  TProject project;
  TProgram* basic = runACycle(project);
  TProgram* reordered = project.Cycles().AddCycle();
  TDayPlan& plan = *project.DayPlans().Plan(0);
  plan.InsertItemAfter(0);
  plan.SetItemCycle(1, reordered);
  TScriptedCheckPrompts switching;
  ASSERT_TRUE(SwitchExpandYearPlanOn(project, switching));
  ASSERT_NE(project.Cycles().AddProgramStep(2, 0, *project.Phases().WorkPhases().First()), nullptr);

  const auto model = makeModel({.Flags = kAll & ~mfExtendedYearPlan});
  TScriptedCheckPrompts prompts({true});
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, prompts));
  EXPECT_FALSE(project.HasOption(poExpandYearPlan));
  // The unused reserve cycle and the cycle that is no plain work-phase
  // sequence went, the latter with its day-plan item.
  ASSERT_EQ(project.Cycles().Count(), 1);
  EXPECT_EQ(project.Cycles().Cycle(0), basic);
  EXPECT_EQ(cyclesOf(plan), std::vector<const TCycle*>{basic});
}

// Adaptive control that the model lacks turns poAdaptive off and removes every detector.
TEST(ProjectChecksCorrection, AdaptiveControlTheModelLacksGoesWithItsDetectors) {
  TProject project;
  runACycle(project);
  project.SetOption(poAdaptive, true);
  ASSERT_NE(project.Adaptive().AddDetector(aaGapSearch, 1), nullptr);
  const auto model = makeModel({.Flags = kAll & ~mfAdaptiveControl});
  TScriptedCheckPrompts prompts({true});
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, prompts));
  EXPECT_FALSE(project.HasOption(poAdaptive));
  EXPECT_EQ(project.Adaptive().DetectorCount(), 0);
}

// With no call inputs, only the ТВП1 binding goes: adaptive control stays on and both detectors
// stay. The caller is left with no phase, and the gap detector still points at the first work
// phase, which number 1 resolved to.
TEST(ProjectChecksCorrection, DetectorsCallingTvp1KeepEverythingButTheCall) {
  TProject project;
  runACycle(project);
  project.SetOption(poAdaptive, true);
  TAdaptiveSettings& adaptive = project.Adaptive();
  TDetector* caller = adaptive.AddDetector(aaCall, -1);
  TDetector* gap = adaptive.AddDetector(aaGapSearch, 1);
  ASSERT_TRUE(caller && gap);
  adaptive.SetDetectorPhase(*caller, TDetectorPhase::Call1());
  const auto model = makeModel({.Inputs = 0});
  TScriptedCheckPrompts prompts({true});
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, prompts));
  EXPECT_TRUE(project.HasOption(poAdaptive));
  EXPECT_EQ(adaptive.DetectorCount(), 2);
  EXPECT_TRUE(caller->Phase().IsNone());
  EXPECT_EQ(gap->Phase().Phase(), project.Phases().WorkPhases().First());
}

}  // namespace
}  // namespace lir
