// The option checks around a build and a click: special phases switched on
// with none to run, and the questions of switching the extended year plan.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/Project.h"
#include "core/model/ProjectOptionRules.h"
#include "core/projectfiles/ProjectChecks.h"
#include "core/projectfiles/ProjectChecksExpandYearPlan.h"
#include "tests/core/projectfiles/ProjectChecksTestSupport.h"

namespace lir {
namespace {

using test::makeModel;
using test::runACycle;
using test::useCallList;
using Strings = std::vector<std::string>;

// kAll is the support header's full feature mask, so a row can clear a single bit from it, such as
// mfCallsWithExtendedYearPlan.
constexpr std::uint32_t kAll = test::kEveryFeature;

// This question's count of 2 matches the two relative items that twoRelativeItems sets up, so
// changing that helper changes the expected text.
constexpr const char* kRelativeQuestion =
    "У 2 элементов суточных планов указано относительное время, \r\n"
    "которое не поддерживается в расширенном годовом плане.\r\n"
    "Отключить относительное время автоматически?";
// This question is expected only when the project's first controller model lacks
// mfCallsWithExtendedYearPlan while a call list is active.
constexpr const char* kCallsQuestion =
    "Данная модель контроллера не поддерживает ТВП совместно с расширенным годовым планом.\r\n"
    "Удалить все фазы ТВП?";
// This question is expected only when switching the extended year plan off would delete a cycle
// whose format the basic plan cannot hold.
constexpr const char* kBasicFormatQuestion =
    "При отключении расширенного годового плана некоторые рабочие циклы\r\n"
    "автоматически удалятся (вместе с элементами суточных планов, к которым они привязаны),\r\n"
    "т.к. их формат несовместим с базовым.\r\n"
    "Выключить расширенный годовой план?";

// As the rows show, CheckSpecialPhasesOption resets poSpecPhases only when it is on, no special
// phase exists and the model id is neither 15 nor 16. A reset gives one warning and a
// ProjectModified request, and no question.
TEST(ProjectChecksOptions, SpecialPhasesWithoutAnySpecialPhaseAreResetBeforeABuild) {
  const struct Row {
    const char* what;
    bool on;
    bool specialPhase;
    int id;
    bool reset;
  } rows[] = {
      {"on, none", true, false, 1, true},
      {"on, one", true, true, 1, false},
      {"off", false, false, 1, false},
      {"ЛОВ model 15 runs its own", true, false, 15, false},
      {"ЛОВ model 16 runs its own", true, false, 16, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TProject project;
    project.SetOption(poSpecPhases, row.on);
    if (row.specialPhase) {
      ASSERT_NE(project.Phases().SpecialPhases().AddPhase(), nullptr);
    }
    // Only the id is set, so the other fields keep the TModelSpec defaults (every feature, family
    // 3) and the id alone tells the rows apart.
    const auto model = makeModel({.Id = row.id});
    TScriptedCheckPrompts prompts;
    CheckSpecialPhasesOption(project, *model, prompts);
    // The option survives only if it was on and not reset. For row "on, none": on=true and
    // reset=true, so true && !true gives false.
    EXPECT_EQ(project.HasOption(poSpecPhases), row.on && !row.reset);
    EXPECT_EQ(prompts.Warnings, row.reset ? Strings{"Указано использование спецфаз, однако нет ни одной спецфазы.\r\n"
                                                    "Опция будет сброшена."}
                                          : Strings{});
    EXPECT_EQ(prompts.Requested(TCheckRequest::ProjectModified), row.reset);
    EXPECT_TRUE(prompts.Questions.empty());
  }
}

// Three items in the first day plan, two of them relative.
void twoRelativeItems(TProject& project) {
  // Inserting after 0 and then after 1 leaves item 0, which runACycle points at its cycle,
  // absolute; only the new items 1 and 2 become relative.
  TDayPlan& plan = *project.DayPlans().Plan(0);
  plan.InsertItemAfter(0);
  plan.InsertItemAfter(1);
  plan.DayItem(1)->AbsoluteTime = false;
  plan.DayItem(2)->AbsoluteTime = false;
}

// With no controller, no relative items and an active call list, switching on asks nothing. It
// adds a second cycle at index 0, beside runACycle's, and converts the call list.
TEST(ProjectChecksOptions, SwitchingOnWithNothingToAskConvertsTheCycles) {
  TProject project;
  runACycle(project);
  TPhaseList& calls = project.Phases().Call1Phases();
  // The call list is made active with one phase of its own, so the conversion has a call phase
  // whose type it can check.
  useCallList(calls);
  TScriptedCheckPrompts prompts;
  EXPECT_TRUE(SwitchExpandYearPlanOn(project, prompts));
  EXPECT_TRUE(prompts.Questions.empty());
  EXPECT_TRUE(project.HasOption(poExpandYearPlan));
  ASSERT_EQ(project.Cycles().Count(), 2);
  EXPECT_EQ(project.Cycles().Cycle(0)->Name(), "Резервный цикл");
  // A call under the extended year plan starts from all red.
  EXPECT_EQ(calls.First()->PhaseType(), ptAllRed);
  EXPECT_TRUE(prompts.Requested(TCheckRequest::ProjectModified));
}

TEST(ProjectChecksOptions, RelativeTimesAreAskedAbout) {
  // On "No" nothing is converted: the option stays off, both relative items remain and the cycle
  // count stays at runACycle's 1. Conversion therefore runs only after the question is agreed to.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    TProject project;
    runACycle(project);
    twoRelativeItems(project);
    // The scripted answers are given to the questions in order, one answer per question.
    TScriptedCheckPrompts prompts({yes});
    EXPECT_EQ(SwitchExpandYearPlanOn(project, prompts), yes);
    EXPECT_EQ(prompts.Questions, Strings{kRelativeQuestion});
    EXPECT_EQ(project.HasOption(poExpandYearPlan), yes);
    EXPECT_EQ(project.DayPlans().RelativeItemCount(), yes ? 0 : 2);
    EXPECT_EQ(project.Cycles().Count(), yes ? 2 : 1);
  }
}

TEST(ProjectChecksOptions, CallsAreAskedAboutWhenTheFirstModelCannotRunThemWithTheExtendedYearPlan) {
  const struct Row {
    const char* what;
    std::uint32_t flags;
    bool yes;
    Strings questions;
    bool switched;
    bool callsStay;
  } rows[] = {
      {"No", kAll & ~mfCallsWithExtendedYearPlan, false, {kCallsQuestion}, false, true},
      {"Yes", kAll & ~mfCallsWithExtendedYearPlan, true, {kCallsQuestion}, true, false},
      {"a model that runs them", kAll, false, {}, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto model = makeModel({.Flags = row.flags});
    TProject project;
    // AddController makes this model the project's first controller, which is the model the calls
    // check consults. In the earlier test without a controller, an active call list raised no
    // question.
    project.AddController(*model);
    runACycle(project);
    TPhaseList& calls = project.Phases().Call2Phases();
    useCallList(calls);
    TScriptedCheckPrompts prompts({row.yes});
    EXPECT_EQ(SwitchExpandYearPlanOn(project, prompts), row.switched);
    EXPECT_EQ(prompts.Questions, row.questions);
    EXPECT_EQ(project.HasOption(poExpandYearPlan), row.switched);
    // Agreeing removes the calls: CallActive is cleared, the count drops from 3 to 2, and
    // RefreshProgramPage is requested.
    EXPECT_EQ(calls.CallActive(), row.callsStay);
    EXPECT_EQ(calls.Count(), row.callsStay ? 3 : 2);
    EXPECT_EQ(prompts.Requested(TCheckRequest::RefreshProgramPage), !row.callsStay);
  }
}

TEST(ProjectChecksOptions, SwitchingOffAsksOnlyWhenACycleWouldGo) {
  const struct Row {
    const char* what;
    bool reorder;
    bool yes;
    Strings questions;
    bool switched;
  } rows[] = {
      {"plain work-phase sequences", false, false, {}, true},
      {"a program of its own, No", true, false, {kBasicFormatQuestion}, false},
      {"a program of its own, Yes", true, true, {kBasicFormatQuestion}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TProject project;
    // After switching on, the added cycle sits at index 0, so basic moves to 1 and own to 2; the
    // else branch checks own at index 2.
    TProgram* basic = runACycle(project);
    TProgram* own = project.Cycles().AddCycle();
    TScriptedCheckPrompts switching;
    ASSERT_TRUE(SwitchExpandYearPlanOn(project, switching));
    if (row.reorder) {
      // Program step 0 is added to cycle index 2 (own). This gives own a format the basic plan
      // cannot hold, which is the only thing that makes switching off ask.
      ASSERT_NE(project.Cycles().AddProgramStep(2, 0, *project.Phases().WorkPhases().First()), nullptr);
    }

    TScriptedCheckPrompts prompts({row.yes});
    EXPECT_EQ(SwitchExpandYearPlanOff(project, prompts), row.switched);
    EXPECT_EQ(prompts.Questions, row.questions);
    EXPECT_EQ(project.HasOption(poExpandYearPlan), !row.switched);
    if (row.switched) {
      // The reserve cycle goes, and so does a program of its own.
      EXPECT_EQ(project.Cycles().Count(), row.reorder ? 1 : 2);
      EXPECT_EQ(project.Cycles().Cycle(0), basic);
    } else {
      // On a refusal, all three cycles stay where switching on left them.
      EXPECT_EQ(project.Cycles().Count(), 3);
      EXPECT_EQ(project.Cycles().Cycle(2), own);
    }
  }
}

// The option rules ask through the prompted content, so a refused question
// leaves the option word as it was.
TEST(ProjectChecksOptions, TheOptionRulesAskThroughThePromptedContent) {
  TProject project;
  runACycle(project);
  twoRelativeItems(project);
  // poCalcTProm is set on here only so that the last click can switch it off.
  project.SetOption(poCalcTProm, true);
  // noQuestion throws, so a question asked through the direct yes/no callback instead of through
  // the prompted content fails the test.
  const TAskYesNo noQuestion = [](const std::string&) -> bool { throw std::logic_error("unexpected question"); };

  TScriptedCheckPrompts refused({false});
  TPromptedOptionContent refusing(project, refused);
  // On a refusal, applyOptionClick returns the option word unchanged, which is why it is compared
  // with project.Options.
  EXPECT_EQ(
      applyOptionClick(project.Options, poExpandYearPlan, true, TSpecialPhasesRule::Optional, refusing, noQuestion),
      project.Options);
  EXPECT_EQ(refused.Questions, Strings{kRelativeQuestion});

  TScriptedCheckPrompts agreed({true});
  TPromptedOptionContent agreeing(project, agreed);
  // On agreement, the result is written back, and the relative items are converted by the prompted
  // content.
  project.Options =
      applyOptionClick(project.Options, poExpandYearPlan, true, TSpecialPhasesRule::Optional, agreeing, noQuestion);
  EXPECT_TRUE(project.HasOption(poExpandYearPlan));
  EXPECT_EQ(project.DayPlans().RelativeItemCount(), 0);

  // Universal transitions off takes the extended year plan along through its
  // own question; refused, both stay.
  ASSERT_NE(project.Cycles().AddProgramStep(1, 0, *project.Phases().WorkPhases().First()), nullptr);
  TScriptedCheckPrompts keeping({false});
  TPromptedOptionContent keeper(project, keeping);
  project.Options =
      applyOptionClick(project.Options, poCalcTProm, false, TSpecialPhasesRule::Optional, keeper, noQuestion);
  // Clicking poCalcTProm off cascades into switching off the extended year plan. That cascade asks
  // its own question, and refusing it keeps both options on.
  EXPECT_EQ(keeping.Questions, Strings{kBasicFormatQuestion});
  EXPECT_TRUE(project.HasOption(poExpandYearPlan));
  EXPECT_TRUE(project.HasOption(poCalcTProm));
}

}  // namespace
}  // namespace lir
