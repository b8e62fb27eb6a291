// The cycle grid shows every work cycle with the phases' durations in it,
// renames cycles and edits durations and Tmin in place, and appends and
// deletes cycles without disturbing the others' durations.
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>

#include <vector>

#include "core/model/groups/Trends.h"
#include "core/model/plans/DayPlans.h"
#include "gui/documents/TimingDiagramView.h"
#include "gui/model/controllers/ControllersPage.h"
#include "gui/model/cycles/ProgramsFrame.h"
#include "gui/model/cycles/ProgramsModel.h"
#include "gui/model/cycles/WorkCyclesModel.h"
#include "gui/model/cycles/WorkCyclesPage.h"
#include "gui/shell/MainActions.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/PageFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using M = TWorkCyclesModel;

// The two-phase crossing of the page fixture with the cycles "Утро" (Ф1 10 s,
// Ф2 11 s) and "Вечер" (20 s, 21 s).
class WorkCyclesPageTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    addController();
    addTwoPhaseCrossing();
    addCycle("Утро", 10, 11);
    addCycle("Вечер", 20, 21);
    page = std::make_unique<TWorkCyclesPage>(host);
    page->resize(700, 300);
    page->show();
  }

  void addCycle(const char* name, int first, int second) {
    TProgram& cycle = lir::test::require(project().Cycles().AddCycle(), "new work cycle");
    cycle.SetName(name);
    const int index = project().Cycles().Count() - 1;
    workPhase(0).SetDuration(index, first);
    workPhase(1).SetDuration(index, second);
  }

  QTableView& grid() { return page->grid(); }
  M& model() { return page->gridModel(); }
  QString text(int row, int column) { return model().index(row, column).data().toString(); }
  QStringList rowTexts(int row) {
    QStringList texts;
    for (int column = 0; column < model().columnCount(); ++column) texts << text(row, column);
    return texts;
  }
  // Clicks the cell and answers the editor that opened over it.
  template <class Editor>
  Editor* openEditor(int row, int column) {
    clickCell(grid(), model().index(row, column));
    return grid().viewport()->findChild<Editor*>();
  }
  void commit(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
  }
  // Closed editors are deleted later: let them go.
  static void settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<TWorkCyclesPage> page;
};

