// What the cells and menus of the phase grids do: the phase-number menu and
// the masks, the Tmin spin box and its range, clicks on directions, the
// transition columns folded and unfolded, and the next phase of a special
// phase.
#include <QFont>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>

#include <functional>
#include <utility>

#include "core/model/cycles/TrendSignal.h"
#include "tests/gui/support/PhasePageFixture.h"
#include "tests/gui/support/Rendering.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using PhaseGrid = PhasePageFixture;

QStringList rowTexts(const TPhaseGridModel& model, int row) {
  QStringList texts;
  for (int column = 1; column < model.columnCount(); ++column) texts << model.index(row, column).data().toString();
  return texts;
}

// The display code whose icon a direction's cell shows in every column.
std::vector<int> rowCodes(const TPhaseGridModel& model, int row) {
  std::vector<int> codes;
  for (int column = 1; column < model.columnCount(); ++column) {
    const qint64 key = model.index(row, column).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    int found = -1;
    for (int code = dcGreen; code <= dcYellowFlashing; ++code) {
      if (displayCodeIcon(code).cacheKey() == key) found = code;
    }
    codes.push_back(found);
  }
  return codes;
}

// With many phases the grid scrolls sideways; the labels (Фаза, Tmin, the
// groups) stay at its left edge, as in a spreadsheet, and a click on one is
// the grid's click.
TEST_F(PhaseGrid, TheLabelColumnStaysWhileThePhasesScrollSideways) {
  addController();
  addGroup();
  addGroup(10);
  workPhases(12);
  TWorkPhasesPage page(host);
  page.resize(400, 300);
  page.show();
  QApplication::processEvents();
  TPhaseGrid& grid = page.grid();
  QTableView& labels = grid.labelColumn();
  QScrollBar* sideways = grid.horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0) << "twelve phases do not fit 400 pixels";

  sideways->setValue(sideways->maximum());
  QApplication::processEvents();
  EXPECT_LT(grid.columnViewportPosition(0), 0) << "the grid's own label column scrolled away";
  EXPECT_TRUE(labels.isVisible());
  EXPECT_EQ(labels.geometry().topLeft(), QPoint(grid.frameWidth(), grid.frameWidth()));
  EXPECT_EQ(labels.width(), grid.columnWidth(0));
  for (int row : {TPhaseGridModel::kPhaseRow, TPhaseGridModel::kMinDurationRow, grid.gridModel().firstTrendRow()}) {
    const QModelIndex shown = labels.indexAt(labels.visualRect(grid.gridModel().index(row, 0)).center());
    EXPECT_EQ(shown, grid.gridModel().index(row, 0)) << "row " << row;
    EXPECT_EQ(labels.rowHeight(row), grid.rowHeight(row));
  }
  for (int column = 1; column < grid.gridModel().columnCount(); ++column) EXPECT_TRUE(labels.isColumnHidden(column));

  saveScreenshot(page, QStringLiteral("phase-grid-scrolled"));

  QSignalSpy clicks(&grid, &QAbstractItemView::clicked);
  clickCell(labels, grid.gridModel().index(TPhaseGridModel::kMinDurationRow, 0));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(sideways->value(), sideways->maximum()) << "a click on a label leaves the phases where they are";
}

