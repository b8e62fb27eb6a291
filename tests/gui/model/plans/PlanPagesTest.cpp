// The day-plan, week-plan and year-plan pages: the texts of their rows, adding
// and deleting plans and items, the in-place time, date and name editors with
// their bounds, and the menus that link items to cycles and plans.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <vector>

#include "core/model/plans/PlanLists.h"
#include "gui/common/DayMonthEdit.h"
#include "gui/model/plans/DayPlansPage.h"
#include "gui/model/plans/DayTimeEditor.h"
#include "gui/model/plans/WeekPlansPage.h"
#include "gui/model/plans/YearPlanPage.h"
#include "gui/shell/EditorPageFactory.h"
#include "tests/gui/support/PageFixture.h"
#include "tests/gui/support/StatusTips.h"

namespace lir::gui::test {
namespace {

// The start column holds the time, weekday or date, and the link column holds the cycle, linked
// plan or plan name.
constexpr int kStart = TPlanTreeModel::kStartColumn;
constexpr int kLink = TPlanTreeModel::kLinkColumn;

// The texts of all menu entries, in order.
QStringList actionTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

// Only the enabled entries' texts, to check which choices a menu allows.
QStringList enabledTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (action->isEnabled()) texts << action->text();
  }
  return texts;
}

// The first checked entry, or nullptr when no entry is checked.
QAction* checkedAction(const QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->isChecked()) return action;
  }
  return nullptr;
}

// The first entry with the given text. If none has it, the test records a failure and gets
// nullptr.
QAction* actionNamed(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  ADD_FAILURE() << "no menu entry " << text.toStdString();
  return nullptr;
}

// Shows the page and offers the handles the tests share.
template <class Page>
class PlanPageFixture : public PageFixture {
 protected:
  // Shows the page at a fixed size and processes events, so the tree is laid out before cells are
  // clicked.
  void makePage() {
    page = std::make_unique<Page>(host);
    page->resize(500, 400);
    page->show();
    QApplication::processEvents();
  }

  TPlanTree& tree() { return page->tree(); }
  TPlanTreeModel& model() { return page->planModel(); }
  // A TPlanPos gives a plan and an item in it. As the tests use it, item -1 is the plan's own row.
  QModelIndex cell(TPlanPos pos, int column) { return model().indexOf(pos, column); }
  QString text(TPlanPos pos, int column) { return cell(pos, column).data().toString(); }
  QStringList rowTexts(TPlanPos pos) { return {text(pos, kStart), text(pos, kLink)}; }

  // Clicks the cell and answers the editor that opened over it.
  template <class Editor>
  Editor* openEditor(TPlanPos pos, int column) {
    clickCell(tree(), cell(pos, column));
    QApplication::processEvents();
    return qobject_cast<Editor*>(tree().indexWidget(cell(pos, column)));
  }
  void press(QWidget* widget, Qt::Key key) {
    QTest::keyClick(widget, key);
    QApplication::processEvents();
  }
  // Fills a fresh menu the way the page does for the cell. An empty menu means the cell offers
  // none.
  std::unique_ptr<QMenu> menuOf(TPlanPos pos, int column) {
    auto menu = std::make_unique<QMenu>();
    page->fillCellMenu(*menu, cell(pos, column));
    return menu;
  }

  std::unique_ptr<Page> page;
};

// --- day plans ---

class DayPlansPageTest : public PlanPageFixture<TDayPlansPage> {
 protected:
  TDayPlans& plans() { return project().DayPlans(); }
  TDayPlan& plan(int index) { return *plans().Plan(index); }
  // Items at the given minutes in the first plan (which has 00:00 already).
  void addTimes(const std::vector<int>& minutes) {
    for (int time : minutes) {
      // Each new item goes after the plan's last item, then gets its time in minutes from
      // midnight.
      TDayPlanItem* item = plan(0).InsertItemAfter(plan(0).Count() - 1);
      ASSERT_NE(item, nullptr);
      item->SetTime(time);
    }
  }
  TProgram& addCycle(const char* name) {
    TProgram* cycle = project().Cycles().AddCycle();
    EXPECT_NE(cycle, nullptr);
    cycle->SetName(name);
    return *cycle;
  }
};

