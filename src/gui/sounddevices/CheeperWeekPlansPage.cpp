/*
 * Edits the week plans. For kinds with plan lists, each plan is a bold top-level row with an
 * editable name and its weekdays as child rows. For the older kinds, the weekdays of the one plan
 * are top-level rows and the number and name columns are hidden. planOf turns any row back into
 * its plan and weekday index, and write, fillMenu, add and delete all build on it. Weekday and
 * day-plan cells are menu cells whose choices run as changes; what add and delete do depends on
 * whether a plan row or a weekday row is current.
 */
#include "gui/sounddevices/CheeperWeekPlansPage.h"

#include <QMenu>

#include "core/sounddevices/CheeperDevice.h"

namespace lir::gui {

TCheeperWeekPlansPage::TCheeperWeekPlansPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent)
    : TCheeperTreePage(TNavigationPage::DeviceWeekPlans, host, cheeper, QStringLiteral("Недельные планы"),
                       {QStringLiteral("№"), QStringLiteral("Название"), QStringLiteral("День"),
                        QStringLiteral("Суточный план")},
                       parent) {
  tree().setObjectName(QStringLiteral("vtCheeperWeekPlans"));
  // The older kinds have one unnamed week plan: only its weekdays are shown.
  tree().setColumnHidden(kNumberColumn, !listed());
  tree().setColumnHidden(kNameColumn, !listed());
  // Expand markers only make sense when plans have child rows.
  tree().setRootIsDecorated(listed());
  refresh();
}

// Asked from the device's kind each time rather than stored.
bool TCheeperWeekPlansPage::listed() const { return HasPlanLists(device().Kind()); }

void TCheeperWeekPlansPage::fill() {
  const auto& plans = device().WeekPlans();
  const auto& dayPlans = device().DayPlans();
  // Rows are added in list order, so a top-level row's index is its plan's index in WeekPlans;
  // planOf relies on this.
  for (int p = 0; p < plans.Count(); ++p) {
    TCheeperWeekPlan* plan = plans.Items(p);
    QTreeWidgetItem* planRow = nullptr;
    if (listed()) {
      // The number column shows the 1-based position in the list.
      planRow = tree().addRow(nullptr, plan, {QString::number(p + 1), QString::fromStdString(plan->Name())});
      QFont bold = planRow->font(0);
      bold.setBold(true);
      planRow->setFont(kNumberColumn, bold);
      planRow->setFont(kNameColumn, bold);
      // Only the name cell of a plan row is editable.
      TCellTree::setValueCell(planRow, kNameColumn, QString::fromStdString(plan->Name()));
    }
    for (int i = 0; i < plan->Count(); ++i) {
      const TCheeperWeekPlanItem* item = plan->WeekItem(i);
      const TCheeperDayPlan* dayPlan = item->DayPlan();
      // The linked day plan is shown with its 1-based position in DayPlans, or "[нет]" when no day
      // plan is linked.
      const QString dayPlanText =
          dayPlan != nullptr ? planCellText(dayPlan->Name(), dayPlans.IndexOf(dayPlan) + 1) : QStringLiteral("[нет]");
      // With planRow null, weekday rows become top-level rows, as the older kinds need.
      QTreeWidgetItem* row = tree().addRow(planRow, item,
                                           {QString(), QString(), QString::fromUtf8(weekdayAbbreviation(item->Day())),
                                            dayPlanText});
      TCellTree::setMenuCell(row, kDayColumn);
      TCellTree::setMenuCell(row, kDayPlanColumn);
    }
  }
}

// Gives the row's plan and writes the weekday index, or -1 for a plan row or no row.
TCheeperWeekPlan* TCheeperWeekPlansPage::planOf(QTreeWidgetItem* row, int* dayIndex) const {
  *dayIndex = -1;
  if (row == nullptr) return nullptr;
  if (!listed()) {
    *dayIndex = tree().indexOfTopLevelItem(row);
    return device().WeekPlan();
  }
  // A weekday row's parent is its plan row; a plan row is its own plan row.
  QTreeWidgetItem* planRow = row->parent() != nullptr ? row->parent() : row;
  if (row->parent() != nullptr) *dayIndex = planRow->indexOfChild(row);
  return device().WeekPlans().Items(tree().indexOfTopLevelItem(planRow));
}

void TCheeperWeekPlansPage::write(QTreeWidgetItem* row, int column, const QVariant& value) {
  int index = -1;
  TCheeperWeekPlan* plan = planOf(row, &index);
  // Only a plan row's name is written; values from any other cell are ignored.
  if (plan != nullptr && index < 0 && column == kNameColumn) plan->SetName(value.toString().toStdString());
}

