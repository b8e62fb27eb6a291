#include "gui/sounddevices/CheeperDatedPages.h"

#include <QDate>
#include <QMenu>

#include "core/sounddevices/CheeperDevice.h"

namespace lir::gui {

namespace {

constexpr int kMaxHolidayName = 255;

QDate dateOf(int dayIndex) { return QDate(2000, 1, 1).addDays(dayIndex); }
int dayIndexOf(const QDate& date) { return int(QDate(2000, 1, 1).daysTo(QDate(2000, date.month(), date.day()))); }

// A date typed over a row: the row moves to its place in the list.
void setDate(TCheeperDatedItem& item, const QVariant& value) {
  const QDate date = value.toDate();
  if (date.isValid()) item.SetDay(dayIndexOf(date));
}

}  // namespace

// --- Year plan -------------------------------------------------------------

TCheeperYearPlanPage::TCheeperYearPlanPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent)
    : TCheeperTreePage(TNavigationPage::DeviceYearPlan, host, cheeper, QStringLiteral("Годовой план"),
                       {QStringLiteral("Дата"), QStringLiteral("Недельный план")}, parent) {
  tree().setObjectName(QStringLiteral("vtCheeperYearPlan"));
  tree().setRootIsDecorated(false);
  refresh();
}

void TCheeperYearPlanPage::fill() {
  const TCheeperYearPlan& plan = device().YearPlan();
  const auto& weekPlans = device().WeekPlans();
  for (int i = 0; i < plan.Count(); ++i) {
    const TCheeperYearPlanItem* item = plan.YearItem(i);
    const TCheeperWeekPlan* weekPlan = item->WeekPlan();
    QTreeWidgetItem* row = tree().addRow(
        nullptr, item,
        {dayText(item->Day()), weekPlan != nullptr ? planCellText(weekPlan->Name(), weekPlans.IndexOf(weekPlan) + 1)
                                                   : QStringLiteral("[нет]")});
    TCellTree::setValueCell(row, kDateColumn, dateOf(item->Day()));
    TCellTree::setMenuCell(row, kWeekPlanColumn);
  }
}

void TCheeperYearPlanPage::write(QTreeWidgetItem* row, int column, const QVariant& value) {
  const int index = tree().indexOfTopLevelItem(row);
  if (index >= 0 && column == kDateColumn) setDate(*device().YearPlan().YearItem(index), value);
}

void TCheeperYearPlanPage::fillMenu(QMenu& menu, QTreeWidgetItem* row, int column) {
  const int index = tree().indexOfTopLevelItem(row);
  if (index < 0 || column != kWeekPlanColumn) return;
  TCheeperYearPlanItem* item = device().YearPlan().YearItem(index);
  const auto& weekPlans = device().WeekPlans();
  for (int p = 0; p < weekPlans.Count(); ++p) {
    TCheeperWeekPlan* weekPlan = weekPlans.Items(p);
    addChoice(menu, planMenuText(weekPlan->Name(), p + 1), item->WeekPlan() == weekPlan,
              [item, weekPlan] { item->SetLink(weekPlan); });
  }
}

QString TCheeperYearPlanPage::deleteBlockedReason() const {
  // The device takes its week plan from the year plan: one item stays.
  return device().YearPlan().Count() <= 1 ? QStringLiteral("в годовом плане остается хотя бы одна дата") : QString();
}

bool TCheeperYearPlanPage::canDelete() const {
  return tree().currentItem() != nullptr && deleteBlockedReason().isEmpty();
}

void TCheeperYearPlanPage::addItem() {
  const int focused = tree().indexOfTopLevelItem(tree().currentItem());
  const void* added = nullptr;
  change([&] { added = &device().AddYearPlanItem(focused); });
  if (added != nullptr) selectObject(added, kDateColumn);
}