TEST_F(DayPlansPageTest, PlanAndItemRowsShowNumberNameTimeAndCycle) {
  addController();
  TProgram& morning = addCycle("Утро");
  addCycle("Вечер");
  // Items at 75 and 1439 minutes become items 1 and 2. Item 1 is then made relative, so it shows
  // 75 mod 60 = 15 as "#15", while 1439 shows as 23:59.
  addTimes({75, 1439});
  plan(0).DayItem(1)->AbsoluteTime = false;
  plan(0).SetItemCycle(1, &morning);
  plan(0).SetItemCycle(2, &project().Cycles().YellowFlashing());
  plans().NewDayPlan()->SetName("Выходной");
  makePage();

  EXPECT_EQ(tree().objectName(), "vtDayPlans");
  EXPECT_EQ(model().rowCount(), 2);
  EXPECT_EQ(rowTexts({0, -1}), (QStringList{"1", "Новый суточный план"}));
  EXPECT_EQ(rowTexts({1, -1}), (QStringList{"2", "Выходной"}));
  EXPECT_EQ(rowTexts({0, 0}), (QStringList{"00:00", "ОС (отключенное состояние)"}));
  // Cycles are numbered from 1 here, so the first added cycle shows as "#1".
  EXPECT_EQ(rowTexts({0, 1}), (QStringList{"#15", "Утро (#1)"}));
  EXPECT_EQ(rowTexts({0, 2}), (QStringList{"23:59", "ЖМ (желтое мигание)"}));
  EXPECT_TRUE(tree().isExpanded(cell({0, -1}, kStart)));

  // Under the extended year plan the cycles count from the reserve cycle #0.
  project().SetOption(poExpandYearPlan, true);
  page->refresh();
  EXPECT_EQ(text({0, 1}, kLink), "Утро (#0)");
}

TEST_F(DayPlansPageTest, AddMakesAPlanWithoutItemSelectionAndAnItemAfterTheSelectedItem) {
  addController();
  makePage();
  ASSERT_FALSE(page->selected().valid());
  ASSERT_TRUE(page->canAdd());
  page->addItem();
  ASSERT_EQ(plans().Count(), 2);
  // With no item selected, add appends a plan and selects its row, {1, -1}.
  EXPECT_EQ(page->selected(), (TPlanPos{1, -1}));
  EXPECT_EQ(host.changes, 1);

  // A plan row selected is no item either.
  page->addItem();
  EXPECT_EQ(plans().Count(), 3);

  // After item 0 at 00:00, with nothing following, the new item lands an hour later at 01:00.
  page->select({0, 0});
  page->addItem();
  ASSERT_EQ(plan(0).Count(), 2);
  EXPECT_EQ(page->selected(), (TPlanPos{0, 1}));
  EXPECT_EQ(rowTexts({0, 1}), (QStringList{"01:00", "ОС (отключенное состояние)"}));
  // Between 00:00 and 01:00, the new item takes 00:01. Four adds count four changes.
  page->select({0, 0});
  page->addItem();
  EXPECT_EQ(text({0, 1}, kStart), "00:01");
  EXPECT_EQ(host.changes, 4);
}

TEST_F(DayPlansPageTest, AFullPlanOrALastMinuteItemRefusesSilently) {
  addController(11);  // ЛИР-3.1: 16 items per day plan
  addTimes({1439});
  makePage();
  page->select({0, 1});
  EXPECT_FALSE(page->canAdd()) << "nothing after 23:59";
  page->addItem();
  EXPECT_EQ(plan(0).Count(), 2);

  // Hourly items before the 23:59 one.
  while (plan(0).Count() < 16) ASSERT_NE(plan(0).InsertItemAfter(plan(0).Count() - 2), nullptr);
  page->refresh();
  page->select({0, 0});
  EXPECT_FALSE(page->canAdd());
  page->addItem();
  EXPECT_EQ(plan(0).Count(), 16);
  // Both refusals leave the plan, the change counter and the message boxes as they were.
  EXPECT_EQ(host.changes, 0);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DayPlansPageTest, DeleteRemovesTheItemOrAPlanNoWeekPlanUses) {
  addController();
  addTimes({60, 120});
  plans().NewDayPlan();
  makePage();

  // Plan 0 holds 00:00, 01:00 and 02:00. Deleting 01:00 moves 02:00 into index 1, which stays
  // selected.
  page->select({0, 1});
  ASSERT_TRUE(page->canDelete());
  page->deleteItem();
  EXPECT_EQ(rowTexts({0, 1}), (QStringList{"02:00", "ОС (отключенное состояние)"}));
  EXPECT_EQ(page->selected(), (TPlanPos{0, 1}));
  // Deleting 02:00, now the last item, moves the selection back to item 0.
  page->deleteItem();
  EXPECT_EQ(page->selected(), (TPlanPos{0, 0}));
  EXPECT_FALSE(page->canDelete()) << "the last item stays";
  EXPECT_EQ(page->deleteBlockedReason(), QStringLiteral("Последний пункт суточного плана не удаляется"));

  // Week plan 0 uses day plan 0, so the plan is kept, and the reason names the week plan with its
  // number.
  page->select({0, -1});
  EXPECT_FALSE(page->canDelete()) << "the week plan uses it";
  EXPECT_EQ(page->deleteBlockedReason(),
            QStringLiteral("Суточный план используется в недельном плане «%1 (#1)»")
                .arg(QString::fromStdString(project().WeekPlans().Plan(0)->Name())));
  page->deleteItem();
  EXPECT_EQ(plans().Count(), 2);
  // The new plan 1 is unused. Deleting it selects plan 0's row, making three changes in all.
  page->select({1, -1});
  ASSERT_TRUE(page->canDelete());
  page->deleteItem();
  EXPECT_EQ(plans().Count(), 1);
  EXPECT_EQ(page->selected(), (TPlanPos{0, -1}));
  EXPECT_EQ(host.changes, 3);
}

