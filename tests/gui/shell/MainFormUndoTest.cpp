// Undo and redo in the window: states after each announced change, walked
// back and forth, with the modified flag following the saved state.
#include <QAction>
#include <QFile>

#include "core/model/controllers/LIRModels.h"
#include "core/projectfiles/ProjectFileWriter.h"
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

}  // namespace
}  // namespace lir::gui::test
