// The signal-group page (dgTrends), the street-light page (vtLedLight) and the
// smart-signal grid (dgSmartSO) editing a project with sample models.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QSpinBox>
#include <QTreeView>

#include <memory>

#include "core/model/controllers/Controller.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/model/groups/SignalGroupsPage.h"
#include "gui/model/groups/SmartSignalsPage.h"
#include "gui/model/groups/StreetLightsPage.h"
#include "gui/shell/EditorPageFactory.h"
#include "tests/gui/support/PageFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using M = TSignalGroupsModel;

constexpr int kVehicleTag = 0;
constexpr int kTramTag = 40;
constexpr int kStreetLightTag = 70;

// The actions of a menu's submenus, one list per submenu.
std::vector<QList<QAction*>> submenuActions(const QMenu& menu) {
  std::vector<QList<QAction*>> result;
  for (QAction* action : menu.actions())
    if (action->menu() != nullptr) result.push_back(action->menu()->actions());
  return result;
}

class SignalGroupsPageTest : public PageFixture {
 protected:
  TSignalGroupsPage& page() {
    if (!page_) page_ = std::make_unique<TSignalGroupsPage>(host);
    return *page_;
  }
  TSignalGroupsGrid& grid() { return page().grid(); }
  QModelIndex cell(int gridRow, int column) { return grid().gridModel().index(M::tableRow(gridRow), column); }
  QString text(int gridRow, int column) { return cell(gridRow, column).data().toString(); }
  void showPage() {
    page().resize(900, 300);
    page().show();
    QCoreApplication::processEvents();
  }

  std::unique_ptr<TSignalGroupsPage> page_;
};

TEST_F(SignalGroupsPageTest, TheGridHasSixteenColumnsOrTwentyOneWithUniversalTimes) {
  addController();
  project().AddGroup(kVehicleTag);
  EXPECT_EQ(grid().objectName(), QStringLiteral("dgTrends"));
  EXPECT_EQ(grid().gridModel().columnCount(), 16);
  EXPECT_EQ(grid().gridModel().rowCount(), 3);
  EXPECT_EQ(page().diagramCycle(), -1);
  EXPECT_FALSE(cell(0, 16).isValid()) << "no universal time can be edited";

  project().SetOption(poCalcTProm, true);
  page().refresh();
  EXPECT_EQ(grid().gridModel().columnCount(), 21);
  EXPECT_EQ(grid().gridModel().index(M::kCaptionRow, 16).data().toString(), QStringLiteral("Универс."));
  EXPECT_TRUE(cell(0, 16).flags() & Qt::ItemIsEditable);

  // The tram lamps' columns show only while the project has a tram.
  for (int column = 5; column <= 8; ++column) EXPECT_TRUE(grid().isColumnHidden(column)) << column;
  project().AddGroup(kTramTag);
  page().refresh();
  for (int column = 5; column <= 8; ++column) EXPECT_FALSE(grid().isColumnHidden(column)) << column;
  EXPECT_GE(grid().columnWidth(0), 36);
  EXPECT_GE(grid().columnWidth(M::kRedControlColumn), 30);
  EXPECT_GE(grid().columnWidth(5), 30);
  EXPECT_EQ(grid().columnWidth(11), 43);
  EXPECT_EQ(grid().columnWidth(20), 43);
  EXPECT_EQ(text(1, M::kNameColumn), QStringLiteral("2Тл"));

  showPage();
  saveScreenshot(page(), QStringLiteral("groups"));
}

TEST_F(SignalGroupsPageTest, OutputCellsNameTheOutputWithTheControllerNumberOnlyForSeveralControllers) {
  TLIRModel& model = addController(13);
  project().AddGroup(kVehicleTag);
  const TTrend& vehicle = *project().GridTrend(0);
  const QString red = QString::fromStdString(vehicle.Output(osRed)->ModelOutput().Description());
  EXPECT_EQ(text(0, M::kFirstSlotColumn + osRed), red);

  ASSERT_TRUE(project().CanAddController(model));
  project().AddController(model);
  page().refresh();
  EXPECT_EQ(text(0, M::kFirstSlotColumn + osRed), QStringLiteral("1-") + red);
  // Slots the kind does not use stay empty.
  EXPECT_EQ(text(0, M::kFirstSlotColumn + osTramLower), QString());
}