TEST_F(DayPlansPageTest, TheTimeEditorKeepsBetweenTheNeighbours) {
  addController();
  addTimes({60, 120});
  makePage();
  struct Case {
    int item;
    QTime minimum;
    QTime maximum;
  };
  // An item's bounds lie one minute inside its neighbours. With items at 0, 60 and 120, item 0 may
  // go up to 0:59, item 1 from 0:01 to 1:59, and the last item up to 23:59.
  for (const Case& c : {Case{0, QTime(0, 0), QTime(0, 59)}, Case{1, QTime(0, 1), QTime(1, 59)},
                        Case{2, QTime(1, 1), QTime(23, 59)}}) {
    SCOPED_TRACE(c.item);
    auto* editor = openEditor<TDayTimeEditor>({0, c.item}, kStart);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QTime(0, 0).addSecs(editor->value().minimum * 60), c.minimum);
    EXPECT_EQ(QTime(0, 0).addSecs(editor->value().maximum * 60), c.maximum);
    EXPECT_EQ(editor->timeEdit().minimumTime(), QTime(0, 0)) << "any time may be typed";
    EXPECT_EQ(editor->timeEdit().maximumTime(), QTime(23, 59));
    EXPECT_EQ(editor->timeEdit().displayFormat(), "HH:mm");
    EXPECT_EQ(editor->absoluteBox().toolTip(), "Снимите галочку, чтобы выполнять каждый час.");
    press(&editor->timeEdit(), Qt::Key_Escape);
  }
  EXPECT_EQ(host.changes, 0);

  auto* editor = openEditor<TDayTimeEditor>({0, 1}, kStart);
  ASSERT_NE(editor, nullptr);
  editor->timeEdit().setTime(QTime(0, 30));
  press(&editor->timeEdit(), Qt::Key_Escape);
  EXPECT_EQ(plan(0).DayItem(1)->Time(), 60) << "Esc keeps the time";

  editor = openEditor<TDayTimeEditor>({0, 1}, kStart);
  ASSERT_NE(editor, nullptr);
  editor->timeEdit().setTime(QTime(0, 30));
  // Return stores 00:30 for item 1, which lies inside its 0:01..1:59 bounds.
  press(&editor->timeEdit(), Qt::Key_Return);
  EXPECT_EQ(plan(0).DayItem(1)->Time(), 30);
  EXPECT_EQ(text({0, 1}, kStart), "00:30");
  EXPECT_EQ(host.changes, 1);
  EXPECT_EQ(tree().indexWidget(cell({0, 1}, kStart)), nullptr) << "the editor closed";
}

