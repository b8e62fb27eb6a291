#pragma once
// The year plan as a flat list: item rows "first date, week plan". The date is
// edited with the date picker, the week plan through a menu of the page.

#include "gui/model/plans/PlanTreeModel.h"

namespace lir {
class TYearPlan;
class TYearPlanItem;
}  // namespace lir

namespace lir::gui {

class TYearPlanModel : public TPlanTreeModel {
  Q_OBJECT

 public:
  explicit TYearPlanModel(TProject& project, QObject* parent = nullptr);

  TYearPlan& plan() const;
  TYearPlanItem* item(TPlanPos pos) const;

  using TPlanTreeModel::cellKind;
  TPlanCell cellKind(TPlanPos pos, int column) const override;
  TLinkedObject* planObject(int plan) const override;

 protected:
  int planCount() const override { return 1; }
  int itemCount(int plan) const override;
  QString cellText(TPlanPos pos, int column) const override;
  QVariant pickerData(TPlanPos pos, int column, int role) const override;
  bool writePicker(TPlanPos pos, int column, const QVariant& value) override;
};

}  // namespace lir::gui
