#include "gui/model/plans/WeekPlansModel.h"

#include "core/model/Project.h"
#include "gui/model/plans/PlanTexts.h"

namespace lir::gui {

TWeekPlansModel::TWeekPlansModel(TProject& project, QObject* parent) : TPlanTreeModel(project, false, parent) {}

TWeekPlan* TWeekPlansModel::plan(int index) const { return project().WeekPlans().Plan(index); }

TWeekPlanItem* TWeekPlansModel::item(TPlanPos pos) const {
  return pos.isItem() ? plan(pos.plan)->WeekItem(pos.item) : nullptr;
}

TLinkedObject* TWeekPlansModel::planObject(int index) const { return plan(index); }

int TWeekPlansModel::planCount() const { return project().WeekPlans().Count(); }

int TWeekPlansModel::itemCount(int index) const { return plan(index)->Count(); }

TPlanCell TWeekPlansModel::cellKind(TPlanPos pos, int column) const {
  if (!pos.isItem()) return column == kLinkColumn ? TPlanCell::Name : TPlanCell::Plain;
  return TPlanCell::Menu;
}

QString TWeekPlansModel::cellText(TPlanPos pos, int column) const {
  if (!pos.isItem()) return column == kStartColumn ? QString::number(pos.plan + 1)
                                                   : QString::fromStdString(plan(pos.plan)->Name());
  const TWeekPlanItem& weekItem = *item(pos);
  if (column == kStartColumn) return weekdayText(weekItem.Day());
  const TDayPlan* dayPlan = weekItem.DayPlan();
  if (dayPlan == nullptr) return {};
  return numberedName(*dayPlan, project().DayPlans().IndexOf(dayPlan) + 1);
}

}  // namespace lir::gui
