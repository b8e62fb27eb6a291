// The program tree of the extended year plan: programs with their steps,
// the add menu (a new cycle; the phases a program other than the reserve
// cycle may take), in-place edits of offsets, durations and Tmin, and
// deleting steps and programs while the reserve cycle stays whole.
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTreeView>

#include "core/model/groups/Trends.h"
#include "core/model/plans/DayPlans.h"
#include "gui/model/cycles/ProgramsFrame.h"
#include "gui/model/cycles/ProgramsModel.h"
#include "tests/gui/support/PageFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using M = TProgramsModel;

// The two-phase crossing of the page fixture; the cycle "Утро" (Ф1 10 s, Ф2 11 s)
// turned into a program when the extended year plan was switched on, behind
// the reserve cycle. A special phase Ф3 and a ТВП1 call phase Ф4 exist.
class ProgramsFrameTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    if (TLIRModel* model = modelWithCalls()) project().AddController(*model);
    addTwoPhaseCrossing();
    TPhaseStg& phases = project().Phases();
    TProgram* morning = project().Cycles().AddCycle();
    ASSERT_NE(morning, nullptr);
    morning->SetName("Утро");
    workPhase(0).SetDuration(0, 10);
    workPhase(1).SetDuration(0, 11);
    special = phases.SpecialPhases().AddPhase();
    ASSERT_NE(special, nullptr);
    ASSERT_TRUE(phases.Call1Phases().SetCallActive(true));
    call = phases.Call1Phases().InsertPhase(1);
    ASSERT_NE(call, nullptr);
    call->SetMinDuration(6);
    ASSERT_TRUE(project().Cycles().SwitchExpandYearPlan(true));
    project().SetOption(poExpandYearPlan, true);
    project().SetOption(poSpecPhases, true);

    frame = std::make_unique<TProgramsFrame>(host);
    frame->resize(600, 400);
    frame->show();
  }

  // A sample model that runs calls beside the extended year plan; none
  // (no controller) allows them too.
  TLIRModel* modelWithCalls() {
    for (const auto& model : models) {
      if (model->HasExtendedYearPlan() && model->AllowsCallsWithExtendedYearPlan()) return model.get();
    }
    return nullptr;
  }

  TProgram& program(int cycle) { return *project().Cycles().Cycle(cycle); }
  M& model() { return frame->treeModel(); }
  QTreeView& tree() { return frame->tree(); }
  QStringList texts(const QModelIndex& row) {
    QStringList result;
    for (int column = 0; column < M::kColumnCount; ++column) result << row.siblingAtColumn(column).data().toString();
    return result;
  }
  QStringList programTexts(int cycle) { return texts(model().programIndex(cycle)); }
  QStringList stepTexts(int cycle, int step) { return texts(model().stepIndex(cycle, step)); }
  QSpinBox* openSpin(const QModelIndex& index) {
    tree().scrollTo(index);
    clickCell(tree(), index);
    return tree().viewport()->findChild<QSpinBox*>();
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

  TPhase* special = nullptr;
  TPhase* call = nullptr;
  std::unique_ptr<TProgramsFrame> frame;
};

