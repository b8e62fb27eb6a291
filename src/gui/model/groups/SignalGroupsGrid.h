#pragma once
// The signal-group grid (dgTrends): a click on a used output slot drops the
// outputs menu below the cell, on a monitoring cell toggles the switch, on a
// duration opens a spin box; Enter and Space do what a click does. The menu is
// built by a function of its own so that tests can trigger its actions
// without showing it.

#include <QStyledItemDelegate>
#include <QTableView>

#include "gui/model/groups/SignalGroupsModel.h"

class QMenu;

namespace lir {
class TControllerOutput;
}  // namespace lir

namespace lir::gui {

// The spin box (0..255) over a duration cell. Its steps are written at once;
// typed digits when Enter is pressed or the box loses the focus, so that a
// half-typed number never pushes the neighbouring times. Esc puts the times of
// the direction back as they were when the box opened.
class TDurationDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};

class TSignalGroupsGrid : public QTableView {
  Q_OBJECT

 public:
  // Pixel widths of the columns before the durations and of each duration.
  static constexpr int kLeadingWidths[] = {36, 29, 30, 30, 30};
  static constexpr int kControlWidth = 30;
  static constexpr int kTramSlotWidth = 30;
  static constexpr int kTimeWidth = 43;

  explicit TSignalGroupsGrid(TProject& project, QWidget* parent = nullptr);

  TSignalGroupsModel& gridModel() const { return *model_; }

  // The expert may give a call group's ТВП lamp an output in use.
  void setExpert(bool expert) { expert_ = expert; }
  bool expert() const { return expert_; }

  // Shows the project again, keeping the current cell where it still is.
  void reload();

  // One submenu per controller with its outputs, the free ones enabled;
  // false when the cell is no used output slot.
  bool fillOutputsMenu(QMenu& menu, const QModelIndex& index);
  // What a click on the cell does.
  void activateCell(const QModelIndex& index);

 signals:
  // An accepted change of the project.
  void edited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void chooseOutput(int tableRow, int slot, TControllerOutput& output);
  void showOutputsMenu(const QModelIndex& index);
  void layOut();

  TSignalGroupsModel* model_;
  bool expert_ = false;
};

}  // namespace lir::gui
