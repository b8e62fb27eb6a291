#pragma once
// The day plans as a tree: plan rows "number, name", item rows "start time,
// cycle". The start is edited with the day-time editor, the cycle through a
// menu of the page.

#include "gui/model/plans/PlanTreeModel.h"

namespace lir {
class TDayPlan;
class TDayPlanItem;
}  // namespace lir

namespace lir::gui {

class TDayPlansModel : public TPlanTreeModel {
  Q_OBJECT

 public:
  explicit TDayPlansModel(TProject& project, QObject* parent = nullptr);

  TDayPlan* plan(int index) const;
  // Null for a plan row.
  TDayPlanItem* item(TPlanPos pos) const;
  // Whether an absolute item may be made relative.
  bool relativeTimeAllowed() const;

  using TPlanTreeModel::cellKind;
  TPlanCell cellKind(TPlanPos pos, int column) const override;
  TLinkedObject* planObject(int plan) const override;

 protected:
  int planCount() const override;
  int itemCount(int plan) const override;
  QString cellText(TPlanPos pos, int column) const override;
  QVariant pickerData(TPlanPos pos, int column, int role) const override;
  bool writePicker(TPlanPos pos, int column, const QVariant& value) override;
};

}  // namespace lir::gui
