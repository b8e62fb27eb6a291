#pragma once
// «Суточные планы» of an audible-signal device: the day plans with their
// switching moments and, per moment, the volumes (and the brightness of the
// pedestrian light). Add makes a new plan while no moment is current,
// otherwise a moment after the current one; delete removes the current plan
// (when nothing links to it and another remains) or moment (when another
// remains).

#include "gui/sounddevices/CheeperTreePage.h"

namespace lir {
class TCheeperDayPlan;
class TCheeperDayPlanItem;
}  // namespace lir

namespace lir::gui {

class TCheeperDayPlansPage : public TCheeperTreePage {
  Q_OBJECT

 public:
  static constexpr int kNumberColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kTimeColumn = 2;
  static constexpr int kFirstValueColumn = 3;

  TCheeperDayPlansPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent = nullptr);

  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;

 protected:
  void fill() override;
  void write(QTreeWidgetItem* item, int column, const QVariant& value) override;

 private:
  // The value columns of the device's kind, left to right.
  enum class TValue { Signal, Red, Speech, Brightness };
  std::vector<TValue> values() const;
  // The plan of the current row and the index of its current moment (-1 on
  // a plan row).
  TCheeperDayPlan* currentPlan(int* itemIndex = nullptr) const;
  static TCheeperDayPlan* planOf(QTreeWidgetItem* row, int* itemIndex);
};

}  // namespace lir::gui
