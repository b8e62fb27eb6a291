/*
 * Checks the option rules as functions of the options and a controller model. They decide which
 * option boxes are enabled, which management systems are offered and whether their settings show,
 * how options are fitted to a model, and what one click does. Clicks go through applyOptionClick
 * with FakeContent, which records deletions and year-plan conversions, and with a question
 * callback whose answer the fixture sets. Passing nullptr for the model stands for a project
 * without a controller.
 */
#include "core/model/ProjectOptionRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/model/controllers/LIRModels.h"

namespace lir {
namespace {

// InternalID defaults to 1, so only the tests that ask for them meet IDs 15 and 16, which never
// enable the special phases box.
std::unique_ptr<TLIRModel> makeModel(std::uint32_t flags, std::int32_t id = 1) {
  TLIRModelData data;
  data.Flags = flags;
  data.InternalID = id;
  data.Description = "Тестовая модель";
  return std::make_unique<TLIRModel>(data);
}

// -- enabling -----------------------------------------------------------------

struct EnablingRow {
  const char* what;
  bool hasModel;
  std::uint32_t flags;
  std::int32_t id;
  TProjectOptions options;
  TOptionBoxEnabling expected;  // SeasonTimeOff, CalcTProm, SpecPhases, ExpandYearPlan, LampsHeating, Adaptive
};

// The six options whose boxes depend on the model, used to show that checked boxes stay enabled.
constexpr TProjectOptions kAllModelDependent =
    poSeasonTimeOff | poCalcTProm | poSpecPhases | poExpandYearPlan | poLampsHeating | poAdaptive;
// A model with every flag that special phases and the extended plan need; their boxes still open
// only once poCalcTProm is checked.
constexpr std::uint32_t kUniversalModel = mfUniversalTransitions | mfSpecialPhases | mfExtendedYearPlan;

// Without a controller all six boxes are enabled. A bare model disables the unchecked ones but
// keeps checked ones enabled so they can be cleared, except special phases. Special phases and the
// extended plan need both their model bit and checked universal transitions, and IDs 15 and 16
// never enable special phases.
const EnablingRow kEnablingRows[] = {
    {"no controller: everything", false, 0, 0, 0, {true, true, true, true, true, true}},
    {"bare model, nothing checked", true, 0, 1, 0, {false, false, false, false, false, false}},
    {"bare model keeps checked boxes enabled, except special phases", true, 0, 1, kAllModelDependent,
     {true, true, false, true, true, true}},
    {"season time switch-off", true, mfSeasonTimeSwitchOff, 1, 0, {true, false, false, false, false, false}},
    {"universal transitions alone", true, mfUniversalTransitions, 1, 0, {false, true, false, false, false, false}},
    {"special phases and extended plan wait for universal transitions", true, kUniversalModel, 1, 0,
     {false, true, false, false, false, false}},
    {"universal transitions on open both", true, kUniversalModel, 1, poCalcTProm,
     {false, true, true, true, false, false}},
    {"model 15 runs its special phases itself", true, kUniversalModel, 15, poCalcTProm,
     {false, true, false, true, false, false}},
    {"model 16 likewise", true, kUniversalModel, 16, poCalcTProm | poSpecPhases,
     {false, true, false, true, false, false}},
    {"checked special phases without universal transitions", true, kUniversalModel, 1, poSpecPhases,
     {false, true, false, false, false, false}},
    {"extended plan without the model bit", true, mfUniversalTransitions | mfSpecialPhases, 1, poCalcTProm,
     {false, true, true, false, false, false}},
    {"lamp heating", true, mfPwmLampHeating, 1, 0, {false, false, false, false, true, false}},
    {"adaptive control", true, mfAdaptiveControl, 1, 0, {false, false, false, false, false, true}},
};

TEST(ProjectOptionRules, EnablingFollowsTheFirstModelAndTheCheckedBoxes) {
  for (const EnablingRow& row : kEnablingRows) {
    SCOPED_TRACE(row.what);
    const auto model = makeModel(row.flags, row.id);
    // hasModel false passes nullptr, the project without a controller.
    EXPECT_EQ(optionBoxEnabling(row.options, row.hasModel ? model.get() : nullptr), row.expected);
  }
}

// -- management systems ---------------------------------------------------------

TEST(ProjectOptionRules, ManagementSystemsFollowTheModelFlags) {
  using S = TManagementSystem;
  struct Row {
    bool hasModel;
    std::uint32_t flags;
    std::vector<S> offered;
    bool shown;
  };
  // Without a model both systems are offered and the settings shown. A model with neither system
  // flag offers only AsuddVm and hides the settings, while mfFurtherManagementSystem shows them
  // with AsuddVm alone.
  const Row rows[] = {
      {false, 0, {S::AsuddVm, S::AssUd}, true},
      {true, 0, {S::AsuddVm}, false},
      {true, mfAsuddVmSystem, {S::AsuddVm}, true},
      {true, mfAssUdSystem, {S::AssUd}, true},
      {true, mfAsuddVmSystem | mfAssUdSystem, {S::AsuddVm, S::AssUd}, true},
      {true, mfFurtherManagementSystem, {S::AsuddVm}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << row.flags << " model " << row.hasModel);
    const auto model = makeModel(row.flags);
    const TLIRModel* m = row.hasModel ? model.get() : nullptr;
    EXPECT_EQ(offeredManagementSystems(m), row.offered);
    EXPECT_EQ(managementSettingsShown(m), row.shown);
  }
  EXPECT_EQ(managementSystemCaption(S::AsuddVm), "Велмира АСУДД-ВМ");
  EXPECT_EQ(managementSystemCaption(S::AssUd), "АСС-УД (Омск)");
  // withManagementSystem sets poAssUdSystem for AssUd and clears it for AsuddVm, leaving the other
  // bits as they are.
  EXPECT_EQ(withManagementSystem(poSeasonTimeOff, S::AssUd), poSeasonTimeOff | poAssUdSystem);
  EXPECT_EQ(withManagementSystem(poSeasonTimeOff | poAssUdSystem, S::AsuddVm), poSeasonTimeOff);
}

TEST(ProjectOptionRules, FittingToAModelDropsWhatItCannotRun) {
  // The third argument of optionsFittedToModel says whether special phases exist in the project.
  const auto bare = makeModel(mfAsuddVmSystem);
  const auto special = makeModel(mfSpecialPhases | mfAssUdSystem);
  const TProjectOptions withSpecial = poCalcTProm | poSpecPhases;
  // Special phases go only when the model lacks them and none exist.
  EXPECT_EQ(optionsFittedToModel(withSpecial, bare.get(), false), poCalcTProm);
  EXPECT_EQ(optionsFittedToModel(withSpecial, bare.get(), true), withSpecial);
  // The model that only runs АСС-УД makes member 7 follow its single system.
  EXPECT_EQ(optionsFittedToModel(withSpecial, special.get(), false), withSpecial | poAssUdSystem);
  // A model without mfAssUdSystem drops the poAssUdSystem bit.
  EXPECT_EQ(optionsFittedToModel(poAssUdSystem, bare.get(), false), 0);
  // Without a controller nothing is judged.
  EXPECT_EQ(optionsFittedToModel(withSpecial | poAssUdSystem, nullptr, false), withSpecial | poAssUdSystem);
}

// -- clicks -------------------------------------------------------------------

class FakeContent : public TOptionContent {
 public:
  // Stands for the project's content: existence flags the test sets, and counters of what a click
  // deleted.
  bool SpecialPhasesExist() const override { return specialPhases; }
  void DeleteSpecialPhases() override {
    specialPhases = false;
    ++deletedSpecialPhases;
  }
  bool AdaptiveDetectorsExist() const override { return detectors; }
  void DeleteAdaptiveDetectors() override {
    detectors = false;
    ++deletedDetectors;
  }
  // Records each requested direction and answers allowYearPlanSwitch, which tells the click
  // whether the cycles converted.
  bool SwitchExpandYearPlan(bool on) override {
    switches.push_back(on);
    return allowYearPlanSwitch;
  }

