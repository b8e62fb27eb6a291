// The warnings dock of the window: found again after every change and after
// undo, counted in the status bar, and a line activated with Enter shows the
// page and the cell where the warning is mended.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/model/groups/SignalGroupsPage.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/WarningsDock.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using MainFormWarnings = MainFormFixture;

const QString kNoYellow =
    QStringLiteral("Направление 1Т: жёлтый 0 с — переход от зелёного к красному без жёлтого.");

QListWidgetItem* line(const TWarningsDock& dock, const QString& text) {
  const QList<QListWidgetItem*> found = dock.list()->findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.constFirst();
}

TEST_F(MainFormWarnings, AZeroYellowIsListedLeadsToItsCellAndGoesWhenTheTimeIsSet) {
  showForm();
  TLIRModel* model = models.FindModelByInternalID(13);
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  TWarningsDock& dock = *form->warningsDock();
  EXPECT_TRUE(dock.isVisible());
  auto* label = form->statusBar()->findChild<QLabel*>(QStringLiteral("lblWarningCount"));
  ASSERT_NE(label, nullptr) << "the count sits in the status bar";
  EXPECT_EQ(label->text(), QStringLiteral("Предупреждений: %1").arg(form->warningCount()));
  const int blank = form->warningCount();

  // A vehicle group added as the user adds it: no yellow yet.
  form->showPage(TNavigationPage::SignalGroups);
  auto* page = qobject_cast<TSignalGroupsPage*>(form->currentEditorPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->addGroup(0));
  ASSERT_NE(line(dock, kNoYellow), nullptr) << "listed right after the change";
  EXPECT_GT(form->warningCount(), blank);
  EXPECT_EQ(label->text(), QStringLiteral("Предупреждений: %1").arg(form->warningCount()));
  saveScreenshot(*form, QStringLiteral("warnings-dock"));

  // Away from the page, then Enter on the line.
  form->showPage(TNavigationPage::DayPlans);
  dock.list()->setCurrentItem(line(dock, kNoYellow));
  QTest::keyClick(dock.list(), Qt::Key_Return);
  page = qobject_cast<TSignalGroupsPage*>(form->currentEditorPage());
  ASSERT_NE(page, nullptr) << "the signal-group page came back";
  const QModelIndex cell = page->grid().currentIndex();
  EXPECT_EQ(TSignalGroupsModel::gridRow(cell.row()), 0);
  EXPECT_EQ(TSignalGroupsModel::timeStateOf(cell.column()), ssYellow) << "the yellow time's cell";
  for (QAction* button : form->navigationBar()->actions()) {
    EXPECT_EQ(button->isChecked(), button->data().toInt() == int(TNavigationPage::SignalGroups))
        << button->text().toStdString();
  }

  // Typed into that cell as the editor writes it: the warning goes.
  const int before = form->warningCount();
  ASSERT_TRUE(page->grid().gridModel().setData(cell, 3));
  EXPECT_EQ(line(dock, kNoYellow), nullptr);
  EXPECT_EQ(form->warningCount(), before - 1);
  EXPECT_EQ(label->text(), QStringLiteral("Предупреждений: %1").arg(before - 1));

  // Undo brings the zero back, and the warning with it.
  form->mainActions().actUndo->trigger();
  EXPECT_NE(line(dock, kNoYellow), nullptr);
  EXPECT_EQ(form->warningCount(), before);
  form->setModified(false);
}

TEST_F(MainFormWarnings, TheDockClosesAndComesBackThroughItsToolbarButton) {
  showForm();
  TWarningsDock& dock = *form->warningsDock();
  QAction* toggle = dock.toggleViewAction();
  ASSERT_TRUE(dock.isVisible());
  toggle->trigger();
  EXPECT_FALSE(dock.isVisible());
  toggle->trigger();
  EXPECT_TRUE(dock.isVisible());
  EXPECT_NE(form->findChild<QToolBar*>(QStringLiteral("tbMain"))->widgetForAction(toggle), nullptr);
}

}  // namespace
}  // namespace lir::gui::test
