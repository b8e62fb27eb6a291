// The phase pages inside the main window: the toolbar's add and delete act on
// them, and a call list that gets its call group changes the navigation bar.
#include <QAction>
#include <QToolBar>

#include "gui/common/EditorPage.h"
#include "gui/model/phases/PhaseListPage.h"
#include "gui/shell/MainActions.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

using PhasePagesInTheWindow = MainFormFixture;

// Collects the navigation bar's button captions in order, to check which pages the bar offers.
QStringList navigationCaptions(const TMainForm& form) {
  QStringList captions;
  for (const QAction* action : form.navigationBar()->actions()) captions << action->text();
  return captions;
}

// Triggers the first navigation button with the given caption, and fails the test if no button
// matches.
void showPage(TMainForm& form, const QString& caption) {
  for (QAction* button : form.navigationBar()->actions()) {
    if (button->text() == caption) {
      button->trigger();
      return;
    }
  }
  ADD_FAILURE() << "no button " << caption.toStdString();
}

TEST_F(PhasePagesInTheWindow, TheFirstCallPhaseLinksItsListAndBringsTheSecondCallPage) {
  showForm();
  TLIRModel* model = models.FindModelByInternalID(18);  // two call inputs
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  EXPECT_FALSE(navigationCaptions(*form).contains(QStringLiteral("ТВП2"))) << "only once ТВП1 is in use";

  showPage(*form, QStringLiteral("ТВП1"));
  auto* page = qobject_cast<TCallPhasesPage*>(form->currentEditorPage());
  ASSERT_NE(page, nullptr);
  // The toolbar's plus acts on the current page. Here it adds the first call phase, which makes
  // the call list active and marks the form modified.
  form->mainActions().actPlus->trigger();
  EXPECT_TRUE(form->project().Phases().Call1Phases().CallActive());
  EXPECT_TRUE(form->isModified());
  EXPECT_TRUE(navigationCaptions(*form).contains(QStringLiteral("ТВП2")));
  EXPECT_TRUE(form->mainActions().actMinus->isEnabled()) << "the new phase is selected";

  // Minus deletes that only phase, so the list is inactive again and the ТВП2 button goes away.
  form->mainActions().actMinus->trigger();
  EXPECT_FALSE(form->project().Phases().Call1Phases().CallActive());
  EXPECT_FALSE(navigationCaptions(*form).contains(QStringLiteral("ТВП2")));
  // Clears the modified flag that the edits set.
  form->setModified(false);
}

TEST_F(PhasePagesInTheWindow, TheWorkPhasePageAddsAndDeletesThroughTheToolbar) {
  showForm();
  TLIRModel* model = models.FindModelByInternalID(18);
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  showPage(*form, QStringLiteral("Рабочие фазы"));
  auto* page = qobject_cast<TWorkPhasesPage*>(form->currentEditorPage());
  ASSERT_NE(page, nullptr);
  TPhaseList& work = form->project().Phases().WorkPhases();
  // With a single work phase, the toolbar's minus is disabled.
  EXPECT_FALSE(form->mainActions().actMinus->isEnabled()) << "the only work phase stays";

  // The added phase becomes the selected last phase, and that enables minus.
  form->mainActions().actPlus->trigger();
  ASSERT_EQ(work.Count(), 2);
  EXPECT_EQ(page->selectedPhase(), work.Last());
  EXPECT_TRUE(form->mainActions().actMinus->isEnabled());
  form->mainActions().actMinus->trigger();
  EXPECT_EQ(work.Count(), 1);
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