TEST_F(ProgramsFrameTest, TheTreeShowsProgramsAndSteps) {
  const QLabel* caption = frame->findChild<QLabel*>(QStringLiteral("lblPrograms"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "  Циклы расширенного годового плана");
  QStringList headers;
  for (int column = 0; column < M::kColumnCount; ++column) {
    headers << model().headerData(column, Qt::Horizontal).toString();
  }
  EXPECT_EQ(headers, (QStringList{"№", "Цикл/Фаза", "Tmin (с)", "Смещ./Длит. (с)"}));

  ASSERT_EQ(model().rowCount(), 2);
  EXPECT_EQ(programTexts(0), (QStringList{"0", "Резервный цикл [18 c]", "[18 c]", "[0]"}));
  EXPECT_EQ(stepTexts(0, 0), (QStringList{"1", "Ф1", "5", "5"}));
  EXPECT_EQ(stepTexts(0, 1), (QStringList{"2", "Ф2", "7", "7"}));
  program(1).SetOffset(12);
  program(1).AppendPhase(*special, 9);
  program(1).AppendPhase(*call, 6);
  frame->refresh();
  EXPECT_EQ(programTexts(1), (QStringList{"1", "Утро [42 c]", "[25 c]", "[12]"}));
  EXPECT_EQ(stepTexts(1, 0), (QStringList{"1", "Ф1", "5", "10"}));
  EXPECT_EQ(stepTexts(1, 2), (QStringList{"3", "Ф3 (спецфаза)", "1", "9"}));
  EXPECT_EQ(stepTexts(1, 3), (QStringList{"4", "Ф4 (ТВП1)", "6", "6"}));
  EXPECT_TRUE(tree().isExpanded(model().programIndex(1)));
  saveScreenshot(*frame, QStringLiteral("programs"));
}

TEST_F(ProgramsFrameTest, TheAddMenuOffersPhasesOnlyToAProgramBesideTheReserve) {
  QMenu reserveMenu;
  frame->select(0, 1);
  frame->fillAddMenu(reserveMenu);
  EXPECT_EQ(menuTexts(reserveMenu), (QStringList{"Добавить цикл"}));

  QMenu programMenu;
  frame->select(1);
  frame->fillAddMenu(programMenu);
  EXPECT_EQ(menuTexts(programMenu), (QStringList{"Добавить цикл", "Ф1", "Ф2", "Ф4 (ТВП1)", "Ф3 (спецфаза)"}));

  // Files and images count a program's steps in one byte.
  while (program(1).Count() < TWorkCycles::kMaxProgramSteps) program(1).AppendPhase(workPhase(0), 5);
  frame->refresh();
  QMenu fullMenu;
  frame->fillAddMenu(fullMenu);
  EXPECT_EQ(menuTexts(fullMenu), (QStringList{"Добавить цикл"}));
  while (program(1).Count() > 2) program(1).Delete(program(1).Count() - 1);
  frame->refresh();

  // Without special phases on, and with the calls' group gone, neither kind
  // is offered.
  project().SetOption(poSpecPhases, false);
  project().Phases().Call1Phases().SetCallActive(false);
  frame->refresh();
  QMenu plainMenu;
  frame->fillAddMenu(plainMenu);
  EXPECT_EQ(menuTexts(plainMenu), (QStringList{"Добавить цикл", "Ф1", "Ф2"}));
}

TEST_F(ProgramsFrameTest, PhasesGoAfterTheSelectedStepOrAtTheEnd) {
  frame->select(1);
  QMenu atEnd;
  frame->fillAddMenu(atEnd);
  triggerMenuEntry(atEnd, "Ф4 (ТВП1)");
  ASSERT_EQ(program(1).Count(), 3);
  // A call phase starts at its Tmin.
  EXPECT_EQ(stepTexts(1, 2), (QStringList{"3", "Ф4 (ТВП1)", "6", "6"}));
  EXPECT_EQ(frame->selectedStep(), 2);
  EXPECT_EQ(host.changes, 1);
  // Its Tmin may not outgrow that step, though the phase rules leave call
  // phases up to 255.
  EXPECT_EQ(model().minDurationMaximum(*call), 6);
  EXPECT_FALSE(model().setData(model().stepIndex(1, 2, M::kMinDurationColumn), 9));
  EXPECT_EQ(call->MinDuration(), 6);

  frame->select(1, 0);
  QMenu afterFirst;
  frame->fillAddMenu(afterFirst);
  triggerMenuEntry(afterFirst, "Ф2");
  ASSERT_EQ(program(1).Count(), 4);
  // A work phase never starts below its Tmin either.
  EXPECT_EQ(stepTexts(1, 1), (QStringList{"2", "Ф2", "7", "7"}));
  EXPECT_EQ(frame->selectedStep(), 1);
  EXPECT_EQ(frame->diagramCycle(), 1);
}

TEST_F(ProgramsFrameTest, AddingACycleSelectsTheNewProgram) {
  frame->select(0);
  QMenu menu;
  frame->fillAddMenu(menu);
  triggerMenuEntry(menu, "Добавить цикл");
  ASSERT_EQ(project().Cycles().Count(), 3);
  EXPECT_EQ(programTexts(2), (QStringList{"2", "Новый цикл [0 c]", "[0 c]", "[0]"}));
  EXPECT_EQ(frame->selectedCycle(), 2);
  EXPECT_EQ(frame->selectedStep(), -1);
  EXPECT_EQ(host.changes, 1);
}

TEST_F(ProgramsFrameTest, OffsetDurationAndTminAreEditedInPlace) {
  QSpinBox* spin = openSpin(model().programIndex(1, M::kValueColumn));
  ASSERT_NE(spin, nullptr);
  spin->setValue(25);
  commit(spin);
  EXPECT_EQ(program(1).Offset(), 25);
  EXPECT_EQ(programTexts(1).at(3), "[25]");

  spin = openSpin(model().stepIndex(1, 1, M::kValueColumn));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->minimum(), 7);
  EXPECT_EQ(spin->value(), 11);
  spin->setValue(30);
  commit(spin);
  EXPECT_EQ(program(1).Phase(1)->Duration(), 30);
  EXPECT_EQ(programTexts(1).at(1), "Утро [46 c]");

  // Tmin of Ф1: no higher than its shortest step (5 in the reserve cycle).
  spin = openSpin(model().stepIndex(1, 0, M::kMinDurationColumn));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->maximum(), 5);
  spin->setValue(3);
  commit(spin);
  EXPECT_EQ(workPhase(0).MinDuration(), 3);
  EXPECT_EQ(stepTexts(0, 0).at(2), "3");
  EXPECT_EQ(host.changes, 3);

  // The name column and a program's Tmin column have no editor.
  EXPECT_FALSE(model().flags(model().programIndex(1, M::kMinDurationColumn)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model().flags(model().stepIndex(1, 0, M::kNameColumn)) & Qt::ItemIsEditable);
}

