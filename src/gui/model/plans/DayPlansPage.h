#pragma once
// The day-plan page (`vtDayPlans`): the plans with their switching moments.
// Add makes a new plan while no item is selected, otherwise a new item after
// the selected one; delete removes the selected plan or item.

#include "gui/model/plans/DayPlansModel.h"
#include "gui/model/plans/PlanPage.h"

namespace lir::gui {

class TDayPlansPage : public TPlanPage {
  Q_OBJECT

 public:
  explicit TDayPlansPage(TPageHost& host, QWidget* parent = nullptr);

  TDayPlansModel& model() const { return *model_; }

  // Cycle cells: "ЖМ (желтое мигание)", "ОС (отключенное состояние)", then
  // every work cycle "%s (#%d)".
  void fillCellMenu(QMenu& menu, const QModelIndex& index) override;

  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;
  // The work cycle of the selected item; none for a plan row or the ЖМ and
  // ОС programs.
  int diagramCycle() const override;

 private:
  TDayPlansModel* model_;
};

}  // namespace lir::gui
