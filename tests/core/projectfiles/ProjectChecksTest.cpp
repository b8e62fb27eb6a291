// The checks around the list: the preconditions a build needs, the question
// that lists what the model cannot run, and what each answer does on the
// build path and on the path of a controller being added.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/Project.h"
#include "core/projectfiles/ProjectChecks.h"
#include "tests/core/projectfiles/ProjectChecksTestSupport.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

namespace lir {
namespace {

using test::makeModel;
using test::runACycle;
using test::TModelSpec;

constexpr std::uint32_t kAll = test::kEveryFeature;

// kOnlyOff, kEmptyCycles, kBrokenBlocks and kCall2 are warnings that stop the check; kNoDetectors
// and kCycleEnd are questions whose answer decides the result.
constexpr const char* kOnlyOff = "Невозможно создать конфигурацию: в суточных планах нет циклов, кроме ОС.";
constexpr const char* kEmptyCycles =
    "Невозможно создать конфигурацию: найдены пустые рабочие циклы.\r\n"
    "Каждый задействованный цикл должен содержать минимум одну фазу.";
constexpr const char* kBrokenBlocks =
    "Допустимое количество неработающих блоков должно быть меньше общего числа блоков.";
constexpr const char* kNoDetectors =
    "На вкладке адаптивного управления нет датчиков либо не задействована ни одна из фаз.\r\n"
    "Хотите продолжиить и полностью отключить адаптивное управление?";
constexpr const char* kCycleEnd =
    "Датчики для фазы 1, указанные для поиска разрывов с сохранением цикла, работать не будут.\r\n"
    "Всё равно продолжить создание конфигурации?";
constexpr const char* kCall2 =
    "Для датчиков алгоритма вызова ТВП или фазы выбран вызов ТВП2. Однако, чтобы контроллер мог вызывать ТВП2, в "
    "конфигурации должна быть хотя бы одна фаза ТВП2.";

using Strings = std::vector<std::string>;

// The helper turns poAdaptive on before adding the detector, so each detector row also runs the
// adaptive checks. It returns the detector so a test can keep working on it.
TDetector& addDetector(TProject& project, TAdaptiveAlgorithm algorithm, TDetectorPhase phase) {
  project.SetOption(poAdaptive, true);
  TDetector* detector = project.Adaptive().AddDetector(algorithm, -1);
  EXPECT_NE(detector, nullptr);
  project.Adaptive().SetDetectorPhase(*detector, phase);
  return *detector;
}

// The loop adds blocks - 1 blocks after ResetForModel(12). The row "as many as blocks" calls this
// with blocks=1 and maxBroken=1, treating that as one block with one allowed failure.
void outputBlocks(TProject& project, int blocks, int maxBroken) {
  project.Pra().ResetForModel(12);
  for (int b = 1; b < blocks; ++b) project.Pra().AddBlock();
  project.Pra().SetMaxBrokenBlocks(maxBroken);
}

// The fields hold the scripted answers, the questions and warnings expected in order, and the
// result CheckProjectForModel must return with building and fullCheck both true.
struct PreconditionRow {
  const char* what;
  std::function<void(TProject&)> setup;
  TModelSpec model;
  std::vector<bool> answers;
  Strings questions;
  Strings warnings;
  bool result;
};

// The rows are independent: each builds a fresh project and model in the loop below.
const PreconditionRow kPreconditions[] = {
    {"only «ОС» runs", [](TProject&) {}, {}, {}, {}, {kOnlyOff}, false},
    {"«ЖМ» is a program other than «ОС»",
     [](TProject& p) { p.DayPlans().Plan(0)->SetItemCycle(0, &p.Cycles().YellowFlashing()); },
     {},
     {},
     {},
     {},
     true},
    {"an empty cycle in use under the extended year plan",
     [](TProject& p) {
       // The extended year plan is on, and runACycle's new cycle is both empty and used by day
       // plan item 0, so the build is refused.
       p.SetOption(poExpandYearPlan, true);
       runACycle(p);
     },
     {},
     {},
     {},
     {kEmptyCycles},
     false},
    {"an empty cycle nobody uses",
     [](TProject& p) {
       p.SetOption(poExpandYearPlan, true);
       // The empty cycle exists, but the only day item runs YellowFlashing, so no empty cycle is
       // in use and the check passes.
       p.Cycles().AddCycle();
       p.DayPlans().Plan(0)->SetItemCycle(0, &p.Cycles().YellowFlashing());
     },
     {},
     {},
     {},
     {},
     true},
    {"failed blocks as many as blocks",
     [](TProject& p) {
       // runACycle lets the "only ОС" check pass, so the block check in this family 9 row is
       // reached.
       runACycle(p);
       // With 1 block and 1 allowed failure, the allowed count is not below the total. That gives
       // kBrokenBlocks and a ShowMaxBrokenBlocks request.
       outputBlocks(p, 1, 1);
     },
     {.Family = 9, .Id = 15},
     {},
     {},
     {kBrokenBlocks},
     false},
    {"failed blocks fewer than blocks",
     [](TProject& p) {
       runACycle(p);
       outputBlocks(p, 2, 1);
     },
     {.Family = 9, .Id = 15},
     {},
     {},
     {},
     true},
    {"failed blocks mean nothing outside family 9",
     [](TProject& p) {
       // The same 1-and-1 blocks pass under family 3, since only family 9 checks them.
       runACycle(p);
       outputBlocks(p, 1, 1);
     },
     {.Family = 3},
     {},
     {},
     {},
     true},
    {"adaptive control without detectors, No",
     [](TProject& p) {
       // Adaptive control is on with no detector, so the user is asked whether to switch it off
       // entirely.
       runACycle(p);
       p.SetOption(poAdaptive, true);
     },
     {},
     {false},
     {kNoDetectors},
     {},
     false},
    {"adaptive control without detectors, Yes",
     [](TProject& p) {
       runACycle(p);
       p.SetOption(poAdaptive, true);
     },
     {},
     {true},
     {kNoDetectors},
     {},
     true},
    {"detectors without a phase count as none",
     [](TProject& p) {
       runACycle(p);
       // A detector with an empty phase counts the same as having no detector at all.
       addDetector(p, aaGapSearch, {});
     },
     {},
     {false},
     {kNoDetectors},
     {},
     false},
    {"a cycle-keeping gap search on the last phase, No",
     [](TProject& p) {
       runACycle(p);
       addDetector(p, aaGapSearchKeepCycle, TDetectorPhase::Of(p.Phases().WorkPhases().Last()));
     },
     {},
     {false},
     {kCycleEnd},
     {},
     false},
    {"a cycle-keeping gap search on the last phase, Yes",
     [](TProject& p) {
       runACycle(p);
       addDetector(p, aaGapSearchKeepCycle, TDetectorPhase::Of(p.Phases().WorkPhases().Last()));
     },
     {},
     {true},
     {kCycleEnd},
     {},
     true},
    {"ТВП2 called without ТВП2 phases",
     [](TProject& p) {
       runACycle(p);
       // The scripted yes is never consumed, because this row ends with a warning, not a question.
       addDetector(p, aaCall, TDetectorPhase::Call2());
     },
     {},
     {true},
     {},
     {kCall2},
     false},
};

TEST(ProjectChecks, EachPreconditionWithItsMessage) {
  for (const PreconditionRow& row : kPreconditions) {
    SCOPED_TRACE(row.what);
    TProject project;
    row.setup(project);
    const auto model = makeModel(row.model);
    TScriptedCheckPrompts prompts(row.answers);
    EXPECT_EQ(CheckProjectForModel(project, *model, true, true, prompts), row.result);
    EXPECT_EQ(prompts.Questions, row.questions);
    EXPECT_EQ(prompts.Warnings, row.warnings);
    // ShowMaxBrokenBlocks is requested only in the row that warns about failed blocks.
    EXPECT_EQ(prompts.Requested(TCheckRequest::ShowMaxBrokenBlocks), row.warnings == Strings{kBrokenBlocks});
  }
}

// With building and fullCheck false, the preconditions are skipped: a project running only «ОС»,
// with adaptive control and no detectors, passes and keeps poAdaptive.
TEST(ProjectChecks, AddingAControllerRunsNoPrecondition) {
  TProject project;  // runs nothing but «ОС»
  project.SetOption(poAdaptive, true);
  const auto model = makeModel({});
  TScriptedCheckPrompts prompts;
  EXPECT_TRUE(CheckProjectForModel(project, *model, false, false, prompts));
  EXPECT_TRUE(prompts.Questions.empty());
  EXPECT_TRUE(prompts.Warnings.empty());
  EXPECT_TRUE(project.HasOption(poAdaptive));
}

TEST(ProjectChecks, AdaptiveControlWithNothingToDoIsSwitchedOffOnceThePreconditionsPass) {
  TProject project;
  runACycle(project);
  addDetector(project, aaGapSearch, {});
  // A parameter is set so that agreeing can be shown to clear the adaptive settings, not just the
  // option.
  ASSERT_TRUE(project.Adaptive().SetAlgParam(aaGapSearch, 9));
  const auto model = makeModel({});

  TScriptedCheckPrompts refused({false});
  // A refusal returns false and leaves both the option and the detector untouched.
  EXPECT_FALSE(CheckProjectForModel(project, *model, true, true, refused));
  EXPECT_TRUE(project.HasOption(poAdaptive));
  EXPECT_EQ(project.Adaptive().DetectorCount(), 1);

  TScriptedCheckPrompts agreed({true});
  // Agreeing passes the check, switches adaptive control off, clears all adaptive settings and
  // requests ProjectModified.
  EXPECT_TRUE(CheckProjectForModel(project, *model, true, true, agreed));
  EXPECT_FALSE(project.HasOption(poAdaptive));
  EXPECT_FALSE(project.Adaptive().HasSettings());
  EXPECT_TRUE(agreed.Requested(TCheckRequest::ProjectModified));
}

struct AnswerRow {
  const char* what;
  bool building;
  bool fullCheck;
  bool yes;
  bool result;
};

// A project with one thing the model lacks: the question, then the answer's
// effect on the project and the result.
TEST(ProjectChecks, TheQuestionAndWhatEachAnswerDoes) {
  // On the build path even "Yes" returns false, though the data is corrected; only the adding path
  // returns true after "Yes".
  const AnswerRow rows[] = {
      {"build, No", true, true, false, false},
      {"build, Yes: the build stops to let the user look", true, true, true, false},
      {"adding, No", false, false, false, false},
      {"adding, Yes: the controller is added", false, false, true, true},
  };
  // The model lacks only mfUniversalTransitions, so the single mismatch is poCalcTProm, which
  // becomes item 1 of the question.
  const auto model = makeModel({.Flags = kAll & ~mfUniversalTransitions});
  for (const AnswerRow& row : rows) {
    SCOPED_TRACE(row.what);
    TProject project;
    runACycle(project);
    project.SetOption(poCalcTProm, true);
    TScriptedCheckPrompts prompts({row.yes});
    EXPECT_EQ(CheckProjectForModel(project, *model, row.building, row.fullCheck, prompts), row.result);
    EXPECT_EQ(prompts.Questions,
              Strings{"Параметры контроллера ЛИР-проба не соответствуют текущим данным проекта:\r\n\r\n"
                      "1. Модель не поддерживает вычисляемые промтакты. Флаг должен быть снят.\r\n"
                      "\r\nПродолжить и отсечь неподдерживаемые данные автоматически?"});
    // "Yes" clears poCalcTProm on both paths; "No" leaves it set.
    EXPECT_EQ(project.HasOption(poCalcTProm), !row.yes);
    if (row.yes) {
      EXPECT_EQ(prompts.Warnings, Strings{"Данные проекта были исправлены под модель контроллера ЛИР-проба.\r\n"
                                          "Внимательно всё проверьте перед формированием конфигурации!"});
      // The two requests come in this order: RefreshProgramPage first, then ProjectModified.
      EXPECT_EQ(prompts.Requests,
                (std::vector<TCheckRequest>{TCheckRequest::RefreshProgramPage, TCheckRequest::ProjectModified}));
    } else {
      EXPECT_TRUE(prompts.Warnings.empty());
      EXPECT_TRUE(prompts.Requests.empty());
    }
  }
}

TEST(ProjectChecks, AModelThatFitsAsksNothing) {
  TProject project;
  runACycle(project);
  project.SetOption(poCalcTProm, true);
  const auto model = makeModel({});
  // Both paths are run, with fullCheck equal to building, on a project whose options the model
  // supports.
  for (const bool building : {true, false}) {
    TScriptedCheckPrompts prompts;
    EXPECT_TRUE(CheckProjectForModel(project, *model, building, building, prompts));
    EXPECT_TRUE(prompts.Questions.empty());
    EXPECT_TRUE(prompts.Warnings.empty());
    EXPECT_TRUE(prompts.Requests.empty());
  }
}

// A project made for a sample model with most features, checked against the
// oldest sample model, which has none of them, no call input and small limits.
TEST(ProjectChecks, TheOldestSampleModelListsEverythingInOrderAndTheCorrectionMendsIt) {
  TProject project;
  // The project's controller is sample model 14, with the feature set the project is built around.
  project.AddController(test::sampleModel(14));
  TProgram* first = runACycle(project);
  ASSERT_NE(first, nullptr);
  // Four cycles are added after runACycle's, giving 5, one more than the oldest model's limit of
  // 4.
  TProgram* fifth = test::addCycles(project, 4);
  TDayPlan& plan = *project.DayPlans().Plan(0);
  // Seventeen inserts after the last item give the plan 18 items, over the limit of 16.
  for (int i = 0; i < 17; ++i) ASSERT_NE(plan.InsertItemAfter(plan.Count() - 1), nullptr);
  // Item 3 runs the fifth cycle, so removing that cycle also removes this item.
  plan.SetItemCycle(3, fifth);
  plan.DayItem(1)->AbsoluteTime = false;
  // A second week plan and a second year plan item go beyond what a model without a year plan
  // allows.
  ASSERT_NE(project.WeekPlans().NewWeekPlan(), nullptr);
  ASSERT_NE(project.YearPlan().InsertItemAfter(0), nullptr);
  test::useCallList(project.Phases().Call1Phases());
  ASSERT_NE(project.Phases().SpecialPhases().AddPhase(), nullptr);
  // poQuickStart is included although the model cannot refuse it; it is the only option expected
  // to survive the correction.
  project.Options =
      poSeasonTimeOff | poSpecPhases | poCalcTProm | poLampsHeating | poSaveBitDU | poOffFilterASUDD | poQuickStart;

  const TLIRModel& oldest = test::sampleModel(11);
  // The list numbers each mismatch in a fixed order and ends every entry with a line break.
  EXPECT_EQ(
      IncompatibilityList(project, oldest),
      "1. Модель поддерживает не более 4 рабочих циклов. Сейчас в проекте 5 рабочих циклов.\r\n"
      "2. В 1 рабочих планах число элементов превышает максимально допустимое для данноей модели количество: в "
      "каждом суточном плане может быть не более 16 элементов.\r\n"
      "3. У 1 элементов суточных планов указано относительное время, которое данная модель не поддерживает.\r\n"
      "4. Модель не поддерживает годовой план, из-за чего в проекте может быть не более одного недельного плана. "
      "Сейчас в проекте 2 недельных планов.\r\nГодовой план может содержать только одну запись.\r\n"
      "5. Модель не поддерживает ТВП. Фазы ТВП1 и ТВП2 должны быть удалены.\r\n"
      "6. Модель не поддерживает спецфазы. Флаг должен быть снят, а все спецфазы - удалены.\r\n"
      "7. Модель не поддерживает вычисляемые промтакты. Флаг должен быть снят.\r\n"
      "8. Модель не поддерживает функцию подогрева ламп (ШИМ). Флаг \"Все светофоры - ламповые\" должен быть "
      "снят.\r\n"
      "9. Модель не поддерживает сохранение бита диспетчерского управления. Флаг \"Запоминать бит ДУ\" должен быть "
      "снят.\r\n"
      "10. Модель не поддерживает функцию отключения фильтра АСУДД. Флаг должен быть снят.\r\n");

  TScriptedCheckPrompts prompts({true});
  // Adding with "Yes" corrects the project, after which the list for the same model comes back
  // empty.
  EXPECT_TRUE(CheckProjectForModel(project, oldest, false, false, prompts));
  EXPECT_EQ(IncompatibilityList(project, oldest), "");
  EXPECT_EQ(project.Cycles().Count(), 4);
  // Cut to 16 items from the end first, then the item of the fifth cycle went.
  EXPECT_EQ(plan.Count(), 15);
  EXPECT_EQ(project.DayPlans().RelativeItemCount(), 0);
  EXPECT_EQ(project.WeekPlans().Count(), 1);
  EXPECT_EQ(project.YearPlan().Count(), 1);
  EXPECT_FALSE(project.Phases().Call1Phases().CallActive());
  EXPECT_EQ(project.Phases().SpecialPhases().Count(), 0);
  // The season time goes as well, though the list never names it; quick
  // start is not the model's to refuse.
  EXPECT_EQ(project.Options, poQuickStart);
  // After the deletions, the phase numbering is checked to be normal again.
  EXPECT_TRUE(project.Phases().NumbersNormal());
}

}  // namespace
}  // namespace lir
