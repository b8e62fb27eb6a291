// The phase pages add and delete phases where the selection is, keep the
// numbers in order, refuse to delete phases that work cycles still run, and
// give a call list its call group with its first phase.
#include <QCheckBox>

#include <memory>

#include "gui/shell/EditorPageFactory.h"
#include "tests/gui/support/PhasePageFixture.h"

namespace lir::gui::test {
namespace {

using PhaseListPages = PhasePageFixture;

TEST_F(PhaseListPages, WorkPhasesGoInAfterTheSelectionAndComeOutWithTheNumbersClosedUp) {
  addController();
  workPhases(3);
  TWorkPhasesPage page(host);
  // The three phases are held by pointer because adds and deletes shift their indexes, so the
  // checks below compare identity, not position.
  TPhase* first = work().Item(0);
  TPhase* second = work().Item(1);
  TPhase* third = work().Item(2);

  page.selectPhase(first);
  ASSERT_TRUE(page.canAdd());
  page.addItem();
  ASSERT_EQ(work().Count(), 4);
  // The new phase goes right after the selected first phase, at index 1, so the old second phase
  // moves to index 2 and takes number 3.
  TPhase* added = work().Item(1);
  EXPECT_EQ(page.selectedPhase(), added);
  EXPECT_EQ(host.highlighted, added);
  EXPECT_EQ(numbers(work()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(second->Number(), 3) << "the phases after the new one move up a number";
  // Each add or delete that goes through counts one change on the host, and this add is the first.
  EXPECT_EQ(host.changes, 1);

  page.selectPhase(nullptr);
  // With nothing selected, the phase goes to the end of the list.
  page.addItem();
  EXPECT_EQ(page.selectedPhase(), work().Last()) << "with nothing selected the phase is appended";

  // The phase that takes the deleted one's place is selected, else the one before.
  page.selectPhase(added);
  // Five phases now: first, added, second, third and the appended one. Deleting added puts second
  // in its place, and the four that are left renumber 1..4.
  page.deleteItem();
  EXPECT_EQ(page.selectedPhase(), second);
  EXPECT_EQ(numbers(work()), (std::vector<int>{1, 2, 3, 4}));
  // No phase follows the last one, so the selection falls back to third. Two adds and two deletes
  // make four changes.
  page.selectPhase(work().Last());
  page.deleteItem();
  EXPECT_EQ(page.selectedPhase(), third);
  EXPECT_EQ(work().Count(), 3);
  EXPECT_EQ(host.changes, 4);
  // None of these edits shows a message box.
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PhaseListPages, TheLastWorkPhaseStays) {
  addController();
  TWorkPhasesPage page(host);
  page.selectPhase(work().First());
  // With a single work phase, canDelete is false, and deleteItem then leaves the list and the
  // change counter as they were.
  EXPECT_FALSE(page.canDelete());
  page.deleteItem();
  EXPECT_EQ(work().Count(), 1);
  EXPECT_EQ(host.changes, 0);
}

TEST_F(PhaseListPages, UnderTheExtendedYearPlanTheReserveCycleFollowsTheWorkPhases) {
  addController(20);
  workPhases(2);
  expandYearPlan();
  TWorkPhasesPage page(host);
  // Cycle 0 is the reserve cycle, expected to hold one step per work phase in list order.
  TProgram& reserve = *project().Cycles().Cycle(0);

  page.selectPhase(work().Item(0));
  page.addItem();
  ASSERT_EQ(reserve.Count(), 3);
  // Adding after phase 0 puts the new phase at index 1 of the reserve cycle too, so its steps
  // still match the work list one for one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reserve.Phase(i)->Phase(), work().Item(i)) << i;
  // The reserve's step for the new phase takes that phase's minimum duration.
  EXPECT_EQ(reserve.Phase(1)->Duration(), work().Item(1)->MinDuration());

  // Only the reserve cycle runs the new phase, so it may go again.
  page.deleteItem();
  EXPECT_EQ(work().Count(), 2);
  ASSERT_EQ(reserve.Count(), 2);
  EXPECT_EQ(reserve.Phase(1)->Phase(), work().Item(1));
  EXPECT_TRUE(boxes.shown().empty());
}

// Each page with a phase that a program of the extended year plan runs.
struct TRefusalCase {
  // Names the test instance in the instantiation below.
  const char* name;
  // Builds the page under test, and the caller owns the page it returns.
  std::function<TPhaseListPage*(TPageHost&)> makePage;
};

class PhaseDeletionRefusal : public PhasePageFixture, public testing::WithParamInterface<TRefusalCase> {};

TEST_P(PhaseDeletionRefusal, APhaseAProgramRunsIsKeptWithAWarningThatNamesIt) {
  addController(20);
  workPhases(2);
  expandYearPlan();
  std::unique_ptr<TPhaseListPage> page(GetParam().makePage(host));
  // Takes the list's first phase unless the list is empty or that phase is a boundary item.
  TPhase* phase = page->list().Count() > 0 && !page->list().IsBoundary(*page->list().Item(0)) ? page->list().Item(0)
                                                                                                : nullptr;
  // When the list has no usable phase, the test adds one through the page itself.
  if (phase == nullptr) {
    page->addItem();
    phase = page->selectedPhase();
  }
  ASSERT_NE(phase, nullptr);
  TProgram& program = *project().Cycles().Cycle(1);
  // Work phases are left alone, as cycle 1 already runs them under the extended year plan. A phase
  // from any other list is linked into cycle 1 at position Count() - 1, so it is in use too.
  if (phase->Owner().ListType() != pltWork) project().Cycles().AddCycleItem(program, program.Count() - 1, *phase);
  const int count = page->list().Count();
  // The count and the change counter are saved so the refusal can be shown to leave both alone.
  const int changes = host.changes;

  page->selectPhase(phase);
  page->deleteItem();

  // The refusal keeps the phase in the list, shows exactly one warning naming its caption, and
  // counts no change.
  EXPECT_EQ(page->list().Count(), count);
  EXPECT_GE(page->list().IndexOf(phase), 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, TMessageKind::Warning);
  EXPECT_EQ(boxes.shown()[0].text,
            displayed(QStringLiteral("Нельзя удалить фазу %1, пока она используется в рабочем цикле (циклах).")
                          .arg(QString::fromStdString(phase->Caption()))));
  EXPECT_EQ(host.changes, changes);
}

// Each case runs as its own named test: Work, Special and Call1.
INSTANTIATE_TEST_SUITE_P(
    PhasePages, PhaseDeletionRefusal,
    testing::Values(TRefusalCase{"Work", [](TPageHost& host) -> TPhaseListPage* { return new TWorkPhasesPage(host); }},
                    TRefusalCase{"Special",
                                 [](TPageHost& host) -> TPhaseListPage* { return new TSpecialPhasesPage(host); }},
                    TRefusalCase{"Call1",
                                 [](TPageHost& host) -> TPhaseListPage* { return new TCallPhasesPage(host, 1); }}),
    [](const testing::TestParamInfo<TRefusalCase>& info) { return std::string(info.param.name); });

TEST_F(PhaseListPages, APhaseNumberedSixteenOrMoreWarnsWhileItIsTheOnlyOne) {
  addController();
  TWorkPhasesPage page(host);
  page.selectPhase(work().First());
  // Eleven adds after the single phase give twelve phases, numbered 1 to 12.
  for (int count = 2; count <= 12; ++count) page.addItem();
  EXPECT_TRUE(boxes.shown().empty()) << "numbers 1..12 are no concern";

  page.addItem();
  // The thirteenth add skips numbers 13 to 15 and takes 16, which shows the high-number warning
  // once.
  EXPECT_EQ(page.selectedPhase()->Number(), 16);
  EXPECT_EQ(shownTexts(), QStringList{displayed(kHighNumberWarning)});

  page.addItem();
  EXPECT_EQ(page.selectedPhase()->Number(), 17);
  EXPECT_EQ(boxes.shown().size(), 1u) << "13 numbered phases, two of them high: nothing new to say";
}

TEST_F(PhaseListPages, SpecialPhasesAreNumberedAfterTheWorkAndCallPhasesAndLeadToTheAllRedPhase) {
  addController();
  workPhases(2);
  TSpecialPhasesPage page(host);
  page.addItem();
  page.addItem();
  TPhaseList& special = phases().SpecialPhases();
  ASSERT_EQ(special.Count(), 2);
  // The two work phases take 1 and 2, and no call list is active, so the special phases follow at
  // 3 and 4.
  EXPECT_EQ(numbers(special), (std::vector<int>{3, 4}));
  EXPECT_EQ(page.selectedPhase(), special.Item(1));
  // Each special phase leads on to the start of the all-red phase.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(special.Item(i)->NextPhase(), phases().StartAllRed());

  page.selectPhase(special.Item(0));
  EXPECT_TRUE(page.canDelete()) << "the only special phase may go as well";
  page.deleteItem();
  // Deleting the phase numbered 3 leaves the other one, which is renumbered to 3 and selected.
  EXPECT_EQ(numbers(special), (std::vector<int>{3}));
  EXPECT_EQ(page.selectedPhase(), special.Item(0));
}

class CallPhasePages : public PhasePageFixture, public testing::WithParamInterface<int> {};

TEST_P(CallPhasePages, TheFirstPhaseBringsTheCallGroupAndTheLastOneTakesItAway) {
  addController();
  addGroup();
  TCallPhasesPage page(host, GetParam());
  TPhaseList& list = page.list();
  // The parameter, 1 or 2, picks which call list the page edits.
  EXPECT_EQ(&list, GetParam() == 1 ? &phases().Call1Phases() : &phases().Call2Phases());
  EXPECT_FALSE(list.CallActive());
  // The row count is saved to check that the call group's row comes and goes.
  const int rows = page.grid().gridModel().rowCount();

  page.addItem();
  ASSERT_TRUE(list.CallActive());
  EXPECT_EQ(project().GroupCount(), 2);
  // An inactive call list holds two boundary phases. The first real phase goes between them at
  // index 1, and the project gains a second group.
  EXPECT_EQ(list.Count(), 3);
  TPhase* first = list.Item(1);
  EXPECT_EQ(page.selectedPhase(), first);
  EXPECT_EQ(page.grid().gridModel().rowCount(), rows + 1) << "the call group's direction gets a row";

  page.selectPhase(nullptr);
  page.addItem();
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(page.selectedPhase(), list.Item(2)) << "with nothing selected it goes before the exit phase";

  page.selectPhase(list.First());
  EXPECT_EQ(page.selectedPhase(), list.Item(2)) << "the entry phase cannot be selected";

  page.deleteItem();
  // Deleting index 2 would leave the exit phase in its place, so the selection moves back to the
  // phase before it.
  EXPECT_EQ(page.selectedPhase(), first) << "the exit phase is no place to go";
  EXPECT_TRUE(list.CallActive());

  page.deleteItem();
  // Deleting the last real phase makes the list inactive, drops its group and grid row, and leaves
  // nothing selected. Two adds and two deletes count four changes.
  EXPECT_FALSE(list.CallActive());
  EXPECT_EQ(project().GroupCount(), 1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(page.selectedPhase(), nullptr);
  EXPECT_FALSE(page.canDelete());
  EXPECT_EQ(page.grid().gridModel().rowCount(), rows);
  EXPECT_EQ(host.changes, 4);
}

TEST_P(CallPhasePages, NoFirstPhaseWhileTheProjectHasNoRoomForItsCallGroup) {
  while (project().GroupCount() < TProject::kMaxGroups) ASSERT_GE(project().AddGroup(0), 0);
  TCallPhasesPage page(host, GetParam());
  // With no group free, the first call phase is refused, and the list keeps only its two boundary
  // phases.
  EXPECT_FALSE(page.canAdd());
  page.addItem();
  EXPECT_FALSE(page.list().CallActive());
  EXPECT_EQ(page.list().Count(), 2);
  EXPECT_EQ(host.changes, 0);
}

TEST_P(CallPhasePages, QuickCallIsOneOptionShownOnBothPages) {
  addController();
  TCallPhasesPage page(host, GetParam());
  // 3 - GetParam() gives the other call list: 2 for 1, and 1 for 2.
  TCallPhasesPage other(host, 3 - GetParam());
  const auto box = [](TCallPhasesPage& p) { return p.findChild<QCheckBox*>(); };
  ASSERT_NE(box(page), nullptr);
  EXPECT_EQ(box(page)->text(), QStringLiteral("Быстрый переход в ТВП"));
  EXPECT_EQ(box(page)->objectName(), GetParam() == 1 ? QStringLiteral("cbQuickCall1") : QStringLiteral("cbQuickCall2"));

  // Clicking one page's box sets the option the project shares and counts one change.
  box(page)->click();
  EXPECT_TRUE(project().HasOption(poQuickCall));
  EXPECT_EQ(host.changes, 1);
  // refresh reads the option into the other page's box without counting a change.
  other.refresh();
  EXPECT_TRUE(box(other)->isChecked());
  EXPECT_EQ(host.changes, 1) << "showing the option again changes nothing";

  box(other)->click();
  EXPECT_FALSE(project().HasOption(poQuickCall));
  page.refresh();
  EXPECT_FALSE(box(page)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(CallLists, CallPhasePages, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Call" + std::to_string(info.param); });

TEST_F(PhaseListPages, TheWindowMakesEachPhasePageWithItsGrid) {
  addController();
  const std::pair<TNavigationPage, const char*> kPages[] = {{TNavigationPage::WorkPhases, "dgPhases"},
                                                            {TNavigationPage::SpecialPhases, "dgSpecPhases"},
                                                            {TNavigationPage::Call1, "dgCall1"},
                                                            {TNavigationPage::Call2, "dgCall2"}};
  for (const auto& [id, grid] : kPages) {
    SCOPED_TRACE(grid);
    // The page comes from the factory with nullptr as its last argument, and the test owns it
    // here.
    std::unique_ptr<TEditorPage> page(createEditorPage(id, host, nullptr));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageId(), id);
    ASSERT_NE(page->tableWidget(), nullptr);
    EXPECT_EQ(page->tableWidget()->objectName(), QString::fromLatin1(grid));
  }
}

}  // namespace
}  // namespace lir::gui::test