TEST_F(WorkCyclesPageTest, RowsAndColumnsOfAKnownProject) {
  EXPECT_EQ(grid().objectName(), "dgCycles");
  EXPECT_EQ(model().rowCount(), 7);
  EXPECT_EQ(model().columnCount(), 5);
  EXPECT_EQ(grid().columnWidth(0), 150);
  EXPECT_EQ(grid().columnSpan(M::kCaptionRow, 1), 4);

  EXPECT_EQ(rowTexts(M::kCaptionRow), (QStringList{"Цикл", "Рабочий", "", "", ""}));
  EXPECT_EQ(rowTexts(M::kStepRow), (QStringList{"Такт", "1", "2", "3", "4"}));
  EXPECT_EQ(rowTexts(M::kTimeRow), (QStringList{"Время", "0", "5", "9", "16"}));
  EXPECT_EQ(rowTexts(M::kPhaseRow), (QStringList{"Фазы", "Ф1", "пр.", "Ф2", "пр."}));
  EXPECT_EQ(rowTexts(M::kMinDurationRow), (QStringList{"Tmin (18 с)", "5", "4", "7", "2"}));
  EXPECT_EQ(rowTexts(5), (QStringList{"Утро (#1) (27 с)", "10", "4", "11", "2"}));
  EXPECT_EQ(rowTexts(6), (QStringList{"Вечер (#2) (47 с)", "20", "4", "21", "2"}));

  // Main steps are the red labels.
  EXPECT_EQ(model().index(M::kPhaseRow, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_FALSE(model().index(M::kPhaseRow, 2).data(Qt::ForegroundRole).isValid());
}

TEST_F(WorkCyclesPageTest, TheSelectedCycleTimesTheStepsAndFeedsTheDiagram) {
  EXPECT_EQ(page->diagramCycle(), -1);
  clickCell(grid(), model().index(6, 2));  // a transition cell: selects without editing
  EXPECT_EQ(page->selectedCycle(), 1);
  EXPECT_EQ(page->diagramCycle(), 1);
  EXPECT_GE(host.selections, 1);
  EXPECT_EQ(rowTexts(M::kTimeRow), (QStringList{"Время", "0", "20", "24", "45"}));

  // The keyboard leaves the cycles: back to the Tmin times.
  QTest::keyClick(&grid(), Qt::Key_Up);
  QTest::keyClick(&grid(), Qt::Key_Up);
  EXPECT_EQ(page->diagramCycle(), -1);
  EXPECT_EQ(text(M::kTimeRow, 3), "9");
}

TEST_F(WorkCyclesPageTest, RenamingThroughTheEditBox) {
  auto* edit = openEditor<QLineEdit>(5, 0);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "Утро");
  EXPECT_EQ(edit->maxLength(), M::kMaxNameLength);
  edit->setText("Утренний");
  commit(edit);
  EXPECT_EQ(project().Cycles().Cycle(0)->Name(), "Утренний");
  EXPECT_EQ(text(5, 0), "Утренний (#1) (27 с)");
  EXPECT_EQ(host.changes, 1);
  EXPECT_EQ(host.lastOrigin, page.get());

  // Esc leaves the name; the rows above the cycles have no editor.
  edit = openEditor<QLineEdit>(6, 0);
  ASSERT_NE(edit, nullptr);
  edit->setText("Ночь");
  QTest::keyClick(edit, Qt::Key_Escape);
  settle();
  EXPECT_EQ(project().Cycles().Cycle(1)->Name(), "Вечер");
  EXPECT_EQ(openEditor<QLineEdit>(M::kPhaseRow, 0), nullptr);
  EXPECT_EQ(host.changes, 1);
}

TEST_F(WorkCyclesPageTest, ADurationCannotGoBelowTheTmin) {
  auto* spin = openEditor<QSpinBox>(6, 3);  // Ф2 in "Вечер"
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->minimum(), 7);
  EXPECT_EQ(spin->maximum(), 255);
  EXPECT_EQ(spin->value(), 21);
  spin->setValue(15);
  commit(spin);
  EXPECT_EQ(workPhase(1).Durations().Get(1), 15);
  EXPECT_EQ(text(6, 0), "Вечер (#2) (41 с)");
  EXPECT_EQ(host.changes, 1);

  // Whatever is typed, the phase keeps its minimum; nothing else changes.
  EXPECT_FALSE(model().setData(model().index(6, 1), 20));
  EXPECT_TRUE(model().setData(model().index(6, 1), 2));
  EXPECT_EQ(workPhase(0).Durations().Get(1), 5);
  EXPECT_EQ(workPhase(0).Durations().Get(0), 10);
  // Transitions are shown, not edited.
  EXPECT_FALSE(model().flags(model().index(6, 2)) & Qt::ItemIsEditable);
}

TEST_F(WorkCyclesPageTest, TheTminRowEditsTheMinimumWithinTheCycles) {
  auto* spin = openEditor<QSpinBox>(M::kMinDurationRow, 1);
  ASSERT_NE(spin, nullptr);
  // Up to Ф1's shortest duration in any cycle: raising it further would
  // lengthen a cycle behind the user's back.
  EXPECT_EQ(spin->minimum(), 1);
  EXPECT_EQ(spin->maximum(), 10);
  spin->setValue(8);
  commit(spin);
  EXPECT_EQ(workPhase(0).MinDuration(), 8);
  EXPECT_EQ(text(M::kMinDurationRow, 0), "Tmin (21 с)");
  EXPECT_EQ(host.changes, 1);
}