// Times are typed as the user types them and land on the first Enter; a time
// beyond the neighbours is set to the nearest bound, and the status bar says so.
TEST_F(DayPlansPageTest, TypedTimesLandOnTheFirstCommit) {
  addController();
  addTimes({60, 120});
  makePage();
  TStatusTips tips(page.get());
  struct Case {
    int item;
    const char* typed;
    int minutes;
    const char* message;
  };
  // The cases run in order on one plan. The first clamps item 2 to 61, one past item 1's 60. So
  // when item 1 later gets "0300", its maximum is 61 - 1 = 60, shown as 01:00.
  const Case cases[] = {
      {2, "0030", 61, "Значение ограничено: 01:01 (минимум)"},
      {1, "0030", 30, ""},  // the earliest hour 00 is typed before the minutes
      {1, "0045", 45, ""},
      {1, "0300", 60, "Значение ограничено: 01:00 (максимум)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* editor = openEditor<TDayTimeEditor>({0, c.item}, kStart);
    ASSERT_NE(editor, nullptr);
    editor->timeEdit().setFocus();
    editor->timeEdit().setSelectedSection(QDateTimeEdit::HourSection);  // as on opening
    QTest::keyClicks(&editor->timeEdit(), QString::fromUtf8(c.typed));
    // The tips are cleared after typing, so only what the commit shows is compared.
    tips.texts.clear();
    press(&editor->timeEdit(), Qt::Key_Return);
    EXPECT_EQ(plan(0).DayItem(c.item)->Time(), c.minutes);
    EXPECT_EQ(tips.texts.join(u'|'), QString::fromUtf8(c.message));
    // Runs pending deferred deletions, so the closed editor is gone before the next case opens
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(DayPlansPageTest, TheTimeEditorCommitsWhenTheFocusLeaves) {
  addController();
  addTimes({60});
  makePage();
  // The page is made the active window so that moving focus sends focus events to the editor.
  QApplication::setActiveWindow(page.get());
  auto* editor = openEditor<TDayTimeEditor>({0, 1}, kStart);
  ASSERT_NE(editor, nullptr);
  editor->timeEdit().setFocus();
  editor->timeEdit().setTime(QTime(3, 0));
  tree().setFocus();
  QApplication::processEvents();
  // Leaving the editor stores 3:00 as 180 minutes.
  EXPECT_EQ(plan(0).DayItem(1)->Time(), 180);
  EXPECT_EQ(host.changes, 1);
}

// The box offers relative time only where the model and the options allow it,
// and always lets a relative item back to absolute time.
TEST_F(DayPlansPageTest, TheAbsoluteTimeBoxShowsWhereRelativeTimeMayBeChosen) {
  struct Case {
    int model;
    bool extendedYearPlan;
    bool absolute;
    bool shown;
    const char* format;
  };
  const Case cases[] = {
      {18, false, true, false, "HH:mm"},  // ЛИР-3.4Н lacks relative time
      {18, false, false, true, "mm"},     // but a relative item may go back
      {23, false, true, true, "HH:mm"},   // ЛИР-3.2НМ has it
      {23, true, true, false, "HH:mm"},   // not under the extended year plan
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.model << " " << c.extendedYearPlan << " " << c.absolute);
    while (project().ControllerCount() > 0) project().DeleteController(0);
    addController(c.model);
    project().SetOption(poExpandYearPlan, c.extendedYearPlan);
    // Item 0's absolute flag is set directly, so the editor opens on the case's state. A relative
    // item shows minutes only, as "mm".
    plan(0).DayItem(0)->AbsoluteTime = c.absolute;
    makePage();
    auto* editor = openEditor<TDayTimeEditor>({0, 0}, kStart);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->absoluteBox().isVisible(), c.shown);
    EXPECT_EQ(editor->absoluteBox().isChecked(), c.absolute);
    EXPECT_EQ(editor->timeEdit().displayFormat(), c.format);
    press(&editor->timeEdit(), Qt::Key_Escape);
  }
}

TEST_F(DayPlansPageTest, UncheckingTheBoxMakesTheItemRunEveryHour) {
  addController(23);
  addTimes({90});
  makePage();
  auto* editor = openEditor<TDayTimeEditor>({0, 1}, kStart);
  ASSERT_NE(editor, nullptr);
  editor->absoluteBox().setChecked(false);
  // Unchecking the box switches the editor to minutes only, before anything is stored.
  EXPECT_EQ(editor->timeEdit().displayFormat(), "mm");
  press(&editor->timeEdit(), Qt::Key_Enter);
  EXPECT_FALSE(plan(0).DayItem(1)->AbsoluteTime);
  EXPECT_EQ(plan(0).DayItem(1)->Time(), 90);
  // The stored time stays 90 minutes. The relative item shows 90 mod 60 = 30 as "#30", and the
  // plans count one relative item.
  EXPECT_EQ(text({0, 1}, kStart), "#30");
  EXPECT_EQ(plans().RelativeItemCount(), 1);
  EXPECT_EQ(host.changes, 1);
}

TEST_F(DayPlansPageTest, TheCycleMenuLinksTheItemAndTheDiagramFollows) {
  addController();
  TProgram& morning = addCycle("Утро");
  TProgram& evening = addCycle("Вечер");
  makePage();
  page->select({0, 0}, kLink);
  EXPECT_EQ(page->diagramCycle(), TEditorPage::kNoDiagram) << "ОС has no diagram";

  auto menu = menuOf({0, 0}, kLink);
  // The menu lists the yellow-flashing and off cycles first, then the added cycles with their
  // numbers. The current link is checked.
  EXPECT_EQ(actionTexts(*menu), (QStringList{"ЖМ (желтое мигание)", "ОС (отключенное состояние)", "Утро (#1)",
                                             "Вечер (#2)"}));
  ASSERT_NE(checkedAction(*menu), nullptr);
  EXPECT_EQ(checkedAction(*menu)->text(), "ОС (отключенное состояние)");
  actionNamed(*menu, "Вечер (#2)")->trigger();
  EXPECT_EQ(plan(0).DayItem(0)->Cycle(), &evening);
  // Relinking moves the reference: the evening cycle now counts one, and the off cycle none.
  EXPECT_EQ(evening.RefCount(), 1);
  EXPECT_EQ(project().Cycles().Off().RefCount(), 0);
  EXPECT_EQ(text({0, 0}, kLink), "Вечер (#2)");
  // The cycle shown as #2 gives diagram cycle 1.
  EXPECT_EQ(page->diagramCycle(), 1);
  EXPECT_EQ(host.changes, 1);

  menu = menuOf({0, 0}, kLink);
  actionNamed(*menu, "ЖМ (желтое мигание)")->trigger();
  // Linking to yellow flashing leaves no references on the added cycles and clears the diagram.
  EXPECT_EQ(plan(0).DayItem(0)->Cycle(), &project().Cycles().YellowFlashing());
  EXPECT_EQ(evening.RefCount(), 0);
  EXPECT_EQ(morning.RefCount(), 0);
  EXPECT_EQ(page->diagramCycle(), TEditorPage::kNoDiagram);
  EXPECT_TRUE(menuOf({0, -1}, kLink)->isEmpty()) << "a plan's name has no menu";
}

TEST_F(DayPlansPageTest, ClickingTheCycleDropsTheMenuBelowTheCell) {
  addController();
  addCycle("Утро");
  makePage();
  QStringList shown;
  // The zero timer fires while the menu opened by the click is running, so it can read the popup's
  // entries and pick the last one.
  QTimer::singleShot(0, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return;
    shown = actionTexts(*popup);
    popup->actions().last()->trigger();
    popup->close();
  });
  clickCell(tree(), cell({0, 0}, kLink));
  // Three entries: yellow flashing, off, and the one added cycle.
  EXPECT_EQ(shown.size(), 3);
  EXPECT_EQ(text({0, 0}, kLink), "Утро (#1)");
}

