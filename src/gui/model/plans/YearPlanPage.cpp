#include "gui/model/plans/YearPlanPage.h"

#include <algorithm>

#include <QMenu>

#include "core/model/Project.h"
#include "gui/model/plans/PlanTexts.h"

namespace lir::gui {

TYearPlanPage::TYearPlanPage(TPageHost& host, QWidget* parent)
    : TPlanPage(TNavigationPage::YearPlan, host, new TYearPlanModel(host.project()), QStringLiteral("vtYearPlan"),
                parent),
      model_(static_cast<TYearPlanModel*>(&planModel())) {
  // Add and delete act on the selected item: with the first one selected the
  // page can be worked from the keyboard at once.
  if (model_->plan().Count() > 0) select({0, 0});
}

void TYearPlanPage::fillCellMenu(QMenu& menu, const QModelIndex& index) {
  const TPlanPos pos = model_->posOf(index);
  if (model_->cellKind(index) != TPlanCell::Menu || !pos.isItem()) return;
  TYearPlan* plan = &model_->plan();
  const TWeekPlan* current = plan->YearItem(pos.item)->WeekPlan();
  const TWeekPlans& weekPlans = project().WeekPlans();
  for (int i = 0; i < weekPlans.Count(); ++i) {
    TWeekPlan* weekPlan = weekPlans.Plan(i);
    addChoice(menu, numberedName(*weekPlan, i + 1), weekPlan == current, true, pos,
              [plan, at = pos.item, weekPlan] { plan->Item(at)->SetLink(weekPlan); });
  }
}

bool TYearPlanPage::canAdd() const {
  const TPlanPos pos = selected();
  return pos.isItem() && model_->plan().CanAddItem(pos.item);
}

bool TYearPlanPage::canDelete() const {
  const TPlanPos pos = selected();
  return pos.isItem() && model_->plan().CanDeleteItem(pos.item);
}

QString TYearPlanPage::addBlockedReason() const {
  const TPlanPos pos = selected();
  if (!pos.isItem()) return QStringLiteral("Выберите пункт, после которого нужно добавить новый");
  const TYearPlan& plan = model_->plan();
  if (plan.MaxItems() <= 1) return QStringLiteral("Модель контроллера не имеет годового плана");
  if (plan.Count() >= plan.MaxItems()) return QStringLiteral("В годовом плане наибольшее число пунктов: %1").arg(plan.MaxItems());
  return QStringLiteral("После этого пункта нет свободного дня");
}

QString TYearPlanPage::deleteBlockedReason() const {
  if (!selected().isItem()) return QStringLiteral("Выберите пункт, который нужно удалить");
  return QStringLiteral("Последний пункт годового плана не удаляется");
}

void TYearPlanPage::addItem() {
  const TPlanPos pos = selected();
  if (!pos.isItem() || model_->plan().InsertItemAfter(pos.item) == nullptr) return;
  structureChanged({0, pos.item + 1});
}

void TYearPlanPage::deleteItem() {
  const TPlanPos pos = selected();
  TYearPlan& plan = model_->plan();
  if (!pos.isItem() || !plan.DeleteItem(pos.item)) return;
  structureChanged({0, std::min(pos.item, plan.Count() - 1)});
}

}  // namespace lir::gui