void TCheeperWeekPlansPage::fillMenu(QMenu& menu, QTreeWidgetItem* row, int column) {
  int index = -1;
  TCheeperWeekPlan* plan = planOf(row, &index);
  // Plan rows have no menus.
  if (plan == nullptr || index < 0) return;
  TCheeperWeekPlanItem* item = plan->WeekItem(index);
  if (column == kDayColumn) {
    // Offers every weekday from kMonday to kSunday; a day already used by another row of the plan
    // is shown but disabled.
    for (int day = TCheeperWeekPlan::kMonday; day <= TCheeperWeekPlan::kSunday; ++day) {
      QAction* choice = addChoice(menu, QString::fromUtf8(weekdayAbbreviation(day)), item->Day() == day,
                                  [item, day] { item->SetDay(day); });
      // A weekday appears once in a plan.
      choice->setEnabled(item->Day() == day || plan->FindDay(day) == nullptr);
    }
  } else if (column == kDayPlanColumn) {
    const auto& dayPlans = device().DayPlans();
    for (int p = 0; p < dayPlans.Count(); ++p) {
      TCheeperDayPlan* dayPlan = dayPlans.Items(p);
      // Every day plan is offered; the linked one is check-marked, and a choice relinks the
      // weekday.
      addChoice(menu, planMenuText(dayPlan->Name(), p + 1), item->DayPlan() == dayPlan,
                [item, dayPlan] { item->SetLink(dayPlan); });
    }
  }
}

QString TCheeperWeekPlansPage::addBlockedReason() const {
  int index = -1;
  const TCheeperWeekPlan* plan = planOf(tree().currentItem(), &index);
  // New weekdays are added when there are no plan lists or a weekday row is current; otherwise a
  // new plan is added, which is never blocked here.
  const bool addsWeekday = !listed() || index >= 0;
  // A plan holding kMaxItems weekdays already has every day.
  if (addsWeekday && plan != nullptr && plan->Count() >= TCheeperWeekPlan::kMaxItems) {
    return QStringLiteral("в плане уже есть все дни недели");
  }
  return {};
}

bool TCheeperWeekPlansPage::canAdd() const { return addBlockedReason().isEmpty(); }

void TCheeperWeekPlansPage::addItem() {
  int index = -1;
  // The plan and index are taken from the current row before the change runs.
  TCheeperWeekPlan* plan = planOf(tree().currentItem(), &index);
  const void* added = nullptr;
  change([&] {
    if (!listed()) {
      // The weekday index, -1 when no row is current, is passed to AddWeekday as it stands.
      if (TCheeperWeekPlan* only = device().WeekPlan()) added = device().AddWeekday(*only, index);
    } else if (plan != nullptr && index >= 0) {
      added = device().AddWeekday(*plan, index);
    } else {
      // In listed mode with a plan row current, or none, a new week plan is added.
      added = &device().AddWeekPlan();
    }
  });
  // added stays null if the device refused, so nothing is selected; a new plan opens on its name
  // and a new weekday on its day.
  if (added != nullptr) selectObject(added, listed() && index < 0 ? kNameColumn : kDayColumn);
}

QString TCheeperWeekPlansPage::deleteBlockedReason() const {
  int index = -1;
  const TCheeperWeekPlan* plan = planOf(tree().currentItem(), &index);
  if (plan == nullptr) return {};
  // A weekday row: the plan decides whether that day may go.
  if (index >= 0) return plan->CanDeleteItem(index) ? QString() : QStringLiteral("в плане остается хотя бы один день");
  // The last week plan is never deleted.
  if (device().WeekPlans().Count() <= 1) return QStringLiteral("остается хотя бы один недельный план");
  return device().CanDeleteWeekPlan(*plan) ? QString() : QStringLiteral("план используется в годовом плане");
}

bool TCheeperWeekPlansPage::canDelete() const {
  // The null check matters because deleteBlockedReason returns an empty reason for no row.
  return tree().currentItem() != nullptr && deleteBlockedReason().isEmpty();
}

void TCheeperWeekPlansPage::deleteItem() {
  int index = -1;
  TCheeperWeekPlan* plan = planOf(tree().currentItem(), &index);
  if (plan == nullptr || !canDelete()) return;
  // After deleting a weekday, the one before it becomes current; for the first weekday or a plan,
  // null lets change fall back to the object current before the edit.
  const void* next = index > 0 ? static_cast<const void*>(plan->WeekItem(index - 1)) : nullptr;
  change(
      [&] {
        if (index >= 0) {
          plan->DeleteItem(index);
        } else {
          device().DeleteWeekPlan(*plan);
        }
      },
      next);
}

}  // namespace lir::gui
