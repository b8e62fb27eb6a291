// F1 opens the help on the topic of the page on screen.
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/shell/HelpTopics.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

using MainFormHelp = MainFormFixture;

TEST_F(MainFormHelp, HelpPageFollowsThePageOnScreen) {
  showForm();
  EXPECT_EQ(form->currentHelpPage(), QStringLiteral("controllers.html"));
  ASSERT_GT(models.Count(), 0);
  form->chooseModel(models.Items(0));
  const struct {
    TNavigationPage page;
    const char* help;
  } cases[] = {
      {TNavigationPage::SignalGroups, "groups.html"},
      {TNavigationPage::WorkPhases, "phases.html"},
      {TNavigationPage::WorkCycles, "cycles.html"},
      {TNavigationPage::DayPlans, "dayplans.html"},
      {TNavigationPage::Controllers, "controllers.html"},
  };
  for (const auto& c : cases) {
    form->showPage(c.page);
    EXPECT_EQ(form->currentHelpPage(), QString::fromLatin1(c.help)) << c.help;
  }
  // A side device shows pages of its own; they share the devices topic.
  form->resetProject(DeviceKind::CommController);
  EXPECT_EQ(form->currentHelpPage(), QStringLiteral("devices.html"));
}

}  // namespace
}  // namespace lir::gui::test