TEST_F(WorkCyclesPageTest, TheKeyboardOpensEditorsAndLeavingACellCommits) {
  page->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  grid().setFocus();
  grid().setCurrentIndex(model().index(5, 1));
  QTest::keyClick(&grid(), Qt::Key_Return);
  auto* spin = grid().viewport()->findChild<QSpinBox*>();
  ASSERT_NE(spin, nullptr);
  ASSERT_TRUE(spin->hasFocus() || spin->isAncestorOf(QApplication::focusWidget()));
  spin->setValue(13);
  // Another cell takes the focus: the value is kept.
  clickCell(grid(), model().index(M::kPhaseRow, 3));
  settle();
  EXPECT_EQ(workPhase(0).Durations().Get(0), 13);
  EXPECT_EQ(text(5, 1), "13");
  EXPECT_EQ(host.changes, 1);

  // The arrows move between cells; F2 opens the name's edit box.
  grid().setFocus();
  grid().setCurrentIndex(model().index(5, 1));
  QTest::keyClick(&grid(), Qt::Key_Down);
  QTest::keyClick(&grid(), Qt::Key_Left);
  EXPECT_EQ(grid().currentIndex(), model().index(6, 0));
  QTest::keyClick(&grid(), Qt::Key_F2);
  auto* edit = grid().viewport()->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "Вечер");
}

TEST_F(WorkCyclesPageTest, AddingAppendsASelectedCycle) {
  ASSERT_TRUE(page->canAdd());
  page->addItem();
  ASSERT_EQ(project().Cycles().Count(), 3);
  EXPECT_EQ(page->selectedCycle(), 2);
  EXPECT_EQ(rowTexts(7), (QStringList{"Новый цикл (#3) (18 с)", "5", "4", "7", "2"}));
  EXPECT_EQ(host.changes, 1);
  EXPECT_EQ(page->diagramCycle(), 2);
}

TEST_F(WorkCyclesPageTest, DeletingAMiddleCycleKeepsTheOthersDurations) {
  addCycle("Ночь", 30, 31);
  page->refresh();
  page->selectCycle(1);
  ASSERT_TRUE(page->canDelete());
  page->deleteItem();
  ASSERT_EQ(project().Cycles().Count(), 2);
  EXPECT_EQ(model().rowCount(), 7);
  EXPECT_EQ(rowTexts(5), (QStringList{"Утро (#1) (27 с)", "10", "4", "11", "2"}));
  EXPECT_EQ(rowTexts(6), (QStringList{"Ночь (#2) (67 с)", "30", "4", "31", "2"}));
  // The cycle that took its place is selected.
  EXPECT_EQ(page->selectedCycle(), 1);
  EXPECT_EQ(host.changes, 1);

  // The last one: the one before is selected; then nothing is left to pick.
  page->deleteItem();
  EXPECT_EQ(page->selectedCycle(), 0);
  page->deleteItem();
  EXPECT_EQ(project().Cycles().Count(), 0);
  EXPECT_EQ(page->selectedCycle(), -1);
  EXPECT_FALSE(page->canDelete());
  EXPECT_EQ(page->diagramCycle(), -1);
}

TEST_F(WorkCyclesPageTest, ACycleThatDayPlansUseIsAnchoredAndStays) {
  TDayPlan& plan = *project().DayPlans().Plan(0);
  plan.SetItemCycle(0, project().Cycles().Cycle(0));
  page->refresh();
  EXPECT_FALSE(model().index(5, 0).data(Qt::DecorationRole).isNull());
  EXPECT_TRUE(model().index(6, 0).data(Qt::DecorationRole).isNull());

  page->selectCycle(0);
  EXPECT_FALSE(page->canDelete());
  EXPECT_EQ(page->deleteBlockedReason(),
            QStringLiteral("Цикл используется в суточном плане «%1 (#1)»").arg(QString::fromStdString(plan.Name())));
  page->deleteItem();
  EXPECT_EQ(project().Cycles().Count(), 2);
  EXPECT_EQ(host.changes, 0);
  page->selectCycle(1);
  EXPECT_TRUE(page->canDelete());
}

