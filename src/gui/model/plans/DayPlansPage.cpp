#include "gui/model/plans/DayPlansPage.h"

#include <algorithm>

#include <QMenu>

#include "core/model/Project.h"
#include "gui/model/plans/PlanUseTexts.h"
#include "gui/model/plans/PlanTexts.h"

namespace lir::gui {

TDayPlansPage::TDayPlansPage(TPageHost& host, QWidget* parent)
    : TPlanPage(TNavigationPage::DayPlans, host, new TDayPlansModel(host.project()), QStringLiteral("vtDayPlans"),
                parent),
      model_(static_cast<TDayPlansModel*>(&planModel())) {}

void TDayPlansPage::fillCellMenu(QMenu& menu, const QModelIndex& index) {
  const TPlanPos pos = model_->posOf(index);
  if (model_->cellKind(index) != TPlanCell::Menu || !pos.isItem()) return;
  TDayPlan* plan = model_->plan(pos.plan);
  const TCycle* current = plan->DayItem(pos.item)->Cycle();
  TWorkCycles& cycles = project().Cycles();
  const auto addCycle = [&](TCycle& cycle, const QString& text) {
    addChoice(menu, text, &cycle == current, true, pos, [plan, item = pos.item, cycle = &cycle] {
      plan->SetItemCycle(item, cycle);
    });
  };
  addCycle(cycles.YellowFlashing(), QString::fromUtf8(TWorkCycles::kYellowFlashingName));
  addCycle(cycles.Off(), QString::fromUtf8(TWorkCycles::kOffName));
  for (int i = 0; i < cycles.Count(); ++i) addCycle(*cycles.Cycle(i), cycleLinkText(project(), cycles.Cycle(i)));
}

bool TDayPlansPage::canAdd() const {
  const TPlanPos pos = selected();
  if (pos.isItem()) return model_->plan(pos.plan)->CanAddItem(pos.item);
  return project().DayPlans().CanAddDayPlan();
}

bool TDayPlansPage::canDelete() const {
  const TPlanPos pos = selected();
  if (pos.isItem()) return model_->plan(pos.plan)->CanDeleteItem(pos.item);
  return pos.valid() && project().DayPlans().CanDeleteDayPlan(pos.plan);
}

QString TDayPlansPage::addBlockedReason() const {
  const TPlanPos pos = selected();
  if (!pos.isItem()) return QStringLiteral("Достигнуто наибольшее число суточных планов: %1").arg(kMaxPlansPerList);
  const TDayPlan& plan = *model_->plan(pos.plan);
  if (plan.Count() >= plan.MaxItems()) return QStringLiteral("В суточном плане наибольшее число пунктов: %1").arg(plan.MaxItems());
  return QStringLiteral("После этого пункта нет свободной минуты");
}

QString TDayPlansPage::deleteBlockedReason() const {
  const TPlanPos pos = selected();
  if (!pos.valid()) return QStringLiteral("Выберите план или пункт, который нужно удалить");
  if (pos.isItem()) return QStringLiteral("Последний пункт суточного плана не удаляется");
  if (project().DayPlans().Count() <= 1) return QStringLiteral("Последний суточный план не удаляется");
  return dayPlanUseText(project(), *model_->plan(pos.plan));
}

void TDayPlansPage::addItem() {
  const TPlanPos pos = selected();
  if (pos.isItem()) {
    // A full plan, or no free minute after the item: nothing to say.
    if (model_->plan(pos.plan)->InsertItemAfter(pos.item) == nullptr) return;
    structureChanged({pos.plan, pos.item + 1});
    return;
  }
  TDayPlans& plans = project().DayPlans();
  if (plans.NewDayPlan() == nullptr) return;
  structureChanged({plans.Count() - 1, -1});
}

void TDayPlansPage::deleteItem() {
  const TPlanPos pos = selected();
  TDayPlans& plans = project().DayPlans();
  if (pos.isItem()) {
    TDayPlan& plan = *model_->plan(pos.plan);
    if (!plan.DeleteItem(pos.item)) return;
    structureChanged({pos.plan, std::min(pos.item, plan.Count() - 1)});
  } else if (pos.valid()) {
    if (!plans.DeleteDayPlan(pos.plan)) return;
    structureChanged({std::min(pos.plan, plans.Count() - 1), -1});
  }
}

int TDayPlansPage::diagramCycle() const {
  const TDayPlanItem* item = model_->item(selected());
  if (item == nullptr) return kNoDiagram;
  const int index = project().Cycles().IndexOf(item->Cycle());
  return index >= 0 ? index : kNoDiagram;
}

}  // namespace lir::gui
