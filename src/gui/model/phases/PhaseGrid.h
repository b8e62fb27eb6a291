#pragma once
// The view of a phase grid: a click on a main step selects its phase, on its
// Tmin opens a spin box, on a direction advances the direction's state; the
// right button drops the phase-number menu over a phase label and, for an
// expert on the work phases, the skipped-step menu over a transition step.
// The menus are built by functions of their own so that tests can trigger
// their actions without showing them.

#include <QTableView>

#include "gui/model/phases/PhaseGridModel.h"

class QMenu;

namespace lir::gui {

class TFrozenFirstColumn;

class TPhaseGrid : public QTableView {
  Q_OBJECT

 public:
  TPhaseGrid(TProject& project, TPhaseList& list, TPhaseGridLayout layout, const QString& objectName,
             QWidget* parent = nullptr);

  TPhaseGridModel& gridModel() const { return *model_; }
  // The label column (Фаза, Tmin, the groups) that stays while the phases
  // scroll sideways.
  QTableView& labelColumn() const;

  // Numbers become editable and skipped steps visible to experts.
  void setExpert(bool expert);
  bool expert() const { return expert_; }
  // Skipped steps are marked on the work phases only.
  void setSkipMenuEnabled(bool enabled) { skipMenuEnabled_ = enabled; }

  void setSelectedPhase(const TPhase* phase);
  const TPhase* selectedPhase() const { return selected_; }

  // Shows the project again, keeping the current cell where it still is.
  void reload();

  // The phase-number menu of the phase (expert: numbers 1..12 and 16..31,
  // then the ЖМ and ОС masks); false when the phase takes none.
  bool fillPhaseNumberMenu(QMenu& menu, TPhase& phase);
  // The menu of a transition step; false when the column has none.
  bool fillSkipStepMenu(QMenu& menu, int column);
  // What a click on the cell does (the keyboard's Enter and Space too).
  void activateCell(const QModelIndex& index);

 signals:
  // A main step was clicked: its phase is to become the selected one.
  void phaseClicked(lir::TPhase* phase);
  // A cell of the special layout's "Перейти в" row was clicked.
  void nextPhaseClicked(lir::TPhase* phase, const QModelIndex& index);
  // An accepted change of the project.
  void edited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A label of column 0 is always in sight (labelColumn): reaching it
  // scrolls up or down only, never back to the left edge.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void showContextMenu(const QPoint& pos);
  void chooseNumber(TPhase& phase, int number);
  void fitColumns();

  TPhaseGridModel* model_;
  TFrozenFirstColumn* labels_ = nullptr;
  bool expert_ = false;
  bool skipMenuEnabled_ = false;
  const TPhase* selected_ = nullptr;
};

}  // namespace lir::gui
