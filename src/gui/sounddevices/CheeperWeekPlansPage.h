#pragma once
// «Недельные планы» of an audible-signal device: for the older kinds the
// weekdays of their one week plan, for the newer kinds the week plans with
// their weekdays. Each weekday names the day plan that applies from it on;
// both are chosen from menus.

#include "gui/sounddevices/CheeperTreePage.h"

namespace lir {
class TCheeperWeekPlan;
}  // namespace lir

namespace lir::gui {

class TCheeperWeekPlansPage : public TCheeperTreePage {
  Q_OBJECT

 public:
  static constexpr int kNumberColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kDayColumn = 2;
  static constexpr int kDayPlanColumn = 3;

  TCheeperWeekPlansPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent = nullptr);

  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;

 protected:
  void fill() override;
  void write(QTreeWidgetItem* item, int column, const QVariant& value) override;
  void fillMenu(QMenu& menu, QTreeWidgetItem* item, int column) override;

 private:
  // The week plan of a row and the index of its weekday (-1 on a plan row).
  TCheeperWeekPlan* planOf(QTreeWidgetItem* row, int* dayIndex) const;
  bool listed() const;
};

}  // namespace lir::gui