void TCheeperYearPlanPage::deleteItem() {
  const int index = tree().indexOfTopLevelItem(tree().currentItem());
  if (index < 0 || !canDelete()) return;
  TCheeperYearPlan& plan = device().YearPlan();
  const int nextIndex = index > 0 ? index - 1 : 1;
  const void* next = nextIndex < plan.Count() ? plan.YearItem(nextIndex) : nullptr;
  change([&] { plan.Delete(index); }, next);
}

// --- Holidays ---------------------------------------------------------------

TCheeperHolidaysPage::TCheeperHolidaysPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent)
    : TCheeperTreePage(TNavigationPage::DeviceHolidays, host, cheeper, QStringLiteral("Праздники"),
                       {QStringLiteral("Дата"), QStringLiteral("Название"), QStringLiteral("Суточный план")},
                       parent) {
  tree().setObjectName(QStringLiteral("vtCheeperHolidays"));
  tree().setRootIsDecorated(false);
  refresh();
}

void TCheeperHolidaysPage::fill() {
  const THolidayList& holidays = device().Holidays();
  const auto& dayPlans = device().DayPlans();
  for (int i = 0; i < holidays.Count(); ++i) {
    const THoliday* holiday = holidays.Holiday(i);
    const TCheeperDayPlan* dayPlan = holiday->DayPlan();
    const QString name = QString::fromStdString(holiday->Name);
    QTreeWidgetItem* row = tree().addRow(
        nullptr, holiday,
        {dayText(holiday->Day()), name.isEmpty() ? QStringLiteral("[нет]") : name,
         dayPlan != nullptr ? planCellText(dayPlan->Name(), dayPlans.IndexOf(dayPlan) + 1) : QStringLiteral("[нет]")});
    TCellTree::setValueCell(row, kDateColumn, dateOf(holiday->Day()));
    TCellTree::setValueCell(row, kNameColumn, name);
    row->setData(kNameColumn, TCellRoles::kMaxLengthRole, kMaxHolidayName);
    TCellTree::setMenuCell(row, kDayPlanColumn);
  }
}

void TCheeperHolidaysPage::write(QTreeWidgetItem* row, int column, const QVariant& value) {
  const int index = tree().indexOfTopLevelItem(row);
  if (index < 0) return;
  THoliday* holiday = device().Holidays().Holiday(index);
  if (column == kDateColumn) setDate(*holiday, value);
  if (column == kNameColumn) holiday->Name = value.toString().toStdString();
}

void TCheeperHolidaysPage::fillMenu(QMenu& menu, QTreeWidgetItem* row, int column) {
  const int index = tree().indexOfTopLevelItem(row);
  if (index < 0 || column != kDayPlanColumn) return;
  THoliday* holiday = device().Holidays().Holiday(index);
  addChoice(menu, QStringLiteral("[нет]"), holiday->DayPlan() == nullptr,
            [this, holiday] { device().SetHolidayDayPlan(*holiday, nullptr); });
  menu.addSeparator();
  const auto& dayPlans = device().DayPlans();
  for (int p = 0; p < dayPlans.Count(); ++p) {
    TCheeperDayPlan* dayPlan = dayPlans.Items(p);
    addChoice(menu, planMenuText(dayPlan->Name(), p + 1), holiday->DayPlan() == dayPlan,
              [this, holiday, dayPlan] { device().SetHolidayDayPlan(*holiday, dayPlan); });
  }
}

void TCheeperHolidaysPage::addItem() {
  const int focused = tree().indexOfTopLevelItem(tree().currentItem());
  const void* added = nullptr;
  change([&] { added = &device().AddHoliday(focused); });
  if (added != nullptr) selectObject(added, kNameColumn);
}

void TCheeperHolidaysPage::deleteItem() {
  const int index = tree().indexOfTopLevelItem(tree().currentItem());
  if (index < 0) return;
  THolidayList& holidays = device().Holidays();
  const int nextIndex = index > 0 ? index - 1 : 1;
  const void* next = nextIndex < holidays.Count() ? holidays.Holiday(nextIndex) : nullptr;
  change([&] { holidays.Delete(index); }, next);
}

}  // namespace lir::gui
