#pragma once
// The year-plan page (`vtYearPlan`): the periods of the year with their week
// plans. Add makes a new item for the day after the selected one; delete
// removes the selected item.

#include "gui/model/plans/PlanPage.h"
#include "gui/model/plans/YearPlanModel.h"

namespace lir::gui {

class TYearPlanPage : public TPlanPage {
  Q_OBJECT

 public:
  explicit TYearPlanPage(TPageHost& host, QWidget* parent = nullptr);

  TYearPlanModel& model() const { return *model_; }

  // Week-plan cells: every week plan "%s (#%d)".
  void fillCellMenu(QMenu& menu, const QModelIndex& index) override;

  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;

 private:
  TYearPlanModel* model_;
};

}  // namespace lir::gui
