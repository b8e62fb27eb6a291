#pragma once
// Page 2, the signal groups («Направления»): the grid of directions with their
// outputs, lamp monitoring and transition times. Adding drops the menu of
// group kinds; deleting removes the group of the selected direction.

#include "gui/common/EditorPage.h"
#include "gui/model/groups/SignalGroupsGrid.h"

class QMenu;

namespace lir::gui {

class TSignalGroupsPage : public TEditorPage {
  Q_OBJECT

 public:
  explicit TSignalGroupsPage(TPageHost& host, QWidget* parent = nullptr);

  TSignalGroupsGrid& grid() const { return *grid_; }
  // The grid row (0-based, directions only) of the current cell; -1 for none.
  int selectedRow() const;
  void selectRow(int gridRow);

  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  // Drops the menu of group kinds at the host's add-menu position.
  void addItem() override;
  void deleteItem() override;
  // The minimal work cycle.
  int diagramCycle() const override { return -1; }
  QWidget* tableWidget() const override { return grid_; }

  // The entries of the add menu, each adding a group of its kind.
  void fillAddMenu(QMenu& menu);
  // Adds a group of the menu entry's class and selects its first direction;
  // false when the project has no room for it.
  bool addGroup(int menuTag);

 private:
  TSignalGroupsGrid* grid_;
};

}  // namespace lir::gui