TEST_F(PhaseGrid, TheExpertNumberMenuOffersFreeNumbersAndMarksTheOwnOne) {
  addController();
  workPhases(5);
  host.expert = true;
  TWorkPhasesPage page(host);
  TPhase& second = *work().Item(1);

  QMenu menu;
  ASSERT_TRUE(page.grid().fillPhaseNumberMenu(menu, second));
  QStringList expected;
  for (int n = 1; n <= 31; ++n) {
    if (n < 13 || n > 15) expected << QStringLiteral("Ф%1").arg(n);
  }
  expected << QStringLiteral("Маска ЖМ") << QStringLiteral("Маска ОС");
  EXPECT_EQ(menuTexts(menu), expected);
  int separators = 0;
  for (const QAction* action : menu.actions()) separators += action->isSeparator() ? 1 : 0;
  EXPECT_EQ(separators, 2) << "before Ф16 and before the masks";
  for (int n : {1, 2, 3, 5, 6, 12, 16, 31}) {
    SCOPED_TRACE(n);
    const QAction* action = menuAction(menu, QStringLiteral("Ф%1").arg(n));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->isEnabled(), n == 2 || n > 5) << "numbers of other phases are taken";
    EXPECT_EQ(action->isChecked(), n == 2);
  }

  menuAction(menu, QStringLiteral("Ф16"))->trigger();
  EXPECT_EQ(second.Number(), 16);
  EXPECT_EQ(host.changes, 1);
  EXPECT_EQ(shownTexts(), QStringList{displayed(kHighNumberWarning)}) << "only five phases carry numbers";

  QMenu again;
  page.grid().fillPhaseNumberMenu(again, second);
  menuAction(again, QStringLiteral("Ф2"))->trigger();
  EXPECT_EQ(second.Number(), 2);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(PhaseGrid, WithoutExpertModeTheMenuHoldsOnlyTheMasks) {
  addController();
  TWorkPhasesPage page(host);
  QMenu menu;
  ASSERT_TRUE(page.grid().fillPhaseNumberMenu(menu, *work().First()));
  EXPECT_EQ(menu.actions().size(), 2) << "no separator either";
  EXPECT_EQ(menuTexts(menu), (QStringList{QStringLiteral("Маска ЖМ"), QStringLiteral("Маска ОС")}));
}

TEST_F(PhaseGrid, AMaskIsSetByItsEntryAndTakenOffByItsMarkedEntry) {
  addController();
  TTrend& car = addGroup();
  TWorkPhasesPage page(host);
  TPhase& phase = *work().First();
  struct Step {
    const char* entry;
    TPhaseType type;
    int state;
  };
  const Step kSteps[] = {{"Маска ЖМ", ptYellowFlashing, psYellowFlashing},
                         {"Маска ОС", ptOff, psOff},
                         {"Маска ОС", ptNormal, psRed}};
  int changes = 0;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.entry);
    QMenu menu;
    page.grid().fillPhaseNumberMenu(menu, phase);
    QAction* action = menuAction(menu, QString::fromUtf8(step.entry));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(menuAction(menu, QStringLiteral("Маска ЖМ"))->isChecked(), phase.PhaseType() == ptYellowFlashing);
    EXPECT_EQ(menuAction(menu, QStringLiteral("Маска ОС"))->isChecked(), phase.PhaseType() == ptOff);
    action->trigger();
    EXPECT_EQ(phase.PhaseType(), step.type);
    EXPECT_EQ(phase.GetState(car), step.state);
    EXPECT_EQ(host.changes, ++changes);
  }
}

TEST_F(PhaseGrid, BoundaryPhasesOfACallListTakeNoMenuAndNoEdit) {
  addController();
  TCallPhasesPage page(host, 1);
  page.addItem();
  TPhaseList& list = page.list();
  QMenu menu;
  EXPECT_FALSE(page.grid().fillPhaseNumberMenu(menu, *list.First()));
  EXPECT_FALSE(page.grid().gridModel().flags(cell(page, TPhaseGridModel::kMinDurationRow, *list.Last())) &
               Qt::ItemIsEditable);
  EXPECT_TRUE(page.grid().gridModel().flags(cell(page, TPhaseGridModel::kMinDurationRow, *list.Item(1))) &
              Qt::ItemIsEditable);
}

// The Tmin spin box: its range for a phase of a page, then Enter writes and
// Esc leaves the value.
struct TMinCase {
  const char* name;
  int modelId;
  bool callPage;
  std::function<void(PhasePageFixture&, TProject&)> setUp;
  int minimum;
  int maximum;
};