TEST_F(SignalGroupsPageTest, TheOutputsMenuEnablesFreeOutputsAndLetsAnExpertShareTheCallLamp) {
  TLIRModel& model = addController();
  const TObject callList;
  project().AddGroup(kVehicleTag);
  TCall* call = project().AddCallGroup(callList);
  ASSERT_NE(call, nullptr);
  const int callRow = 1;
  TTrendGroup& vehicle = *project().Groups().First();

  QMenu menu;
  ASSERT_TRUE(grid().fillOutputsMenu(menu, cell(0, M::kFirstSlotColumn + osRed)));
  auto submenus = submenuActions(menu);
  ASSERT_EQ(submenus.size(), 1u);
  ASSERT_EQ(submenus[0].size(), model.OutputCount());
  const auto& outputs = project().Controllers().First()->Outputs();
  for (int o = 0; o < outputs.Count(); ++o)
    EXPECT_EQ(submenus[0][o]->isEnabled(), outputs.Items(o)->Group() == nullptr) << o;
  QMenu none;
  EXPECT_FALSE(grid().fillOutputsMenu(none, cell(0, M::kFirstSlotColumn + osTramLeft)));

  // The call group's ТВП lamp: only free outputs, unless an expert edits.
  TControllerOutput* vehicleRed = vehicle.SlotOutput(osRed);
  TControllerOutput* callLamp = call->SlotOutput(osYellow);
  const int vehicleRedIndex = outputs.IndexOf(vehicleRed);
  const int callLampIndex = outputs.IndexOf(callLamp);
  for (const bool expert : {false, true}) {
    host.expert = expert;
    page().refresh();
    QMenu lamp;
    ASSERT_TRUE(grid().fillOutputsMenu(lamp, cell(callRow, M::kFirstSlotColumn + osYellow)));
    const auto actions = submenuActions(lamp)[0];
    EXPECT_EQ(actions[vehicleRedIndex]->isEnabled(), expert);
    EXPECT_FALSE(actions[callLampIndex]->isEnabled()) << "already linked there";
    EXPECT_TRUE(actions[callLampIndex]->isChecked());
    QMenu green;
    ASSERT_TRUE(grid().fillOutputsMenu(green, cell(callRow, M::kFirstSlotColumn + osGreen)));
    EXPECT_FALSE(submenuActions(green)[0][vehicleRedIndex]->isEnabled()) << "only the ТВП lamp is shared";
  }

  QMenu lamp;
  grid().fillOutputsMenu(lamp, cell(callRow, M::kFirstSlotColumn + osYellow));
  submenuActions(lamp)[0][vehicleRedIndex]->trigger();
  EXPECT_EQ(call->SlotOutput(osYellow), vehicleRed);
  EXPECT_EQ(vehicleRed->Group(), &vehicle) << "a shared output stays with its own group";
  EXPECT_EQ(callLamp->Group(), nullptr);
  EXPECT_EQ(host.changes, 1);
  EXPECT_EQ(text(callRow, M::kFirstSlotColumn + osYellow), QString::fromStdString(project().OutputName(vehicleRed)));
  project().RemoveCallGroup(*call, callList);
}

TEST_F(SignalGroupsPageTest, GreenControlOfATramDirectionTogglesTheWholeGroup) {
  addController();
  project().AddGroup(kTramTag);
  const TTrendGroup& tram = *project().Groups().First();
  const bool before = project().GridTrend(0)->GreenControl();
  ASSERT_TRUE(before) << "the sample model offers a green-monitored output for the lower lamp";
  showPage();

  clickCell(grid(), cell(1, M::kGreenControlColumn));
  for (int kind = 4; kind <= 6; ++kind) EXPECT_FALSE(tram.TrendOfKind(kind)->GreenControl()) << kind;
  EXPECT_EQ(text(0, M::kGreenControlColumn), QString());
  clickCell(grid(), cell(2, M::kGreenControlColumn));
  for (int kind = 4; kind <= 6; ++kind) EXPECT_TRUE(tram.TrendOfKind(kind)->GreenControl()) << kind;
  EXPECT_EQ(host.changes, 2);
  // A tram direction has no red lamp to watch.
  clickCell(grid(), cell(0, M::kRedControlColumn));
  EXPECT_EQ(host.changes, 2);
}