TEST_F(DayPlansPageTest, TheKeyboardMovesBetweenCellsAndOpensThem) {
  addController();
  addCycle("Утро");
  addTimes({60});
  makePage();
  QApplication::setActiveWindow(page.get());
  tree().setFocus();
  page->select({0, 0});
  // Down moves from item 0 to item 1, and Right moves to the link column.
  press(&tree(), Qt::Key_Down);
  EXPECT_EQ(page->selected(), (TPlanPos{0, 1}));
  press(&tree(), Qt::Key_Right);
  EXPECT_EQ(tree().currentIndex().column(), kLink);

  QString chosen;
  QTimer::singleShot(0, [&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return;
    chosen = popup->actions().last()->text();
    popup->actions().last()->trigger();
    popup->close();
  });
  // Space opens the cycle menu on the current cell.
  press(&tree(), Qt::Key_Space);
  EXPECT_EQ(chosen, "Утро (#1)");
  EXPECT_EQ(text({0, 1}, kLink), "Утро (#1)");

  press(&tree(), Qt::Key_Left);
  // Left goes back to the start column, and Return opens the time editor there. Only the cycle
  // link counts as a change.
  press(&tree(), Qt::Key_Return);
  auto* editor = qobject_cast<TDayTimeEditor*>(tree().indexWidget(cell({0, 1}, kStart)));
  ASSERT_NE(editor, nullptr) << "Enter opens the time editor";
  press(&editor->timeEdit(), Qt::Key_Escape);
  EXPECT_EQ(host.changes, 1);
}

// --- renaming, on both pages with plan names ---

template <class Page>
class PlanRenameTest : public PlanPageFixture<Page> {};
using PagesWithNames = testing::Types<TDayPlansPage, TWeekPlansPage>;
TYPED_TEST_SUITE(PlanRenameTest, PagesWithNames);

