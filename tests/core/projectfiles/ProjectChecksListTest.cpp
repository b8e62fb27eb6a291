// The numbered list of what a project holds that a model cannot run: every
// item with its exact text, the numbering across items, and the correction
// that mends exactly what the list names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/model/Project.h"
#include "core/projectfiles/ProjectChecks.h"
#include "core/projectfiles/ProjectChecksList.h"
#include "tests/core/projectfiles/ProjectChecksTestSupport.h"

namespace lir {
namespace {

using test::addCycles;
using test::makeModel;
using test::TModelSpec;
using test::useCallList;

// Every feature flag set; rows clear the ones a case needs to be missing.
constexpr std::uint32_t kAll = test::kEveryFeature;

// Appends count items after the current last one. On failure ASSERT_NE returns only from this
// helper, and the row goes on.
void addDayItems(TDayPlan& plan, int count) {
  for (int i = 0; i < count; ++i) ASSERT_NE(plan.InsertItemAfter(plan.Count() - 1), nullptr);
}

// Three items in the first day plan, two of them relative.
void twoRelativeItems(TProject& project) {
  // The plan starts with one item and gets two more. Items 1 and 2 turn relative and item 0 stays
  // absolute, which gives the count 2 in the expected texts.
  TDayPlan& plan = *project.DayPlans().Plan(0);
  addDayItems(plan, 2);
  plan.DayItem(1)->AbsoluteTime = false;
  plan.DayItem(2)->AbsoluteTime = false;
}

// Adds a detector with phase number -1 and then binds it to ТВП1, the binding a model without call
// inputs reports.
void detectorCallingTvp1(TProject& project) {
  project.SetOption(poAdaptive, true);
  TDetector* detector = project.Adaptive().AddDetector(aaCall, -1);
  ASSERT_NE(detector, nullptr);
  project.Adaptive().SetDetectorPhase(*detector, TDetectorPhase::Call1());
}

// Returns a setup that ORs the given options into the project's options and leaves the options
// already set.
std::function<void(TProject&)> options(TProjectOptions on) {
  return [on](TProject& project) { project.Options = static_cast<TProjectOptions>(project.Options | on); };
}

// One case: setup runs on a fresh project, model builds the model spec, and expected is the exact
// list text, empty when the project fits.
struct ListRow {
  const char* what;
  std::function<void(TProject&)> setup;
  TModelSpec model;
  std::string expected;
};

// Each item reads "N. text" and ends with a CR LF pair, and numbering runs across items, as the
// last two rows show. Rows with an empty text pin cases that must raise nothing: the cycle count
// at the limit, ТВП1 with one input, and options whose own feature is present.
const ListRow kRows[] = {
    {"a project that fits", [](TProject&) {}, {}, ""},
    {"more cycles than the model runs",
     [](TProject& p) { addCycles(p, 3); },
     {.MaxCycles = 2},
     "1. Модель поддерживает не более 2 рабочих циклов. Сейчас в проекте 3 рабочих циклов.\r\n"},
    {"as many cycles as the model runs", [](TProject& p) { addCycles(p, 2); }, {.MaxCycles = 2}, ""},
    {"two day plans over the item limit, one at it",
     [](TProject& p) {
       // Each day plan starts with one item, so the three plans hold 3, 3 and 2 against
       // MaxDayItems 2. That makes two plans over the limit and one at it, hence "В 2 рабочих
       // планах".
       addDayItems(*p.DayPlans().Plan(0), 2);
       addDayItems(*p.DayPlans().NewDayPlan(), 2);
       addDayItems(*p.DayPlans().NewDayPlan(), 1);
     },
     {.MaxDayItems = 2},
     "1. В 2 рабочих планах число элементов превышает максимально допустимое для данноей модели количество: в "
     "каждом суточном плане может быть не более 2 элементов.\r\n"},
    {"relative times the model lacks",
     twoRelativeItems,
     {.Flags = kAll & ~mfRelativeDayPlanTime},
     "1. У 2 элементов суточных планов указано относительное время, которое данная модель не поддерживает.\r\n"},
    {"relative times under the extended year plan",
     [](TProject& p) {
       // The default model runs relative times, but the extended year plan does not, so the item
       // names the plan instead of the model.
       twoRelativeItems(p);
       p.SetOption(poExpandYearPlan, true);
     },
     {},
     "1. У 2 элементов суточных планов указано относительное время, которое не поддерживается в расширенном годовом "
     "плане.\r\n"},
    {"relative times the model runs", twoRelativeItems, {}, ""},
    {"week plans without year plan",
     [](TProject& p) {
       // Together with the plan a project starts with, this makes three week plans, the count the
       // text quotes.
       p.WeekPlans().NewWeekPlan();
       p.WeekPlans().NewWeekPlan();
     },
     {.Flags = kAll & ~mfYearPlan},
     "1. Модель не поддерживает годовой план, из-за чего в проекте может быть не более одного недельного плана. "
     "Сейчас в проекте 3 недельных планов.\r\nГодовой план может содержать только одну запись.\r\n"},
    {"year-plan items without year plan, one week plan",
     [](TProject& p) { p.YearPlan().InsertItemAfter(0); },
     {.Flags = kAll & ~mfYearPlan},
     "1. Модель не поддерживает годовой план, из-за чего в проекте может быть не более одного недельного плана. "
     "Сейчас в проекте 1 недельных планов.\r\nГодовой план может содержать только одну запись.\r\n"},
    {"more year-plan items than the model keeps",
     [](TProject& p) {
       // One item plus two makes three against MaxYearItems 2.
       p.YearPlan().InsertItemAfter(0);
       p.YearPlan().InsertItemAfter(1);
     },
     {.MaxYearItems = 2},
     "1. В годовом плане 3 элементов, что превышает максимально допустимое для данной модели количество (2 "
     "элементов).\r\n"},
    {"a call list without call inputs",
     [](TProject& p) { useCallList(p.Phases().Call2Phases()); },
     {.Inputs = 0},
     "1. Модель не поддерживает ТВП. Фазы ТВП1 и ТВП2 должны быть удалены.\r\n"},
    {"ТВП2 with one call input",
     [](TProject& p) { useCallList(p.Phases().Call2Phases()); },
     {.Inputs = 1},
     "1. Модель поддерживает только одно ТВП. Фазы ТВП2 должны быть удалены\r\n"},
    {"ТВП1 with one call input", [](TProject& p) { useCallList(p.Phases().Call1Phases()); }, {.Inputs = 1}, ""},
    {"ТВП under an extended year plan that runs none",
     [](TProject& p) {
       // The model keeps the extended year plan but not calls under it, so the item asks for every
       // ТВП phase to go.
       useCallList(p.Phases().Call1Phases());
       p.SetOption(poExpandYearPlan, true);
     },
     {.Flags = kAll & ~mfCallsWithExtendedYearPlan},
     "1. Модель не поддерживает ТВП совместно с расширенным годовым планом. \r\nВсе фазы ТВП должны быть "
     "удалены.\r\n"},
    {"ТВП under an extended year plan the model lacks altogether",
     [](TProject& p) {
       // Lacking the extended year plan altogether, the model reports the extended-year-plan item
       // in place of the ТВП one: one line, not two.
       useCallList(p.Phases().Call1Phases());
       p.SetOption(poExpandYearPlan, true);
     },
     {.Flags = kAll & ~(mfCallsWithExtendedYearPlan | mfExtendedYearPlan)},
     "1. Модель не поддерживает расширенный годовой план. Соответствующий флаг должен быть снят, а все рабочие "
     "циклы и ссылающиеся на них элементы суточных планов - удалены.\r\n"},
    {"special phases",
     options(poSpecPhases),
     {.Flags = kAll & ~mfSpecialPhases},
     "1. Модель не поддерживает спецфазы. Флаг должен быть снят, а все спецфазы - удалены.\r\n"},
    {"universal transitions",
     options(poCalcTProm),
     {.Flags = kAll & ~mfUniversalTransitions},
     "1. Модель не поддерживает вычисляемые промтакты. Флаг должен быть снят.\r\n"},
    {"lamp heating",
     options(poLampsHeating),
     {.Flags = kAll & ~mfPwmLampHeating},
     "1. Модель не поддерживает функцию подогрева ламп (ШИМ). Флаг \"Все светофоры - ламповые\" должен быть "
     "снят.\r\n"},
    {"adaptive control",
     options(poAdaptive),
     {.Flags = kAll & ~mfAdaptiveControl},
     "1. Модель не поддерживает адаптивное управление. Соответствующий флаг должен быть снят, а записи датчиков - "
     "удалены.\r\n"},
    {"the dispatcher bit",
     options(poSaveBitDU),
     {.Flags = kAll & ~mfRememberDispatcherBit},
     "1. Модель не поддерживает сохранение бита диспетчерского управления. Флаг \"Запоминать бит ДУ\" должен быть "
     "снят.\r\n"},
    {"the dispatcher bit on a model that only lacks the filter switch",
     options(poSaveBitDU),
     {.Flags = kAll & ~mfManagementFilterSwitchOff},
     ""},
    {"the filter switch",
     options(poOffFilterASUDD),
     {.Flags = kAll & ~mfManagementFilterSwitchOff},
     "1. Модель не поддерживает функцию отключения фильтра АСУДД. Флаг должен быть снят.\r\n"},
    {"the filter switch on a model that only lacks the dispatcher bit",
     options(poOffFilterASUDD),
     {.Flags = kAll & ~mfRememberDispatcherBit},
     ""},
    {"season time switch-off is mended silently",
     options(poSeasonTimeOff),
     {.Flags = kAll & ~mfSeasonTimeSwitchOff},
     ""},
    {"a detector calls ТВП1 on a model without call inputs",
     detectorCallingTvp1,
     {.Inputs = 0},
     "1. Модель не поддерживает ТВП. Однако для датчиков адаптивного управления в алгоритме вызова ТВП или фазы "
     "указано ТВП1.\r\n"},
    {"the street light outside family 9",
     options(poLedLight),
     {.Family = 3},
     "1. Модель не поддерживает светильник. Флаг \"Светильник\" должен быть снят.\r\n"},
    {"the street light in family 9", options(poLedLight), {.Family = 9}, ""},
    {"the adaptive item and two others are numbered 1, 2, 3",
     options(poSpecPhases | poAdaptive | poSaveBitDU),
     {.Flags = kAll & ~(mfSpecialPhases | mfAdaptiveControl | mfRememberDispatcherBit)},
     "1. Модель не поддерживает спецфазы. Флаг должен быть снят, а все спецфазы - удалены.\r\n"
     "2. Модель не поддерживает адаптивное управление. Соответствующий флаг должен быть снят, а записи датчиков - "
     "удалены.\r\n"
     "3. Модель не поддерживает сохранение бита диспетчерского управления. Флаг \"Запоминать бит ДУ\" должен быть "
     "снят.\r\n"},
    {"the ТВП1 detectors end their own line and the street light follows with the next number",
     [](TProject& p) {
       // Three findings in one list: the call list in use gives item 1, the ТВП1 detector gives
       // item 2 on its own line, and the street light gives item 3.
       p.SetOption(poLedLight, true);
       useCallList(p.Phases().Call1Phases());
       detectorCallingTvp1(p);
     },
     {.Inputs = 0, .Family = 3},
     "1. Модель не поддерживает ТВП. Фазы ТВП1 и ТВП2 должны быть удалены.\r\n"
     "2. Модель не поддерживает ТВП. Однако для датчиков адаптивного управления в алгоритме вызова ТВП или фазы "
     "указано ТВП1.\r\n"
     "3. Модель не поддерживает светильник. Флаг \"Светильник\" должен быть снят.\r\n"},
};

// Each row runs on a fresh project, and the list text must match exactly, numbering and line ends
// included.
TEST(ProjectChecksList, EveryItemWithItsTextAndNumber) {
  for (const ListRow& row : kRows) {
    SCOPED_TRACE(row.what);
    TProject project;
    row.setup(project);
    const auto model = makeModel(row.model);
    EXPECT_EQ(IncompatibilityList(project, *model), row.expected);
  }
}

// For every row with a finding, agreeing to the one question must leave the list empty, so each
// named item has a correction that clears it.
TEST(ProjectChecksList, TheCorrectionMendsWhatTheListNames) {
  for (const ListRow& row : kRows) {
    if (row.expected.empty()) continue;
    SCOPED_TRACE(row.what);
    TProject project;
    row.setup(project);
    const auto model = makeModel(row.model);
    TScriptedCheckPrompts prompts({true});
    EXPECT_TRUE(CheckProjectForModel(project, *model, false, false, prompts));
    ASSERT_EQ(prompts.Questions.size(), 1u);
    EXPECT_EQ(IncompatibilityList(project, *model), "");
  }
}

// Findings report what blocks the configuration and what is incompatible, and change nothing. With
// no cycle but ОС, the plain stop blocks without asking, while the special-phase item is still
// listed.
TEST(ProjectChecksList, FindingsNameTheFirstStopWithoutChangingAnything) {
  const auto model = makeModel({.Flags = kAll & ~mfSpecialPhases});
  TProject project;
  project.SetOption(poSpecPhases, true);
  project.SetOption(poAdaptive, true);

  // Only «ОС» runs: the plain stop comes before the adaptive question.
  TProjectCheckFindings findings = FindProjectCheckFindings(project, *model, true);
  EXPECT_EQ(findings.Blocking, "Невозможно создать конфигурацию: в суточных планах нет циклов, кроме ОС.");
  EXPECT_FALSE(findings.BlockingAsks);
  EXPECT_EQ(findings.Incompatibilities,
            "1. Модель не поддерживает спецфазы. Флаг должен быть снят, а все спецфазы - удалены.\r\n");

  // With a cycle running, the ОС stop is gone, and adaptive control with no detectors becomes a
  // blocking question put to the user.
  test::runACycle(project);
  findings = FindProjectCheckFindings(project, *model, true);
  EXPECT_EQ(findings.Blocking,
            "На вкладке адаптивного управления нет датчиков либо не задействована ни одна из фаз.\r\n"
            "Хотите продолжиить и полностью отключить адаптивное управление?");
  EXPECT_TRUE(findings.BlockingAsks);
  // Finding the blocking question left both options set; only a correction clears them.
  EXPECT_TRUE(project.HasOption(poAdaptive));
  EXPECT_TRUE(project.HasOption(poSpecPhases));

  // Adding a controller runs no precondition.
  EXPECT_EQ(FindProjectCheckFindings(project, *model, false).Blocking, "");
}

}  // namespace
}  // namespace lir