  bool specialPhases = false;
  bool detectors = false;
  bool allowYearPlanSwitch = true;
  int deletedSpecialPhases = 0;
  int deletedDetectors = 0;
  std::vector<bool> switches;
};

class OptionClick : public testing::Test {
 protected:
  TProjectOptions click(TProjectOptions options, TProjectOption option, bool checked,
                        TSpecialPhasesRule rule = TSpecialPhasesRule::Optional) {
    // Each question is appended to questions and answered with answer, which tests change between
    // clicks.
    return applyOptionClick(options, option, checked, rule, content, [this](const std::string& question) {
      questions.push_back(question);
      return answer;
    });
  }

  FakeContent content;
  bool answer = true;
  std::vector<std::string> questions;
};

TEST_F(OptionClick, PlainMembersSwitchWithoutAQuestion) {
  // With no content behind them, even the options that own content switch freely.
  for (const TProjectOption option : {poSmartSO, poQuickStart, poQuickCall, poCalcTProm, poSeasonTimeOff,
                                      poOffFilterASUDD, poSaveBitDU, poSpecPhases, poLampsHeating,
                                      poExpandYearPlan, poAdaptive, poLedLight}) {
    SCOPED_TRACE(option);
    // Starting from poQuickStart without the option, only the option's own bit flips: for
    // poQuickStart itself the start is 0 and the result is poQuickStart.
    const TProjectOptions on = click(poQuickStart & ~option, option, true);
    EXPECT_EQ(on, (poQuickStart & ~option) | option);
    EXPECT_EQ(click(on, option, false), on & ~option);
  }
  EXPECT_TRUE(questions.empty());
}

// Special phases exist, yet unchecking them while already off, or checking an extended plan
// already on, asks nothing and converts nothing.
TEST_F(OptionClick, ClickOnTheShownStateChangesNothing) {
  content.specialPhases = true;
  EXPECT_EQ(click(poSeasonTimeOff, poSpecPhases, false), poSeasonTimeOff);
  EXPECT_EQ(click(poExpandYearPlan, poExpandYearPlan, true), poExpandYearPlan);
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(content.switches.empty());
}

// Only TSpecialPhasesRule::WithUniversalTransitions adds poSpecPhases when universal transitions
// go on.
TEST_F(OptionClick, UniversalTransitionsBringSpecialPhasesOnlyUnderTheirRule) {
  EXPECT_EQ(click(0, poCalcTProm, true, TSpecialPhasesRule::Optional), poCalcTProm);
  EXPECT_EQ(click(0, poCalcTProm, true, TSpecialPhasesRule::WithUniversalTransitions), poCalcTProm | poSpecPhases);
  // Switching the universal transitions off under that rule is an ordinary click.
  EXPECT_EQ(click(poCalcTProm | poSpecPhases, poCalcTProm, false, TSpecialPhasesRule::WithUniversalTransitions), 0);
}

// For each option with content, No keeps the option and deletes nothing, while Yes clears only
// that bit and deletes once. The same question is asked both times.
TEST_F(OptionClick, ExistingContentIsDeletedOnlyOnYes) {
  struct Row {
    TProjectOption option;
    const char* question;
  };
  for (const Row row : {Row{poSpecPhases, kDeleteSpecialPhasesQuestion}, Row{poAdaptive, kDeleteDetectorsQuestion}}) {
    SCOPED_TRACE(row.question);
    // Fresh content and questions for each row, so counts from the previous row do not carry over.
    content = FakeContent{};
    // Both kinds of content exist, so the single deletion shows that only the clicked option's
    // content goes.
    content.specialPhases = content.detectors = true;
    questions.clear();
    const TProjectOptions options = poSeasonTimeOff | row.option;

    answer = false;
    EXPECT_EQ(click(options, row.option, false), options);
    EXPECT_EQ(content.deletedSpecialPhases + content.deletedDetectors, 0);

    answer = true;
    EXPECT_EQ(click(options, row.option, false), poSeasonTimeOff);
    EXPECT_EQ(content.deletedSpecialPhases + content.deletedDetectors, 1);
    EXPECT_EQ(questions, (std::vector<std::string>{row.question, row.question}));
  }
}

// Switching universal transitions off first asks about the special phases, then asks the content
// to convert the year plan back.
TEST_F(OptionClick, UniversalTransitionsOffTakesSpecialPhasesAndTheExtendedPlanFirst) {
  const TProjectOptions all = poCalcTProm | poSpecPhases | poExpandYearPlan;
  content.specialPhases = true;

  answer = false;  // keep the special phases: nothing changes
  EXPECT_EQ(click(all, poCalcTProm, false), all);
  EXPECT_TRUE(content.switches.empty());

  answer = true;
  content.allowYearPlanSwitch = false;  // the plan refuses: the special phases are gone, the rest stays
  EXPECT_EQ(click(all, poCalcTProm, false), poCalcTProm | poExpandYearPlan);
  EXPECT_EQ(content.deletedSpecialPhases, 1);
  EXPECT_EQ(content.switches, std::vector<bool>{false});

  content.allowYearPlanSwitch = true;
  // No special phases exist now, so no question is asked; the two recorded questions come from the
  // earlier clicks. The plan converts, so its bit and poCalcTProm both go and poLedLight stays.
  EXPECT_EQ(click(poCalcTProm | poExpandYearPlan | poLedLight, poCalcTProm, false), poLedLight);
  EXPECT_EQ(content.switches, (std::vector<bool>{false, false}));
  EXPECT_EQ(questions.size(), 2u);
}

// A refused conversion leaves the bit as it was in both directions. Every attempt is still
// recorded, giving true, false, true.
TEST_F(OptionClick, TheExtendedYearPlanSwitchesOnlyWhenTheContentConverts) {
  content.allowYearPlanSwitch = false;
  EXPECT_EQ(click(poCalcTProm, poExpandYearPlan, true), poCalcTProm);
  EXPECT_EQ(click(poCalcTProm | poExpandYearPlan, poExpandYearPlan, false), poCalcTProm | poExpandYearPlan);
  content.allowYearPlanSwitch = true;
  EXPECT_EQ(click(poCalcTProm, poExpandYearPlan, true), poCalcTProm | poExpandYearPlan);
  EXPECT_EQ(content.switches, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace lir
