#pragma once
// The work-cycle page of a project without the extended year plan: the cycle
// grid with a row per cycle. A click on a cycle's name renames it, on a
// phase's duration in a cycle or on a phase's Tmin opens a spin box; the
// toolbar appends and deletes cycles. The timing diagram shows the selected
// cycle, or the minimal work cycle while no cycle row is selected.

#include "gui/common/EditorPage.h"

class QTableView;

namespace lir {
class TProgram;
}

namespace lir::gui {

class TWorkCyclesModel;

class TWorkCyclesPage : public TEditorPage {
  Q_OBJECT

 public:
  static constexpr int kLabelColumnWidth = 150;

  explicit TWorkCyclesPage(TPageHost& host, QWidget* parent = nullptr);

  QTableView& grid() const { return *grid_; }
  TWorkCyclesModel& gridModel() const { return *model_; }

  // The cycle of the current row, -1 when it is no cycle row.
  int selectedCycle() const;
  // Moves the current cell to the cycle's row (-1: off the cycle rows),
  // keeping its column.
  void selectCycle(int cycle);

  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;
  int diagramCycle() const override { return selectedCycle(); }
  QWidget* tableWidget() const override;

 private:
  // A click or Enter on a cell opens its editor when it has one.
  void activateCell(const QModelIndex& index);
  void currentMoved();
  // Rebuilds the grid and puts the current cell back on the cycle.
  void reloadGrid(int cycle);
  void fitColumns();

  TWorkCyclesModel* model_;
  QTableView* grid_;
  // The cycle the host last heard of.
  int reportedCycle_ = -1;
  // The cycle of the current row, compared only: it finds its row again
  // after another page added or deleted cycles.
  const TProgram* current_ = nullptr;
  bool reloading_ = false;
};

}  // namespace lir::gui
