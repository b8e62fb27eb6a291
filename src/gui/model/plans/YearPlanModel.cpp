#include "gui/model/plans/YearPlanModel.h"

#include <QDate>

#include "core/common/DayTime.h"
#include "core/model/Project.h"
#include "gui/model/plans/PlanTexts.h"

namespace lir::gui {

namespace {
// Plans live in the leap year 2000, so the picker offers 29 February.
constexpr int kReferenceYear = 2000;

QDate dateOf(int dayIndex) { return QDate(kReferenceYear, 1, 1).addDays(dayIndex); }
}  // namespace

TYearPlanModel::TYearPlanModel(TProject& project, QObject* parent) : TPlanTreeModel(project, true, parent) {}

TYearPlan& TYearPlanModel::plan() const { return project().YearPlan(); }

TYearPlanItem* TYearPlanModel::item(TPlanPos pos) const { return pos.isItem() ? plan().YearItem(pos.item) : nullptr; }

TLinkedObject* TYearPlanModel::planObject(int) const { return &plan(); }

int TYearPlanModel::itemCount(int) const { return plan().Count(); }

TPlanCell TYearPlanModel::cellKind(TPlanPos pos, int column) const {
  if (!pos.isItem()) return TPlanCell::Plain;
  return column == kStartColumn ? TPlanCell::Date : TPlanCell::Menu;
}

QString TYearPlanModel::cellText(TPlanPos pos, int column) const {
  const TYearPlanItem& yearItem = *item(pos);
  if (column == kStartColumn) return yearDateText(yearItem.Day());
  const TWeekPlan* weekPlan = yearItem.WeekPlan();
  if (weekPlan == nullptr) return {};
  return numberedName(*weekPlan, project().WeekPlans().IndexOf(weekPlan) + 1);
}

QVariant TYearPlanModel::pickerData(TPlanPos pos, int column, int role) const {
  if (cellKind(pos, column) != TPlanCell::Date) return {};
  switch (role) {
    case Qt::EditRole: {
      const int day = item(pos)->Day();
      return day >= 0 ? dateOf(day) : dateOf(plan().PeriodStartBound(pos.item));
    }
    case kMinimumRole:
      return dateOf(plan().PeriodStartBound(pos.item));
    case kMaximumRole:
      return dateOf(plan().PeriodEnd(pos.item));
    default:
      return {};
  }
}

bool TYearPlanModel::writePicker(TPlanPos pos, int, const QVariant& value) {
  const QDate date = value.toDate();
  if (!date.isValid()) return false;
  const auto dayIndex = dayIndexOf(date.day(), date.month());
  if (!dayIndex || *dayIndex == item(pos)->Day()) return false;
  return plan().SetItemDay(pos.item, *dayIndex);
}

}  // namespace lir::gui