TEST_F(WorkCyclesPageTest, AddingStopsAtTheModelsLimit) {
  const int limit = project().Cycles().MaxCycles();
  while (project().Cycles().Count() < limit) project().Cycles().AddCycle();
  page->refresh();
  EXPECT_FALSE(page->canAdd());
  page->addItem();
  EXPECT_EQ(project().Cycles().Count(), limit);
  EXPECT_EQ(host.changes, 0);
}

TEST_F(WorkCyclesPageTest, RefreshKeepsTheSelectedCycleByIdentity) {
  page->selectCycle(1);
  project().Cycles().DeleteCycle(0);
  page->refresh();
  EXPECT_EQ(page->selectedCycle(), 0);
  EXPECT_EQ(text(5, 0), "Вечер (#1) (47 с)");
  // A new phase shows as two more columns.
  project().Phases().WorkPhases().AddPhase();
  page->refresh();
  EXPECT_EQ(rowTexts(M::kPhaseRow), (QStringList{"Фазы", "Ф1", "пр.", "Ф2", "Ф3", "пр."}));
  saveScreenshot(*page, QStringLiteral("cycles"));
}

// The window opens the grid from its «Рабочие циклы» button and its add
// action appends a cycle that the timing diagram then shows.
class WorkCyclesInWindow : public MainFormFixture {};

TEST_F(WorkCyclesInWindow, TheCycleButtonOpensTheGridAndAddAppendsACycle) {
  showForm();
  TLIRModel* model = models.FindModelByInternalID(18);
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  ASSERT_GE(form->project().AddGroup(0), 0);
  for (QAction* button : form->navigationBar()->actions()) {
    if (button->text() == QStringLiteral("Рабочие циклы")) button->trigger();
  }
  auto* page = qobject_cast<TWorkCyclesPage*>(form->currentEditorPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->grid().objectName(), "dgCycles");
  form->mainActions().actPlus->trigger();
  EXPECT_EQ(form->project().Cycles().Count(), 1);
  EXPECT_EQ(page->selectedCycle(), 0);
  EXPECT_TRUE(form->isModified());
  EXPECT_TRUE(form->timingDiagram()->hasDiagram());
  form->mainActions().actMinus->trigger();
  EXPECT_EQ(form->project().Cycles().Count(), 0);
  form->setModified(false);
}

TEST_F(WorkCyclesInWindow, UnderTheExtendedYearPlanTheButtonOpensThePrograms) {
  showForm();
  TLIRModel* model = nullptr;
  for (const auto& candidate : models) {
    if (candidate->HasExtendedYearPlan() && candidate->HasUniversalTransitions()) model = candidate.get();
  }
  ASSERT_NE(model, nullptr) << "a sample model with the extended year plan";
  form->chooseModel(*model);
  // The extended year plan needs the universal transitions.
  auto* universal = form->controllersPage()->findChild<QCheckBox*>(QStringLiteral("cbCalcTProm"));
  ASSERT_NE(universal, nullptr);
  if (!universal->isChecked()) universal->click();
  auto* option = form->controllersPage()->findChild<QCheckBox*>(QStringLiteral("cbExpandYearPlan"));
  ASSERT_NE(option, nullptr);
  ASSERT_TRUE(option->isEnabled());
  option->click();
  ASSERT_TRUE(form->project().HasOption(poExpandYearPlan));
  for (QAction* button : form->navigationBar()->actions()) {
    if (button->text() == QStringLiteral("Рабочие циклы")) button->trigger();
  }
  auto* frame = qobject_cast<TProgramsFrame*>(form->currentEditorPage());
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->treeModel().rowCount(), 1);
  EXPECT_TRUE(frame->treeModel().programIndex(0, TProgramsModel::kNameColumn).data().toString().startsWith(
      QStringLiteral("Резервный цикл [")));
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
