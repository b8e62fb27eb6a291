// Undo and redo in the window: states after each announced change, walked
// back and forth, with the modified flag following the saved state.
#include <QAction>
#include <QFile>

#include "core/model/controllers/LIRModels.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/model/phases/Phases.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/ModelsMenu.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

using MainFormUndo = MainFormFixture;

std::vector<std::uint8_t> fileOf(TProject& project) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(SaveProjectFile(project, bytes), "");
  return bytes;
}

TEST_F(MainFormUndo, EditsAreUndoneToTheStartAndRedoneAgain) {
  showForm();
  TLIRModel* model = models.FindModelByInternalID(13);
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  QAction* undo = form->mainActions().actUndo;
  QAction* redo = form->mainActions().actRedo;
  EXPECT_FALSE(undo->isEnabled()) << "a new project has nothing to undo";
  const std::vector<std::uint8_t> start = fileOf(form->project());

  form->project().AddGroupOfClass(TGroupClass::Transport);
  form->setModified(true);
  const std::vector<std::uint8_t> oneGroup = fileOf(form->project());
  form->project().Name = "Перекрёсток у моста";
  form->setModified(true);
  const std::vector<std::uint8_t> named = fileOf(form->project());
  ASSERT_TRUE(undo->isEnabled());

  undo->trigger();
  EXPECT_EQ(form->project().Name, TProject::kDefaultName);
  EXPECT_EQ(form->project().GroupCount(), 1);
  EXPECT_EQ(fileOf(form->project()), oneGroup) << "a restored state writes the same bytes again";
  EXPECT_TRUE(form->isModified());
  undo->trigger();
  EXPECT_EQ(form->project().GroupCount(), 0);
  EXPECT_EQ(fileOf(form->project()), start);
  EXPECT_FALSE(form->isModified()) << "back at the start: nothing to save";
  EXPECT_FALSE(undo->isEnabled());

  ASSERT_TRUE(redo->isEnabled());
  redo->trigger();
  redo->trigger();
  EXPECT_EQ(form->project().Name, "Перекрёсток у моста");
  EXPECT_EQ(fileOf(form->project()), named);
  EXPECT_TRUE(form->isModified());
  EXPECT_FALSE(redo->isEnabled());
  form->setModified(false);
}

TEST_F(MainFormUndo, SavingMarksTheStateOnDiskAndAFailedOpenForgetsTheHistory) {
  showForm();
  ASSERT_TRUE(form->openProjectFile(writeProject(QStringLiteral("kept.lir"), "Открытый")));
  EXPECT_FALSE(form->mainActions().actUndo->isEnabled()) << "an opened project starts a history";
  form->project().Name = "Сохранённый";
  form->setModified(true);
  ASSERT_TRUE(form->save());
  form->project().Name = "Изменённый";
  form->setModified(true);
  form->mainActions().actUndo->trigger();
  EXPECT_EQ(form->project().Name, "Сохранённый");
  EXPECT_FALSE(form->isModified()) << "the state on disk";
  form->mainActions().actUndo->trigger();
  EXPECT_EQ(form->project().Name, "Открытый");
  EXPECT_TRUE(form->isModified());

  const QString broken = dir.filePath(QStringLiteral("broken.lir"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FAIL and more");
  }
  EXPECT_FALSE(form->openProjectFile(broken));
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_FALSE(form->mainActions().actUndo->isEnabled());
  EXPECT_FALSE(form->mainActions().actRedo->isEnabled());
}

TEST_F(MainFormUndo, MenuEntriesNameTheChangeAndTheLimitComesFromTheSettings) {
  // The window writes its settings when it goes; the limit is put in after.
  form.reset();
  {
    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\r\nUndoLimit=2\r\n");
  }
  createForm();
  showForm();
  form->chooseModel(*models.FindModelByInternalID(13));
  const TMainActions& actions = form->mainActions();
  form->showPage(TNavigationPage::WorkPhases);
  actions.actPlus->trigger();
  EXPECT_EQ(actions.actUndo->text(), "Отменить добавление «Рабочие фазы»");
  EXPECT_EQ(actions.actUndo->toolTip(), actions.actUndo->text());
  form->project().Phases().WorkPhases().First()->SetMinDuration(9);
  form->setModified(true);
  EXPECT_EQ(actions.actUndo->text(), "Отменить изменение «Рабочие фазы»") << "a change no action named";
  actions.actMinus->trigger();
  EXPECT_EQ(actions.actUndo->text(), "Отменить удаление «Рабочие фазы»");

  actions.actUndo->trigger();
  EXPECT_EQ(actions.actRedo->text(), "Вернуть удаление «Рабочие фазы»");
  actions.actUndo->trigger();
  EXPECT_FALSE(actions.actUndo->isEnabled()) << "two steps kept, the oldest one dropped";
  EXPECT_EQ(actions.actUndo->text(), "Отменить");
  EXPECT_EQ(form->project().Phases().WorkPhases().Count(), 2) << "the added phase stays: its step was dropped";
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
