/*
 * Drives applyOptionClick against a TProjectOptionContent bound to a real project, so the answers
 * to its questions change the project itself. Switching special phases off asks
 * kDeleteSpecialPhasesQuestion and deletes the phases only on yes. Switching the extended year
 * plan on adds the reserve cycle first in the list, and switching it off removes it again.
 * applyOptionClick returns the new options, and the test copies them back into project.Options
 * itself.
 */
#include "core/model/ProjectOptionContent.h"

#include <gtest/gtest.h>

#include "core/model/Project.h"
#include "core/model/cycles/CycleList.h"
#include "core/model/phases/Phases.h"

namespace lir {
namespace {

// Under the Optional rule, switching universal transitions on brings no special phases with it.
constexpr auto kOwnRule = TSpecialPhasesRule::Optional;

TEST(ProjectOptionContentTest, SwitchingSpecialPhasesOffAsksAndDeletesThem) {
  TProject project;
  TProjectOptionContent content(project);
  project.SetOption(poCalcTProm, true);
  project.SetOption(poSpecPhases, true);
  ASSERT_NE(project.Phases().SpecialPhases().AddPhase(), nullptr);
  EXPECT_TRUE(content.SpecialPhasesExist());

  std::string asked;
  const auto refuse = [&asked](const std::string& question) {
    asked = question;
    return false;
  };
  TProjectOptions options = applyOptionClick(project.Options, poSpecPhases, false, kOwnRule, content, refuse);
  EXPECT_EQ(asked, kDeleteSpecialPhasesQuestion);
  EXPECT_TRUE(options & poSpecPhases) << "No keeps the option and the phases";
  EXPECT_EQ(project.Phases().SpecialPhases().Count(), 1);

  options = applyOptionClick(project.Options, poSpecPhases, false, kOwnRule, content,
                             [](const std::string&) { return true; });
  EXPECT_FALSE(options & poSpecPhases);
  EXPECT_EQ(project.Phases().SpecialPhases().Count(), 0);
}

TEST(ProjectOptionContentTest, ExtendedYearPlanConvertsTheCyclesBothWays) {
  TProject project;
  TProjectOptionContent content(project);
  project.SetOption(poCalcTProm, true);
  ASSERT_NE(project.Cycles().AddCycle(), nullptr);
  const int cycles = project.Cycles().Count();

  TProjectOptions options = applyOptionClick(project.Options, poExpandYearPlan, true, kOwnRule, content,
                                             [](const std::string&) { return true; });
  EXPECT_TRUE(options & poExpandYearPlan);
  ASSERT_EQ(project.Cycles().Count(), cycles + 1) << "the reserve cycle comes first";
  EXPECT_EQ(project.Cycles().Cycles().Items(0)->Name(), TWorkCycles::kReserveCycleName);
  // Stored so the next click starts from the option shown on; a click on the shown state changes
  // nothing.
  project.Options = options;

  options = applyOptionClick(project.Options, poExpandYearPlan, false, kOwnRule, content,
                             [](const std::string&) { return true; });
  EXPECT_FALSE(options & poExpandYearPlan);
  EXPECT_EQ(project.Cycles().Count(), cycles);
}

}  // namespace
}  // namespace lir