TEST_F(ProgramsFrameTest, DeletingStepsAndPrograms) {
  // The reserve cycle keeps every step and itself.
  frame->select(0, 0);
  EXPECT_FALSE(frame->canDelete());
  frame->select(0);
  EXPECT_FALSE(frame->canDelete());

  frame->select(1, 1);
  ASSERT_TRUE(frame->canDelete());
  frame->deleteItem();
  EXPECT_EQ(program(1).Count(), 1);
  EXPECT_EQ(frame->selectedStep(), 0);
  frame->deleteItem();
  EXPECT_EQ(program(1).Count(), 0);
  EXPECT_EQ(frame->selectedCycle(), 1);
  EXPECT_EQ(frame->selectedStep(), -1);
  EXPECT_EQ(host.changes, 2);

  // A program that a day plan uses stays.
  project().DayPlans().Plan(0)->SetItemCycle(0, &program(1));
  frame->refresh();
  EXPECT_FALSE(frame->canDelete());
  project().DayPlans().Plan(0)->SetItemCycle(0, &project().Cycles().Off());
  frame->refresh();
  ASSERT_TRUE(frame->canDelete());
  frame->deleteItem();
  EXPECT_EQ(project().Cycles().Count(), 1);
  EXPECT_EQ(frame->selectedCycle(), 0);
  EXPECT_EQ(host.changes, 3);
}

TEST_F(ProgramsFrameTest, RefreshKeepsTheSelectedStepByIdentity) {
  frame->select(1, 1);
  TProgram* morning = &program(1);
  project().Cycles().DeleteCycle(0);
  frame->refresh();
  EXPECT_EQ(frame->selectedProgram(), morning);
  EXPECT_EQ(frame->selectedStep(), 1);
  EXPECT_EQ(programTexts(0).at(0), "0");
}

}  // namespace
}  // namespace lir::gui::test
