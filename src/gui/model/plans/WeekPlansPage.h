#pragma once
// The week-plan page (`vtWeekPlans`): the plans with the weekdays their day
// plans start on. Add makes a new plan while no item is selected, otherwise a
// new item for the day after the selected one; delete removes the selected
// plan or item.

#include "gui/model/plans/PlanPage.h"
#include "gui/model/plans/WeekPlansModel.h"

namespace lir::gui {

class TWeekPlansPage : public TPlanPage {
  Q_OBJECT

 public:
  explicit TWeekPlansPage(TPageHost& host, QWidget* parent = nullptr);

  TWeekPlansModel& model() const { return *model_; }

  // Weekday cells: "Пн" … "Вс", enabled between the neighbours' days; day-plan
  // cells: every day plan "%s (#%d)".
  void fillCellMenu(QMenu& menu, const QModelIndex& index) override;

  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;

 private:
  TWeekPlansModel* model_;
};

}  // namespace lir::gui