TYPED_TEST(PlanRenameTest, TheNameEditorRenamesOnEnterAndKeepsTheNameOnEsc) {
  this->makePage();
  TLinkedObject& plan = *this->model().planObject(0);
  const std::string before = plan.Name();

  auto* edit = this->template openEditor<QLineEdit>({0, -1}, kLink);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toStdString(), before);
  edit->setText("Будни");
  this->press(edit, Qt::Key_Escape);
  EXPECT_EQ(plan.Name(), before);
  EXPECT_EQ(this->host.changes, 0);

  edit = this->template openEditor<QLineEdit>({0, -1}, kLink);
  ASSERT_NE(edit, nullptr);
  edit->setText("Будни");
  this->press(edit, Qt::Key_Return);
  EXPECT_EQ(plan.Name(), "Будни");
  EXPECT_EQ(this->text({0, -1}, kLink), "Будни");
  EXPECT_EQ(this->host.changes, 1);

  // The project file holds 40 characters of a name.
  edit = this->template openEditor<QLineEdit>({0, -1}, kLink);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->maxLength(), 40);
  this->press(edit, Qt::Key_Escape);
  // setData is called directly with 60 characters, and the stored name is cut to the first 40.
  ASSERT_TRUE(this->model().setData(this->cell({0, -1}, kLink), QString(60, QChar(u'Я'))));
  EXPECT_EQ(QString::fromStdString(plan.Name()), QString(40, QChar(u'Я')));
}

// --- week plans ---

class WeekPlansPageTest : public PlanPageFixture<TWeekPlansPage> {
 protected:
  TWeekPlans& plans() { return project().WeekPlans(); }
  TWeekPlan& plan(int index) { return *plans().Plan(index); }
  // Items on the given weekdays after the Monday item, linked to day plan 0.
  void addDays(const std::vector<int>& weekdays) {
    for (int day : weekdays) {
      auto* item = plan(0).InsertItemAfter(plan(0).Count() - 1);
      ASSERT_NE(item, nullptr);
      // Weekdays count from 0 for Monday, so 5 and 6 add Saturday and Sunday after the Monday
      // item.
      item->SetDay(day);
    }
  }
};

TEST_F(WeekPlansPageTest, RowsShowWeekdaysAndDayPlans) {
  addController();
  addDays({5, 6});
  TDayPlan* weekend = project().DayPlans().NewDayPlan();
  weekend->SetName("Выходной");
  // The Saturday item is linked to the second day plan, shown as "#2".
  plan(0).Item(1)->SetLink(weekend);
  makePage();
  EXPECT_EQ(tree().objectName(), "vtWeekPlans");
  EXPECT_EQ(rowTexts({0, -1}), (QStringList{"1", "Новый недельный план"}));
  EXPECT_EQ(rowTexts({0, 0}), (QStringList{"Пн", "Новый суточный план (#1)"}));
  EXPECT_EQ(rowTexts({0, 1}), (QStringList{"Сб", "Выходной (#2)"}));
  EXPECT_EQ(rowTexts({0, 2}), (QStringList{"Вс", "Новый суточный план (#1)"}));
}

