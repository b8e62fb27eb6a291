#pragma once
// The week plans as a tree: plan rows "number, name", item rows "first
// weekday, day plan"; both item cells drop menus of the page.

#include "gui/model/plans/PlanTreeModel.h"

namespace lir {
class TWeekPlan;
class TWeekPlanItem;
}  // namespace lir

namespace lir::gui {

class TWeekPlansModel : public TPlanTreeModel {
  Q_OBJECT

 public:
  explicit TWeekPlansModel(TProject& project, QObject* parent = nullptr);

  TWeekPlan* plan(int index) const;
  // Null for a plan row.
  TWeekPlanItem* item(TPlanPos pos) const;

  using TPlanTreeModel::cellKind;
  TPlanCell cellKind(TPlanPos pos, int column) const override;
  TLinkedObject* planObject(int plan) const override;

 protected:
  int planCount() const override;
  int itemCount(int plan) const override;
  QString cellText(TPlanPos pos, int column) const override;
};

}  // namespace lir::gui
