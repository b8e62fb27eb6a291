#pragma once
// «Годовой план» and «Праздники» of the newer audible-signal devices: dated
// rows, each with the week plan that applies from its date on, or the day
// plan that replaces the week plan's on a holiday. A new row takes the first
// free date from the current one.

#include "gui/sounddevices/CheeperTreePage.h"

namespace lir::gui {

class TCheeperYearPlanPage : public TCheeperTreePage {
  Q_OBJECT

 public:
  static constexpr int kDateColumn = 0;
  static constexpr int kWeekPlanColumn = 1;

  TCheeperYearPlanPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent = nullptr);

  bool canAdd() const override { return true; }
  bool canDelete() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;

 protected:
  void fill() override;
  void write(QTreeWidgetItem* item, int column, const QVariant& value) override;
  void fillMenu(QMenu& menu, QTreeWidgetItem* item, int column) override;
};

class TCheeperHolidaysPage : public TCheeperTreePage {
  Q_OBJECT

 public:
  static constexpr int kDateColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kDayPlanColumn = 2;

  TCheeperHolidaysPage(TPageHost& host, TCheeperHost& cheeper, QWidget* parent = nullptr);

  bool canAdd() const override { return true; }
  bool canDelete() const override { return tree().currentItem() != nullptr; }
  void addItem() override;
  void deleteItem() override;

 protected:
  void fill() override;
  void write(QTreeWidgetItem* item, int column, const QVariant& value) override;
  void fillMenu(QMenu& menu, QTreeWidgetItem* item, int column) override;
};

}  // namespace lir::gui