TEST_F(SignalGroupsPageTest, RedControlTogglesThroughItsSetter) {
  addController();
  project().AddGroup(kVehicleTag);
  TTrend& vehicle = *project().GridTrend(0);
  ASSERT_TRUE(vehicle.RedControl());
  showPage();
  clickCell(grid(), cell(0, M::kRedControlColumn));
  EXPECT_FALSE(vehicle.RedControl());
  EXPECT_EQ(text(0, M::kRedControlColumn), QString());
  grid().setCurrentIndex(cell(0, M::kRedControlColumn));
  QTest::keyClick(&grid(), Qt::Key_Space);
  EXPECT_TRUE(vehicle.RedControl());
  EXPECT_EQ(text(0, M::kRedControlColumn), QStringLiteral("✔"));
}

TEST_F(SignalGroupsPageTest, TheDurationSpinBoxWritesAtOnceAndEscPutsTheTimesBack) {
  addController();
  project().AddGroup(10);  // pedestrian: no yellow, so its column takes no click
  project().AddGroup(kVehicleTag);
  TTrend& vehicle = *project().GridTrend(1);
  vehicle.SetTime(2, 6);
  vehicle.SetTime(3, 3);
  showPage();

  clickCell(grid(), cell(0, 12));
  EXPECT_EQ(grid().findChild<QSpinBox*>(QStringLiteral("intDuration")), nullptr);

  const int stateColumn3 = 12;
  clickCell(grid(), cell(1, stateColumn3));
  auto* spin = grid().findChild<QSpinBox*>(QStringLiteral("intDuration"));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->value(), 3);
  EXPECT_EQ(spin->minimum(), 0);
  EXPECT_EQ(spin->maximum(), 255);
  spin->setValue(8);  // as the arrows do: written at once, pushing state 2 along
  EXPECT_EQ(vehicle.GetTime(3), 8);
  EXPECT_EQ(vehicle.GetTime(2), 8);
  EXPECT_EQ(text(1, 11), QStringLiteral("8"));
  EXPECT_GE(host.changes, 1);
  QTest::keyClick(spin, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(grid().findChild<QSpinBox*>(QStringLiteral("intDuration")), nullptr) << "Esc closes the box";
  EXPECT_EQ(vehicle.GetTime(3), 3);
  EXPECT_EQ(vehicle.GetTime(2), 6);

  // Typed digits are taken on Enter.
  clickCell(grid(), cell(1, 15));  // state 8
  spin = grid().findChild<QSpinBox*>(QStringLiteral("intDuration"));
  ASSERT_NE(spin, nullptr);
  spin->selectAll();
  QTest::keyClicks(spin, QStringLiteral("12"));
  QTest::keyClick(spin, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(vehicle.GetTime(8), 12);
  EXPECT_EQ(vehicle.GetTime(7), 12);
  EXPECT_EQ(text(1, 15), QStringLiteral("12"));

  // Typed beyond 255: 255, never "30".
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  clickCell(grid(), cell(1, 15));
  spin = grid().findChild<QSpinBox*>(QStringLiteral("intDuration"));
  ASSERT_NE(spin, nullptr);
  spin->selectAll();
  QTest::keyClicks(spin, QStringLiteral("300"));
  QTest::keyClick(spin, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(vehicle.GetTime(8), 255);
}

TEST_F(SignalGroupsPageTest, TheAddMenuAddsEachGroupKindAndSelectsItsFirstDirection) {
  addController(20);
  QMenu menu;
  page().fillAddMenu(menu);
  const auto actions = menu.actions();
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(kAddGroupMenu.size()));
  const TGroupClass classes[] = {TGroupClass::Transport, TGroupClass::Walkman,  TGroupClass::WalkmanGB,
                                 TGroupClass::Arrow,     TGroupClass::ArrowGB,  TGroupClass::Tram,
                                 TGroupClass::Reverse2,  TGroupClass::Reverse3, TGroupClass::LedLight};
  for (std::size_t i = 0; i < kAddGroupMenu.size(); ++i) {
    SCOPED_TRACE(kAddGroupMenu[i].Caption);
    EXPECT_EQ(actions[static_cast<qsizetype>(i)]->text(), QString::fromUtf8(kAddGroupMenu[i].Caption));
    const int rowsBefore = project().GridRowCount();
    actions[static_cast<qsizetype>(i)]->trigger();
    ASSERT_EQ(project().GroupCount(), static_cast<int>(i) + 1);
    EXPECT_EQ(project().Groups().Last()->Class(), classes[i]);
    EXPECT_EQ(page().selectedRow(), rowsBefore);
    EXPECT_EQ(host.changes, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(actions[5]->text(), QStringLiteral("Трамвайное"));
  EXPECT_EQ(grid().gridModel().rowCount(), M::kFirstTrendRow + project().GridRowCount());
  EXPECT_EQ(project().StreetLights().Count(), 1);
}

TEST_F(SignalGroupsPageTest, AddingStopsAtTheGroupLimit) {
  // Without a controller only the limit of 255 groups holds.
  for (int i = 0; i < TProject::kMaxGroups - 1; ++i) project().AddGroup(kVehicleTag);
  page().refresh();
  EXPECT_TRUE(page().canAdd());
  EXPECT_TRUE(page().addGroup(kVehicleTag));
  EXPECT_EQ(project().GroupCount(), 255);
  EXPECT_FALSE(page().canAdd());
  EXPECT_FALSE(page().addGroup(kVehicleTag));
  EXPECT_EQ(project().GroupCount(), 255);
  EXPECT_EQ(text(254, M::kNameColumn), QStringLiteral("255Т"));
}

TEST_F(SignalGroupsPageTest, DeleteRemovesTheSelectedGroupButRefusesACallGroup) {
  addController(20);
  const TObject callList;
  project().AddGroup(kTramTag);
  project().AddCallGroup(callList);
  project().AddGroup(kVehicleTag);
  page().refresh();
  EXPECT_FALSE(page().canDelete());

  page().selectRow(3);  // the call group
  ASSERT_TRUE(page().canDelete());
  page().deleteItem();
  EXPECT_EQ(project().GroupCount(), 3);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, TMessageKind::Warning);
  EXPECT_TRUE(boxes.shown()[0].text.startsWith(QStringLiteral("Направление ТВП нельзя удалить")));
  EXPECT_EQ(host.changes, 0);

  page().selectRow(1);  // a middle row of the tram group takes the whole group
  page().deleteItem();
  ASSERT_EQ(project().GroupCount(), 2);
  EXPECT_EQ(project().GridRowCount(), 2);
  EXPECT_EQ(page().selectedRow(), 1);
  EXPECT_EQ(text(1, M::kNameColumn), QStringLiteral("2Т"));
  EXPECT_EQ(host.changes, 1);
  project().RemoveCallGroup(*static_cast<TCall*>(project().Groups().First()), callList);
}

TEST_F(SignalGroupsPageTest, DeletingAStreetLightRebuildsTheListKeepingTheOtherFlags) {
  addController(20);
  for (int tag : {kStreetLightTag, kVehicleTag, kStreetLightTag}) project().AddGroup(tag);
  TStreetLights& lights = project().StreetLights();
  lights.SetFlags(1, {true, false, false, true});
  const TTrendGroup* remaining = lights.Group(1);
  page().refresh();
  page().selectRow(0);
  page().deleteItem();
  ASSERT_EQ(lights.Count(), 1);
  EXPECT_EQ(lights.Group(0), remaining);
  EXPECT_EQ(lights.Flags(0), (TStreetLightFlags{true, false, false, true}));
}

TEST_F(SignalGroupsPageTest, TheWindowCreatesThePagesOfSignalGroupsStreetLightsAndSmartSignals) {
  QWidget parent;
  const std::pair<TNavigationPage, const char*> pages[] = {{TNavigationPage::SignalGroups, "dgTrends"},
                                                           {TNavigationPage::StreetLight, "vtLedLight"},
                                                           {TNavigationPage::SmartLights, "dgSmartSO"}};
  for (const auto& [id, table] : pages) {
    TEditorPage* created = createEditorPage(id, host, &parent);
    ASSERT_NE(created, nullptr) << table;
    EXPECT_EQ(created->pageId(), id);
    ASSERT_NE(created->tableWidget(), nullptr);
    EXPECT_EQ(created->tableWidget()->objectName(), QString::fromLatin1(table));
  }
}

// ---------------------------------------------------------------------------

class StreetLightsPageTest : public PageFixture {};

TEST_F(StreetLightsPageTest, TheSelectedRowShowsItsFlagsAndABoxStoresOne) {
  addController(20);
  for (int tag : {kStreetLightTag, kVehicleTag, kStreetLightTag}) project().AddGroup(tag);
  project().StreetLights().SetFlag(1, slCall1, true);
  TStreetLightsPage page(host);
  ASSERT_EQ(page.list().model()->rowCount(), 2);
  EXPECT_EQ(page.list().model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Направление"));
  EXPECT_EQ(page.list().model()->index(1, 0).data().toString(), QStringLiteral("3СВ"));
  EXPECT_EQ(page.flagBox(slDarkOnly).text(), QStringLiteral("Только в темное время суток"));
  EXPECT_EQ(page.selectedRow(), 0);
  EXPECT_FALSE(page.flagBox(slCall1).isChecked());

  page.selectRow(1);
  EXPECT_TRUE(page.flagBox(slCall1).isChecked());
  page.flagBox(slDarkOnly).click();
  EXPECT_TRUE(project().StreetLights().Flag(1, slDarkOnly));
  EXPECT_FALSE(project().StreetLights().Flag(0, slDarkOnly));
  EXPECT_EQ(host.changes, 1);

  page.selectRow(0);
  EXPECT_FALSE(page.flagBox(slDarkOnly).isChecked());

  // The rows follow the groups when the page is shown again.
  project().RemoveGroup(0);
  page.refresh();
  ASSERT_EQ(page.list().model()->rowCount(), 1);
  EXPECT_TRUE(page.flagBox(slDarkOnly).isChecked());
  EXPECT_TRUE(page.flagBox(slCall1).isChecked());
  project().RemoveGroup(1);
  page.refresh();
  EXPECT_EQ(page.selectedRow(), -1);
  EXPECT_FALSE(page.flagBox(slAllPhases).isEnabled());
}

// ---------------------------------------------------------------------------

class SmartSignalsPageTest : public PageFixture {};

TEST_F(SmartSignalsPageTest, OnlyVehicleAndPedestrianDirectionsTakePartAndAddressesDecide) {
  addController(20);
  for (int tag : {kVehicleTag, 10, 20, 30}) project().AddGroup(tag);
  TSmartSignalsPage page(host);
  page.resize(500, 200);
  page.show();
  QCoreApplication::processEvents();
  TSmartSignalsGrid& grid = page.grid();
  TSmartSignalsModel& model = grid.gridModel();
  ASSERT_EQ(model.columnCount(), 10);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("*"));
  EXPECT_EQ(model.headerData(9, Qt::Horizontal).toString(), QStringLiteral("7"));

  // The arrow takes no click at all.
  TTrend& arrow = *project().GridTrend(3);
  clickCell(grid, model.index(3, TSmartSignalsModel::kSmartColumn));
  clickCell(grid, model.index(3, TSmartSignalsModel::kFirstAddressColumn));
  EXPECT_FALSE(arrow.Smart());
  EXPECT_FALSE(arrow.SmartAddress(1));
  EXPECT_EQ(host.changes, 0);

  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    TTrend& trend = *project().GridTrend(row);
    const auto address = [&](int a) { return model.index(row, TSmartSignalsModel::kFirstAddressColumn + a - 1); };
    clickCell(grid, address(3));
    EXPECT_TRUE(trend.SmartAddress(3));
    EXPECT_TRUE(trend.Smart());
    EXPECT_EQ(model.index(row, 0).data().toString(), QStringLiteral("✔"));
    clickCell(grid, address(7));
    clickCell(grid, address(3));
    EXPECT_TRUE(trend.Smart()) << "address 7 is still set";
    clickCell(grid, address(7));
    EXPECT_FALSE(trend.Smart());
    EXPECT_EQ(model.index(row, 0).data().toString(), QString());
    // The "*" cell toggles the flag alone.
    clickCell(grid, model.index(row, TSmartSignalsModel::kSmartColumn));
    EXPECT_TRUE(trend.Smart());
    EXPECT_EQ(trend.SmartBits(), 1);
  }
  EXPECT_EQ(host.changes, 15);
  saveScreenshot(page, QStringLiteral("smart"));
}

}  // namespace
}  // namespace lir::gui::test
