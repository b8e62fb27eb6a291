#include "gui/model/plans/WeekPlansPage.h"

#include <algorithm>

#include <QMenu>

#include "core/model/Project.h"
#include "gui/model/plans/PlanUseTexts.h"
#include "gui/model/plans/PlanTexts.h"

namespace lir::gui {

TWeekPlansPage::TWeekPlansPage(TPageHost& host, QWidget* parent)
    : TPlanPage(TNavigationPage::WeekPlans, host, new TWeekPlansModel(host.project()), QStringLiteral("vtWeekPlans"),
                parent),
      model_(static_cast<TWeekPlansModel*>(&planModel())) {}

void TWeekPlansPage::fillCellMenu(QMenu& menu, const QModelIndex& index) {
  const TPlanPos pos = model_->posOf(index);
  if (model_->cellKind(index) != TPlanCell::Menu || !pos.isItem()) return;
  TWeekPlan* plan = model_->plan(pos.plan);
  const TWeekPlanItem& item = *plan->WeekItem(pos.item);
  if (index.column() == TPlanTreeModel::kStartColumn) {
    const int first = plan->FirstDayBound(pos.item);
    const int last = plan->LastDay(pos.item);
    for (int day = TWeekPlan::kMonday; day <= TWeekPlan::kSunday; ++day) {
      addChoice(menu, weekdayText(day), day == item.Day(), day >= first && day <= last, pos,
                [plan, at = pos.item, day] { plan->SetItemDay(at, day); });
    }
    return;
  }
  const TDayPlans& dayPlans = project().DayPlans();
  for (int i = 0; i < dayPlans.Count(); ++i) {
    TDayPlan* dayPlan = dayPlans.Plan(i);
    addChoice(menu, numberedName(*dayPlan, i + 1), dayPlan == item.DayPlan(), true, pos,
              [plan, at = pos.item, dayPlan] { plan->Item(at)->SetLink(dayPlan); });
  }
}

bool TWeekPlansPage::canAdd() const {
  const TPlanPos pos = selected();
  if (pos.isItem()) return model_->plan(pos.plan)->CanAddItem(pos.item);
  return project().WeekPlans().CanAddWeekPlan();
}

bool TWeekPlansPage::canDelete() const {
  const TPlanPos pos = selected();
  if (pos.isItem()) return model_->plan(pos.plan)->CanDeleteItem(pos.item);
  return pos.valid() && project().WeekPlans().CanDeleteWeekPlan(pos.plan);
}

QString TWeekPlansPage::addBlockedReason() const {
  const TPlanPos pos = selected();
  if (!pos.isItem()) {
    if (project().WeekPlans().Count() >= kMaxPlansPerList)
      return QStringLiteral("Достигнуто наибольшее число недельных планов: %1").arg(kMaxPlansPerList);
    return QStringLiteral("Модель контроллера допускает один недельный план");
  }
  return QStringLiteral("После этого дня недели нет свободного дня");
}

QString TWeekPlansPage::deleteBlockedReason() const {
  const TPlanPos pos = selected();
  if (!pos.valid()) return QStringLiteral("Выберите план или пункт, который нужно удалить");
  if (pos.isItem()) return QStringLiteral("Последний пункт недельного плана не удаляется");
  if (project().WeekPlans().Count() <= 1) return QStringLiteral("Последний недельный план не удаляется");
  return weekPlanUseText(project(), *model_->plan(pos.plan));
}

void TWeekPlansPage::addItem() {
  const TPlanPos pos = selected();
  if (pos.isItem()) {
    if (model_->plan(pos.plan)->InsertItemAfter(pos.item) == nullptr) return;
    structureChanged({pos.plan, pos.item + 1});
    return;
  }
  TWeekPlans& plans = project().WeekPlans();
  if (plans.NewWeekPlan() == nullptr) return;
  structureChanged({plans.Count() - 1, -1});
}

void TWeekPlansPage::deleteItem() {
  const TPlanPos pos = selected();
  TWeekPlans& plans = project().WeekPlans();
  if (pos.isItem()) {
    TWeekPlan& plan = *model_->plan(pos.plan);
    if (!plan.DeleteItem(pos.item)) return;
    structureChanged({pos.plan, std::min(pos.item, plan.Count() - 1)});
  } else if (pos.valid()) {
    if (!plans.DeleteWeekPlan(pos.plan)) return;
    structureChanged({std::min(pos.plan, plans.Count() - 1), -1});
  }
}

}  // namespace lir::gui