TEST_F(WeekPlansPageTest, TheWeekdayMenuOffersTheDaysBetweenTheNeighbours) {
  addController();
  addDays({2, 5});
  makePage();
  const QStringList week{"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
  struct Case {
    int item;
    QStringList enabled;
  };
  // With items on day 0 (Пн), 2 (Ср) and 5 (Сб), each item may take any day strictly between its
  // neighbours' days. Item 0 may start at the beginning of the week, and the last item may run to
  // Sunday.
  for (const Case& c : {Case{0, {"Пн", "Вт"}}, Case{1, {"Вт", "Ср", "Чт", "Пт"}}, Case{2, {"Чт", "Пт", "Сб", "Вс"}}}) {
    SCOPED_TRACE(c.item);
    auto menu = menuOf({0, c.item}, kStart);
    // All seven weekdays are listed, and only the allowed ones are enabled.
    EXPECT_EQ(actionTexts(*menu), week);
    EXPECT_EQ(enabledTexts(*menu), c.enabled);
  }
  auto menu = menuOf({0, 1}, kStart);
  EXPECT_EQ(checkedAction(*menu)->text(), "Ср");
  actionNamed(*menu, "Пт")->trigger();
  // Choosing Пт stores day 4.
  EXPECT_EQ(plan(0).WeekItem(1)->Day(), 4);
  EXPECT_EQ(text({0, 1}, kStart), "Пт");
  EXPECT_EQ(host.changes, 1);
}

TEST_F(WeekPlansPageTest, TheDayPlanMenuLinksTheItem) {
  addController();
  TDayPlans& days = project().DayPlans();
  days.NewDayPlan()->SetName("Выходной");
  makePage();
  auto menu = menuOf({0, 0}, kLink);
  EXPECT_EQ(actionTexts(*menu), (QStringList{"Новый суточный план (#1)", "Выходной (#2)"}));
  actionNamed(*menu, "Выходной (#2)")->trigger();
  EXPECT_EQ(plan(0).WeekItem(0)->DayPlan(), days.Plan(1));
  // Relinking moves the day-plan reference from plan 0 to plan 1, so plan 0 may now be deleted.
  EXPECT_EQ(days.Plan(0)->RefCount(), 0);
  EXPECT_EQ(days.Plan(1)->RefCount(), 1);
  EXPECT_EQ(text({0, 0}, kLink), "Выходной (#2)");
  EXPECT_TRUE(days.CanDeleteDayPlan(0)) << "no longer in use";
}

TEST_F(WeekPlansPageTest, AddAndDeletePlansAndItems) {
  addController();
  makePage();
  page->addItem();
  ASSERT_EQ(plans().Count(), 2);
  EXPECT_EQ(page->selected(), (TPlanPos{1, -1}));
  ASSERT_TRUE(page->canDelete()) << "no year-plan item uses it";
  page->deleteItem();
  EXPECT_EQ(plans().Count(), 1);
  // The one plan left is used by the year plan, so it cannot be deleted.
  EXPECT_FALSE(page->canDelete()) << "the last plan, used by the year plan";

  page->select({0, 0});
  page->addItem();
  ASSERT_EQ(plan(0).Count(), 2);
  // The item added after Пн takes the next day, Вт. Two adds and two deletes count four changes.
  EXPECT_EQ(text({0, 1}, kStart), "Вт");
  EXPECT_EQ(page->selected(), (TPlanPos{0, 1}));
  page->deleteItem();
  EXPECT_EQ(plan(0).Count(), 1);
  EXPECT_EQ(host.changes, 4);
}

TEST_F(WeekPlansPageTest, AModelWithoutYearPlanKeepsASingleWeekPlan) {
  addController(11);
  makePage();
  // Week plans cannot be added for this model, but items within the single plan still can.
  EXPECT_FALSE(page->canAdd());
  page->addItem();
  EXPECT_EQ(plans().Count(), 1);
  page->select({0, 0});
  EXPECT_TRUE(page->canAdd()) << "items are still allowed";
}

// --- year plan ---

class YearPlanPageTest : public PlanPageFixture<TYearPlanPage> {
 protected:
  TYearPlan& plan() { return project().YearPlan(); }
};

TEST_F(YearPlanPageTest, ItemsShowTheirDateAndWeekPlanAndAreAddedAfterTheSelection) {
  addController();
  project().WeekPlans().NewWeekPlan()->SetName("Лето");
  makePage();
  EXPECT_EQ(tree().objectName(), "vtYearPlan");
  // The year plan shows one flat row with no expand decoration.
  EXPECT_FALSE(tree().rootIsDecorated());
  EXPECT_EQ(model().rowCount(), 1);
  EXPECT_EQ(rowTexts({0, 0}), (QStringList{"01.01", "Новый недельный план (#1)"}));
  EXPECT_EQ(page->selected(), (TPlanPos{0, 0})) << "the page opens on its first item";
  ASSERT_TRUE(page->canAdd());
  page->addItem();
  ASSERT_EQ(plan().Count(), 2);
  // The item added after 01.01 takes the next day, 02.01, and links the same week plan.
  EXPECT_EQ(rowTexts({0, 1}), (QStringList{"02.01", "Новый недельный план (#1)"}));
  EXPECT_EQ(page->selected(), (TPlanPos{0, 1}));

  auto menu = std::make_unique<QMenu>();
  page->fillCellMenu(*menu, cell({0, 1}, kLink));
  EXPECT_EQ(actionTexts(*menu), (QStringList{"Новый недельный план (#1)", "Лето (#2)"}));
  actionNamed(*menu, "Лето (#2)")->trigger();
  EXPECT_EQ(plan().YearItem(1)->WeekPlan(), project().WeekPlans().Plan(1));
  EXPECT_EQ(text({0, 1}, kLink), "Лето (#2)");
  // Once a year item links week plan 1, that plan can no longer be deleted. An add, a link and a
  // delete count three changes.
  EXPECT_FALSE(project().WeekPlans().CanDeleteWeekPlan(1));

  ASSERT_TRUE(page->canDelete());
  page->deleteItem();
  EXPECT_EQ(plan().Count(), 1);
  EXPECT_EQ(page->selected(), (TPlanPos{0, 0}));
  EXPECT_FALSE(page->canDelete()) << "the last item stays";
  EXPECT_EQ(host.changes, 3);
}

TEST_F(YearPlanPageTest, TheDatePickerAcceptsTheTwentyNinthOfFebruary) {
  addController();
  plan().InsertItemAfter(0);
  plan().InsertItemAfter(1);
  // Days count from 0 on 1 January and include 29 February, so 31 is 01.02, 59 is 29.02 and 60 is
  // 01.03.
  plan().YearItem(1)->SetDay(31);  // 01.02
  plan().YearItem(2)->SetDay(60);  // 01.03
  makePage();

  auto* edit = openEditor<TDayMonthEdit>({0, 1}, kStart);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("01.02"));
  // 2000 is a leap year, so QDate accepts 29 February. Return stores day 59, which lies between
  // the neighbours' 31 and 60.
  edit->setDate(QDate(2000, 2, 29));
  press(edit, Qt::Key_Return);
  EXPECT_EQ(plan().YearItem(1)->Day(), 59);
  EXPECT_EQ(text({0, 1}, kStart), "29.02");
  EXPECT_EQ(host.changes, 1);

  edit = openEditor<TDayMonthEdit>({0, 1}, kStart);
  ASSERT_NE(edit, nullptr);
  edit->setDate(QDate(2000, 1, 15));
  // Escape keeps day 59.
  press(edit, Qt::Key_Escape);
  EXPECT_EQ(plan().YearItem(1)->Day(), 59);
}

