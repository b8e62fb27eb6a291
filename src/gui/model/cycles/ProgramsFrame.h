#pragma once
// The program page of the extended year plan: every work cycle as a program
// with its own sequence of phases. The add action drops a menu: a new cycle,
// and, while a program other than the reserve cycle is selected, every phase
// the program may run; delete removes the selected step or program. The
// reserve cycle (number 0) always runs every work phase in list order, so its
// steps and the cycle itself stay.

#include <set>

#include "gui/common/EditorPage.h"

class QLabel;
class QMenu;
class QTreeView;

namespace lir {
class TProgram;
}

namespace lir::gui {

class TProgramsModel;

class TProgramsFrame : public TEditorPage {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "  Циклы расширенного годового плана";

  explicit TProgramsFrame(TPageHost& host, QWidget* parent = nullptr);

  QTreeView& tree() const { return *tree_; }
  TProgramsModel& treeModel() const { return *model_; }

  // The cycle index of the selected program (or of the selected step's
  // program); -1 for none.
  int selectedCycle() const;
  TProgram* selectedProgram() const;
  // The selected step's position in its program, -1 when a program row or
  // nothing is selected.
  int selectedStep() const;
  // Selects the program's row, or the step's row when step is 0 or more.
  void select(int cycle, int step = -1);

  // "Добавить цикл", then the phases the selected program may take.
  void fillAddMenu(QMenu& menu);

  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;
  // The selected program; none while nothing is selected.
  int diagramCycle() const override;
  QWidget* tableWidget() const override;

 private:
  // The program of a program or step row; null for none.
  TProgram* programOf(const QModelIndex& index) const;
  // The program may take further steps: not the reserve cycle, not full.
  bool takesSteps(int cycle) const;
  void addCycle();
  void addStep(TPhase& phase);
  void activateCell(const QModelIndex& index);
  void currentMoved();
  // Rebuilds the tree, opens the programs the user did not fold and selects
  // the step (or the program row).
  void reloadTree(int cycle, int step);

  TProgramsModel* model_;
  QLabel* caption_;
  QTreeView* tree_;
  // Compared only, never followed: the programs the user folded, and the
  // selected program and step, which find their rows again after another
  // page added or deleted cycles.
  std::set<const TProgram*> folded_;
  const TProgram* current_ = nullptr;
  int currentStep_ = -1;
  bool reloading_ = false;
};

}  // namespace lir::gui
