// The editor pages inside the main window: every page button of a
// main-controller project opens its page, the add action needs a controller,
// and options the controllers page switches reach the other pages.
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QStackedWidget>
#include <QToolBar>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/common/EditorPage.h"
#include "gui/model/controllers/ControllersPage.h"
#include "gui/shell/MainActions.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Rendering.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using MainFormEditorPages = MainFormFixture;

QList<QAction*> pageButtons(const TMainForm& form) {
  QList<QAction*> buttons;
  for (QAction* action : form.navigationBar()->actions())
    if (action->isVisible() && !action->isSeparator()) buttons << action;
  return buttons;
}

TLIRModel* adaptiveModel(const TLIRModelList& models) {
  for (int i = 0; i < models.Count(); ++i)
    if (models.Items(i).HasAdaptiveControl()) return &models.Items(i);
  return nullptr;
}

TEST_F(MainFormEditorPages, AddOnAPageOfAProjectWithoutControllerAsksForAModel) {
  showForm();
  ASSERT_EQ(form->project().ControllerCount(), 0);
  int editorPages = 0;
  for (QAction* button : pageButtons(*form)) {
    button->trigger();
    if (form->currentEditorPage() == nullptr) continue;
    ++editorPages;
    ASSERT_TRUE(form->mainActions().actPlus->isEnabled()) << button->text().toStdString();
    const std::size_t before = boxes.shown().size();
    form->mainActions().actPlus->trigger();
    ASSERT_EQ(boxes.shown().size(), before + 1) << button->text().toStdString();
    EXPECT_EQ(boxes.shown().back().kind, TMessageKind::Error);
    EXPECT_EQ(boxes.shown().back().text, QStringLiteral("Не выбрана модель контроллера!"));
  }
  EXPECT_GE(editorPages, 4) << "signal groups, phases, cycles and plans";
  EXPECT_FALSE(form->isModified());
}

TEST_F(MainFormEditorPages, EveryPageButtonOfAFullProjectOpensAPageThatShowsSomething) {
  showForm();
  TLIRModel* model = adaptiveModel(models);
  ASSERT_NE(model, nullptr) << "a sample model with adaptive control";
  form->chooseModel(*model);
  TProject& project = form->project();
  for (const int tag : {0, 10, 70}) ASSERT_GE(project.AddGroup(tag), 0);
  // The options that bring pages of their own, switched as the user does.
  for (const char* name : {"cbSpecPhases", "cbAdaptive", "cbLedLight", "cbSmartSO"}) {
    auto* box = form->controllersPage()->findChild<QCheckBox*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    if (box->isEnabled() && !box->isChecked()) box->click();
  }
  EXPECT_EQ(project.StreetLights().Count(), 1) << "the street-light group has its row";
  for (QAction* button : pageButtons(*form)) {
    button->trigger();
    QApplication::processEvents();
    QWidget* page = form->pages()->currentWidget();
    ASSERT_NE(page, nullptr);
    if (page != form->controllersPage()) {
      EXPECT_NE(form->currentEditorPage(), nullptr) << "an empty page for " << button->text().toStdString();
    }
    EXPECT_FALSE(isBlank(page->grab().toImage())) << button->text().toStdString();
    saveScreenshot(*form, QStringLiteral("page-%1").arg(page->property("page").toInt()));
  }
  form->setModified(false);
}

TEST_F(MainFormEditorPages, SwitchingAdaptiveControlOffWithDetectorsAsksBeforeClearingThem) {
  showForm();
  TLIRModel* model = adaptiveModel(models);
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  auto* box = form->controllersPage()->findChild<QCheckBox*>(QStringLiteral("cbAdaptive"));
  ASSERT_NE(box, nullptr);
  box->click();
  ASSERT_TRUE(form->project().HasOption(poAdaptive));
  ASSERT_NE(form->project().Adaptive().AddDetector(0, 1), nullptr);

  boxes.answer(TMessageAnswer::No);
  box->click();
  EXPECT_TRUE(form->project().HasOption(poAdaptive)) << "refused: the option stays";
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(form->project().Adaptive().DetectorCount(), 1);

  boxes.answer(TMessageAnswer::Yes);
  box->click();
  EXPECT_FALSE(form->project().HasOption(poAdaptive));
  EXPECT_EQ(form->project().Adaptive().DetectorCount(), 0);
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