// A new item shows 02.01; "01.06" typed over it lands as typed on the first
// Enter. A date beyond the neighbours is set to the nearest bound, and the
// status bar says so.
TEST_F(YearPlanPageTest, TypedDatesLandOnTheFirstCommit) {
  addController();
  plan().InsertItemAfter(0);
  makePage();
  ASSERT_EQ(text({0, 1}, kStart), "02.01");
  TStatusTips tips(page.get());
  struct Case {
    const char* typed;
    const char* shown;
    const char* message;
  };
  // The cases run in order on item 1, which follows 01.01 and has nothing after it. "3106" is
  // clamped to 30.06. "0101" is clamped to 02.01, one day past item 0. Month 13 is not recognised,
  // so 02.01 stays.
  const Case cases[] = {
      {"0106", "01.06", ""},
      {"3112", "31.12", ""},  // over 01.06, where a picker made the day 30
      {"3106", "30.06", "Значение ограничено: 30.06 (максимум)"},
      {"0101", "02.01", "Значение ограничено: 02.01 (минимум)"},
      {"3113", "02.01", "Дата «31.13» не распознана, оставлена прежняя."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* edit = openEditor<TDayMonthEdit>({0, 1}, kStart);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QString::fromUtf8(c.typed));
    tips.texts.clear();
    press(edit, Qt::Key_Return);
    EXPECT_EQ(text({0, 1}, kStart), QString::fromUtf8(c.shown));
    EXPECT_EQ(tips.texts.join(u'|'), QString::fromUtf8(c.message));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(YearPlanPageTest, AModelWithoutYearPlanKeepsOneItem) {
  addController(11);
  makePage();
  page->select({0, 0});
  EXPECT_FALSE(page->canAdd());
  // Both reasons come from the page for this model, and no delete is tried.
  EXPECT_EQ(page->addBlockedReason(), QStringLiteral("Модель контроллера не имеет годового плана"));
  EXPECT_EQ(page->deleteBlockedReason(), QStringLiteral("Последний пункт годового плана не удаляется"));
  page->addItem();
  EXPECT_EQ(plan().Count(), 1);
  EXPECT_EQ(host.changes, 0);
}

// --- the window's factory ---

TEST_F(DayPlansPageTest, TheFactoryMakesThePlanPages) {
  struct Case {
    TNavigationPage id;
    const char* tree;
  };
  // Each plan page from the factory carries its page id and a tree with the expected object name.
  for (const Case& c : {Case{TNavigationPage::DayPlans, "vtDayPlans"}, Case{TNavigationPage::WeekPlans, "vtWeekPlans"},
                        Case{TNavigationPage::YearPlan, "vtYearPlan"}}) {
    std::unique_ptr<TEditorPage> made(createEditorPage(c.id, host, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pageId(), c.id);
    ASSERT_NE(made->tableWidget(), nullptr);
    EXPECT_EQ(made->tableWidget()->objectName(), c.tree);
  }
}

}  // namespace
}  // namespace lir::gui::test
