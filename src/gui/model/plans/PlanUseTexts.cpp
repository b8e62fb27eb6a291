#include "gui/model/plans/PlanUseTexts.h"

#include "core/model/Project.h"
#include "core/model/plans/DayPlans.h"
#include "core/model/plans/PlanLists.h"
#include "core/model/plans/WeekPlans.h"
#include "core/model/plans/YearPlans.h"
#include "gui/model/plans/PlanTexts.h"

namespace lir::gui {

QString cycleUseText(const TProject& project, const TLinkedObject& cycle) {
  const TDayPlans& plans = project.DayPlans();
  for (int p = 0; p < plans.Count(); ++p) {
    const TDayPlan& plan = *plans.Plan(p);
    for (int i = 0; i < plan.Count(); ++i) {
      if (static_cast<const TLinkedObject*>(plan.DayItem(i)->Cycle()) == &cycle)
        return QStringLiteral("Цикл используется в суточном плане «%1»").arg(numberedName(plan, p + 1));
    }
  }
  return {};
}

QString dayPlanUseText(const TProject& project, const TDayPlan& dayPlan) {
  const TWeekPlans& plans = project.WeekPlans();
  for (int p = 0; p < plans.Count(); ++p) {
    const TWeekPlan& plan = *plans.Plan(p);
    for (int i = 0; i < plan.Count(); ++i) {
      if (plan.WeekItem(i)->DayPlan() == &dayPlan)
        return QStringLiteral("Суточный план используется в недельном плане «%1»").arg(numberedName(plan, p + 1));
    }
  }
  return {};
}

QString weekPlanUseText(const TProject& project, const TWeekPlan& weekPlan) {
  const TYearPlan& plan = project.YearPlan();
  for (int i = 0; i < plan.Count(); ++i) {
    if (plan.YearItem(i)->WeekPlan() == &weekPlan)
      return QStringLiteral("Недельный план используется в годовом плане с %1").arg(yearDateText(plan.YearItem(i)->Day()));
  }
  return {};
}

}  // namespace lir::gui