class MinDurationSpin : public PhasePageFixture, public testing::WithParamInterface<TMinCase> {
 public:
  void expand() { expandYearPlan(); }
};

TEST_P(MinDurationSpin, OpensOverTheCellWithThePhasesRangeAndCommitsOnEnter) {
  const TMinCase& c = GetParam();
  addController(c.modelId);
  workPhases(2);
  if (c.setUp) c.setUp(*this, project());
  std::unique_ptr<TPhaseListPage> page;
  if (c.callPage) {
    page = std::make_unique<TCallPhasesPage>(host, 1);
    page->addItem();
  } else {
    page = std::make_unique<TWorkPhasesPage>(host);
  }
  page->resize(900, 300);
  page->show();
  TPhase& phase = c.callPage ? *page->list().Item(1) : *work().First();
  const int changes = host.changes;

  clickCell(page->grid(), cell(*page, TPhaseGridModel::kMinDurationRow, phase));
  auto* spin = page->grid().findChild<QSpinBox*>(QStringLiteral("intMinDuration"));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->minimum(), c.minimum);
  EXPECT_EQ(spin->maximum(), c.maximum);
  EXPECT_EQ(page->selectedPhase(), &phase) << "a click on the phase's column selects it";

  spin->setValue(c.maximum);
  QTest::keyClick(spin, Qt::Key_Escape);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(phase.MinDuration(), 1);
  EXPECT_EQ(host.changes, changes);

  clickCell(page->grid(), cell(*page, TPhaseGridModel::kMinDurationRow, phase));
  spin = page->grid().findChild<QSpinBox*>(QStringLiteral("intMinDuration"));
  ASSERT_NE(spin, nullptr);
  spin->setValue(c.maximum);
  QTest::keyClick(spin, Qt::Key_Return);
  QCoreApplication::processEvents();  // the view commits through a queued call
  EXPECT_EQ(phase.MinDuration(), c.maximum);
  EXPECT_EQ(host.changes, changes + 1);
  EXPECT_EQ(cell(*page, TPhaseGridModel::kMinDurationRow, phase).data().toString(), QString::number(c.maximum));

  // Moving to another cell writes the value as well.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  clickCell(page->grid(), cell(*page, TPhaseGridModel::kMinDurationRow, phase));
  spin = page->grid().findChild<QSpinBox*>(QStringLiteral("intMinDuration"));
  ASSERT_NE(spin, nullptr);
  spin->setValue(c.minimum);
  clickCell(page->grid(), page->grid().gridModel().index(TPhaseGridModel::kPhaseRow, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(phase.MinDuration(), c.minimum);
  EXPECT_EQ(host.changes, changes + 2);

  // Typed beyond the maximum ("50" where 20 is the most): the maximum, never
  // the number without its last digit.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  clickCell(page->grid(), cell(*page, TPhaseGridModel::kMinDurationRow, phase));
  spin = page->grid().findChild<QSpinBox*>(QStringLiteral("intMinDuration"));
  ASSERT_NE(spin, nullptr);
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(c.maximum + 30));
  QTest::keyClick(spin, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(phase.MinDuration(), c.maximum);
}

void twoCycles(PhasePageFixture&, TProject& project) {
  project.Cycles().AddCycle();
  project.Cycles().AddCycle();
  TPhase& first = *project.Phases().WorkPhases().First();
  first.SetDuration(0, 20);
  first.SetDuration(1, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Tmin, MinDurationSpin,
    testing::Values(
        TMinCase{"NoCycle", 18, false, nullptr, 1, 255},
        TMinCase{"SmallestDurationInTheCycles", 18, false, twoCycles, 1, 12},
        TMinCase{"ModelWithoutMinimum", 16, false, nullptr, 0, 255},
        TMinCase{"CallPhaseIgnoresTheCycles", 18, true, twoCycles, 1, 255},
        TMinCase{"SmallestDurationInThePrograms", 20, false,
                 [](PhasePageFixture& fixture, TProject& project) {
                   static_cast<MinDurationSpin&>(fixture).expand();
                   project.Cycles().Cycle(0)->Phase(0)->SetDuration(30);
                   project.Cycles().Cycle(1)->Phase(0)->SetDuration(9);
                 },
                 1, 9}),
    [](const testing::TestParamInfo<TMinCase>& info) { return std::string(info.param.name); });

TEST_F(PhaseGrid, AClickOnADirectionAdvancesItsStateOnlyWhereThePageMayEditIt) {
  addController();
  workPhases(2);
  TTrend& walker = addGroup(10);  // pedestrian: red, green, green blinking, red again
  phases().Call2Phases().SetCallActive(true);
  TWorkPhasesPage page(host);
  page.resize(900, 400);
  page.show();
  TPhase& phase = *work().First();

  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    clickCell(page.grid(), trendCell(page, walker, phase));
    seen.push_back(phase.GetState(walker));
  }
  EXPECT_EQ(seen, (std::vector<int>{psGreen, psGreenBlinking, psRed}));
  EXPECT_EQ(host.changes, 3);

  // The keyboard does what the click does.
  page.grid().setCurrentIndex(trendCell(page, walker, phase));
  QTest::keyClick(&page.grid(), Qt::Key_Space);
  EXPECT_EQ(phase.GetState(walker), psGreen);

  // A call group's direction belongs to its call list.
  TTrend& call2 = *phases().Call2Phases().CallGroup()->Trends().First();
  clickCell(page.grid(), trendCell(page, call2, phase));
  EXPECT_EQ(phase.GetState(call2), psRed);
  EXPECT_EQ(host.changes, 4);

  // On a call page: the directions outside call groups and the list's own.
  TCallPhasesPage calls(host, 1);
  calls.addItem();
  calls.resize(900, 400);
  calls.show();
  TPhase& callPhase = *calls.list().Item(1);
  TTrend& call1 = *calls.list().CallGroup()->Trends().First();
  for (TTrend* trend : {&walker, &call1, &call2}) {
    clickCell(calls.grid(), trendCell(calls, *trend, callPhase));
  }
  EXPECT_EQ(callPhase.GetState(walker), psGreen);
  EXPECT_EQ(callPhase.GetState(call1), psGreen);
  EXPECT_EQ(callPhase.GetState(call2), psRed) << "the other call list's direction";
  const TPhase& entry = *calls.list().First();
  const int entryState = entry.GetState(walker);
  clickCell(calls.grid(), trendCell(calls, walker, entry));
  EXPECT_EQ(entry.GetState(walker), entryState) << "the entry phase copies a work phase";
}

TEST_F(PhaseGrid, TheDetailButtonUnfoldsTheTransitionIntoItsSteps) {
  addController();
  workPhases(2);
  TTrend& car = addGroup();
  car.SetTime(3, 3);  // yellow for the last 3 s
  car.SetTime(2, 6);  // green blinking from 6 s before the end
  work().First()->SetState(car, psGreen);
  TWorkPhasesPage page(host);
  const TPhaseGridModel& model = page.grid().gridModel();
  const int carRow = model.firstTrendRow();
  auto* button = page.findChild<QPushButton*>(QStringLiteral("btnExpandTProm"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("Развернуть промтакты"));
  EXPECT_EQ(model.index(TPhaseGridModel::kPhaseRow, 0).data().toString(), QStringLiteral("Фаза"));
  EXPECT_EQ(model.index(TPhaseGridModel::kMinDurationRow, 0).data().toString(), QStringLiteral("Tmin, c"));
  EXPECT_EQ(model.index(carRow, 0).data().toString(), QStringLiteral("1Т"));

  const auto folded = [&] {
    EXPECT_EQ(rowTexts(model, TPhaseGridModel::kPhaseRow), (QStringList{"Ф1", "пр.", "Ф2"}));
    EXPECT_EQ(rowTexts(model, TPhaseGridModel::kMinDurationRow), (QStringList{"1", "6", "1"}));
    EXPECT_EQ(rowCodes(model, carRow), (std::vector<int>{dcGreen, dcClosing, dcRed}));
  };
  folded();

  button->click();
  EXPECT_EQ(button->text(), QStringLiteral("Свернуть промтакты"));
  EXPECT_EQ(rowTexts(model, TPhaseGridModel::kPhaseRow), (QStringList{"Ф1", "пр.", "пр.", "Ф2"}));
  EXPECT_EQ(rowTexts(model, TPhaseGridModel::kMinDurationRow), (QStringList{"1", "3", "3", "1"}));
  EXPECT_EQ(rowCodes(model, carRow), (std::vector<int>{dcGreen, dcGreenBlinking, dcYellow, dcRed}));

  button->click();
  EXPECT_EQ(button->text(), QStringLiteral("Развернуть промтакты"));
  folded();
  EXPECT_EQ(host.changes, 0) << "folding is a way of looking, not a change";
}

TEST_F(PhaseGrid, ThePhasePagesOfOneWindowShareTheDetailFlag) {
  addController();
  QWidget window;
  TWorkPhasesPage work(host, &window);
  TCallPhasesPage call1(host, 1, &window);
  TPhaseListPage* alone = new TCallPhasesPage(host, 2);  // in no window
  std::unique_ptr<TPhaseListPage> aloneOwner(alone);

  call1.findChild<QPushButton*>(QStringLiteral("btnExpandTProm"))->click();
  EXPECT_TRUE(work.expanded());
  EXPECT_EQ(work.findChild<QPushButton*>(QStringLiteral("btnExpandTProm"))->text(),
            QStringLiteral("Свернуть промтакты"));
  EXPECT_FALSE(alone->expanded());

  TCallPhasesPage call2(host, 2, &window);
  EXPECT_TRUE(call2.expanded()) << "a page made later follows the others";
  EXPECT_EQ(call2.findChild<QPushButton*>(QStringLiteral("btnExpandTProm"))->text(),
            QStringLiteral("Свернуть промтакты"));
  work.setExpanded(false);
  EXPECT_FALSE(call1.expanded());
  EXPECT_FALSE(call2.expanded());
}

TEST_F(PhaseGrid, AnExpertMarksAnUnfoldedTransitionStepAsSkipped) {
  addController();
  workPhases(2);
  TTrend& car = addGroup();
  car.SetTime(3, 3);
  car.SetTime(2, 6);
  TPhase& first = *work().First();
  first.SetState(car, psGreen);
  TWorkPhasesPage page(host);
  const TPhaseGridModel& model = page.grid().gridModel();
  const int stepColumn = 2;  // the first transition step of Ф1 once unfolded

  QMenu folded;
  EXPECT_FALSE(page.grid().fillSkipStepMenu(folded, stepColumn)) << "folded, and no expert";
  page.setExpanded(true);
  QMenu plain;
  EXPECT_FALSE(page.grid().fillSkipStepMenu(plain, stepColumn)) << "not for a plain user";

  host.expert = true;
  page.refresh();
  QMenu menu;
  ASSERT_TRUE(page.grid().fillSkipStepMenu(menu, stepColumn));
  EXPECT_EQ(menuTexts(menu), QStringList{QStringLiteral("Пропускать во всех циклах, кроме особого")});
  EXPECT_FALSE(menu.actions().first()->isChecked());
  EXPECT_FALSE(page.grid().fillSkipStepMenu(menu, 1)) << "a main step has no such menu";
  menu.actions().first()->trigger();
  EXPECT_TRUE(first.IsSkipStep(1));
  EXPECT_EQ(host.changes, 1);
  const QModelIndex length = model.index(TPhaseGridModel::kMinDurationRow, stepColumn);
  EXPECT_EQ(length.data().toString(), QStringLiteral("3*"));
  EXPECT_TRUE(length.data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(PhaseGrid, TheNextPhaseMenuOffersAllRedWorkCallAndSpecialPhases) {
  addController();
  workPhases(2);
  TCallPhasesPage calls(host, 1);
  calls.addItem();  // Ф3 (ТВП1)
  TSpecialPhasesPage page(host);
  page.addItem();
  page.addItem();
  TPhaseList& special = phases().SpecialPhases();
  TPhase& phase = *special.First();
  const TPhaseGridModel& model = page.grid().gridModel();
  EXPECT_EQ(model.index(TPhaseGridModel::kNextPhaseRow, 0).data().toString(), QStringLiteral("Перейти в"));
  EXPECT_EQ(rowTexts(model, TPhaseGridModel::kPhaseRow), (QStringList{"Ф4", "Ф5"}));
  EXPECT_EQ(rowTexts(model, TPhaseGridModel::kNextPhaseRow), (QStringList{"КК", "КК"}));

  page.resize(400, 300);
  page.show();
  clickCell(page.grid(), cell(page, TPhaseGridModel::kNextPhaseRow, phase));
  auto* dropped = page.findChild<QMenu*>();
  ASSERT_NE(dropped, nullptr) << "a click on the cell drops the menu";
  EXPECT_TRUE(dropped->isVisible());
  dropped->close();

  QMenu menu;
  page.fillNextPhaseMenu(menu, phase);
  EXPECT_EQ(menuTexts(menu), (QStringList{"КК", "Ф1", "Ф2", "Ф3 (ТВП1)", "Ф4 (спецфаза)", "Ф5 (спецфаза)"}));
  EXPECT_TRUE(menuAction(menu, QStringLiteral("КК"))->isChecked());
  menuAction(menu, QStringLiteral("Ф3 (ТВП1)"))->trigger();
  EXPECT_EQ(phase.NextPhase(), calls.list().Item(1));
  EXPECT_EQ(rowTexts(model, TPhaseGridModel::kNextPhaseRow), (QStringList{"Ф3", "КК"}));
  EXPECT_EQ(host.changes, 4);

  // Under the extended year plan a model that allows no call with it offers none.
  project().SetOption(poExpandYearPlan, true);
  QMenu withoutCalls;
  page.fillNextPhaseMenu(withoutCalls, phase);
  EXPECT_EQ(menuTexts(withoutCalls), (QStringList{"КК", "Ф1", "Ф2", "Ф4 (спецфаза)", "Ф5 (спецфаза)"}));
}

// The three kinds of phase page paint their grids (pictures of them are kept
// when LIR_TEST_SCREENSHOTS is set).
TEST_F(PhaseGrid, PagesPaintTheirGrids) {
  addController();
  workPhases(3);
  TTrend& car = addGroup();
  TTrend& walker = addGroup(10);
  car.SetTime(3, 3);
  car.SetTime(2, 6);
  walker.SetTime(2, 4);
  work().Item(0)->SetState(car, psGreen);
  work().Item(1)->SetState(walker, psGreen);
  work().Item(2)->SetPhaseType(ptYellowFlashing);
  TWorkPhasesPage page(host);
  page.setExpanded(true);
  page.selectPhase(work().Item(1));
  page.resize(700, 260);
  TCallPhasesPage calls(host, 1);
  calls.addItem();
  calls.resize(700, 280);
  TSpecialPhasesPage special(host);
  special.addItem();
  special.resize(400, 280);
  EXPECT_EQ(calls.list().Count(), 3) << "the entry, the new phase and the exit";
  EXPECT_EQ(special.list().Count(), 1);
  const std::pair<TPhaseListPage*, const char*> pages[] = {
      {&page, "phases-work"}, {&calls, "phases-call1"}, {&special, "phases-special"}};
  for (const auto& [shown, name] : pages) {
    EXPECT_FALSE(isBlank(shown->grab().toImage())) << name;
    saveScreenshot(*shown, QString::fromLatin1(name));
  }
}

}  // namespace
}  // namespace lir::gui::test
