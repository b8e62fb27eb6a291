// Adding and deleting controllers through the window's add and delete actions
// on the controllers page.
#include <QAction>
#include <QStandardItemModel>
#include <QTreeView>

#include "core/model/controllers/LIRModels.h"
#include "gui/model/controllers/ControllersPage.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/ModelsMenu.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

using MainFormControllers = MainFormFixture;

TLIRModel* modelWithSeasonSwitchOff(const TLIRModelList& models, bool has) {
  for (int i = 0; i < models.Count(); ++i) {
    TLIRModel& model = models.Items(i);
    if (model.HasSeasonTimeSwitchOff() == has) return &model;
  }
  return nullptr;
}

TEST_F(MainFormControllers, TreeShowsEveryControllerAndDeleteRemovesTheSelectedOne) {
  showForm();
  TLIRModel* model = models.FindModelByInternalID(13);  // allows several controllers
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  form->modelsMenu()->setTargetProject(&form->project());
  form->chooseModel(*model);
  ASSERT_EQ(form->project().ControllerCount(), 2);

  QTreeView* tree = form->controllersPage()->controllerTree();
  ASSERT_EQ(tree->model()->rowCount(), 2);
  EXPECT_EQ(tree->model()->index(0, 0).data().toString(),
            QStringLiteral("1. %1").arg(QString::fromStdString(model->Description())));
  EXPECT_EQ(tree->model()->rowCount(tree->model()->index(0, 0)), model->OutputCount())
      << "one child per output of the controller";

  const TController* second = form->project().Controllers().Items(1);
  tree->setCurrentIndex(tree->model()->index(0, 0));
  ASSERT_TRUE(form->mainActions().actMinus->isEnabled());
  form->mainActions().actMinus->trigger();
  ASSERT_EQ(form->project().ControllerCount(), 1);
  EXPECT_EQ(form->project().Controllers().Items(0), second) << "the selected controller goes";
  EXPECT_EQ(tree->model()->rowCount(), 1);
  EXPECT_TRUE(form->isModified());
  form->setModified(false);
}

TEST_F(MainFormControllers, DeletingTheLastControllerKeepsTheSeasonSwitchOffOnlyForAModelLackingIt) {
  showForm();
  for (const bool modelHasSwitchOff : {false, true}) {
    TLIRModel* model = modelWithSeasonSwitchOff(models, modelHasSwitchOff);
    if (model == nullptr) continue;
    form->modelsMenu()->setTargetProject(nullptr);
    form->chooseModel(*model);
    form->project().SetOption(poSeasonTimeOff, false);
    form->mainActions().actMinus->trigger();
    ASSERT_EQ(form->project().ControllerCount(), 0);
    EXPECT_EQ(form->project().HasOption(poSeasonTimeOff), !modelHasSwitchOff) << model->Description();
    EXPECT_FALSE(form->mainActions().actMinus->isEnabled()) << "nothing left to delete";
    form->setModified(false);
  }
}

// A controller of a model that cannot run the whole project: the checks list
// what does not fit, No leaves everything, Yes cuts the project down and adds
// the controller.
TEST_F(MainFormControllers, AModelThatDoesNotFitAsksBeforeItJoins) {
  showForm();
  form->chooseModel(*models.FindModelByInternalID(22));  // ЛИР-3.3А computes transitions
  form->project().SetOption(poCalcTProm, true);
  form->setModified(true);
  form->modelsMenu()->setTargetProject(&form->project());
  TLIRModel& lesser = *models.FindModelByInternalID(21);  // ЛИР-3.2А does not

  boxes.answer(TMessageAnswer::No);
  form->chooseModel(lesser);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Параметры контроллера ЛИР-3.2А не соответствуют")))
      << boxes.shown()[0].text.toStdString();
  EXPECT_EQ(form->project().ControllerCount(), 1);
  EXPECT_TRUE(form->project().HasOption(poCalcTProm));

  boxes.answer(TMessageAnswer::Yes);
  form->chooseModel(lesser);
  EXPECT_EQ(form->project().ControllerCount(), 2);
  EXPECT_FALSE(form->project().HasOption(poCalcTProm));
  EXPECT_TRUE(boxes.shown().back().text.startsWith(QStringLiteral("Данные проекта были исправлены")));

  form->chooseModel(lesser);  // it fits now: no question
  EXPECT_EQ(form->project().ControllerCount(), 3);
  EXPECT_EQ(boxes.shown().size(), 3u);
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
