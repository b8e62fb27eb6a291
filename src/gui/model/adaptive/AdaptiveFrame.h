#pragma once
// The adaptive-control page: the four algorithms on the left (bold when
// detectors use them), the parameter of the selected one, the detector groups
// the management system reports with their microcycles, and the detector tree
// of the selected algorithm. Double-clicking (or Enter on) a cell edits it:
// the phase cell of a detector drops the phase menu, that of a phase row a list
// of phases for all its detectors. Dragging a detector onto another binds it to
// that one's phase; Ctrl+1 and Ctrl+2 put every detector under the first or the
// second gap search.

#include "gui/common/EditorPage.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QSpinBox;
class QTreeView;

namespace lir {
class TDetector;
class TAdaptiveSettings;
}  // namespace lir

namespace lir::gui {

class TAdaptiveTreeModel;

class TAdaptiveFrame : public TEditorPage {
  Q_OBJECT

 public:
  static constexpr const char* kNoFreePhase = "Нет доступных или свободных фаз";

  explicit TAdaptiveFrame(TPageHost& host, QWidget* parent = nullptr);

  QListWidget& algorithms() const { return *algorithms_; }
  QTreeView& tree() const { return *tree_; }
  TAdaptiveTreeModel& treeModel() const { return *model_; }
  QSpinBox& paramSpin() const { return *param_; }

  int currentAlgorithm() const;
  // Shows the algorithm's parameter and detectors.
  void setCurrentAlgorithm(int algorithm);
  // The detector of the focused row; null on a phase row or with none.
  TDetector* selectedDetector() const;

  // The menus a double click on a phase cell drops; the caller owns them.
  // Triggering an entry binds and refreshes the page.
  QMenu* detectorPhaseMenu(TDetector& detector, QWidget* parent = nullptr);
  QMenu* rowPhaseMenu(int rowNumber, QWidget* parent = nullptr);
  // Ctrl+1 (0) and Ctrl+2 (1).
  void moveAllDetectorsTo(int algorithm);

  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override;
  QString addBlockedReason() const override;
  QString deleteBlockedReason() const override;
  // A detector under the focused phase row; deleting takes the focused
  // detector, or a phase row with all its detectors.
  void addItem() override;
  void deleteItem() override;
  QWidget* tableWidget() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TAdaptiveSettings& settings() const;
  QWidget* createLeftPanel();
  QWidget* createGroupsPanel();
  QCheckBox* addMicrocycleBox(const char* name, const char* caption, bool swapWhenTicked);
  void showAlgorithms();
  void showParam();
  void showGroups();
  void activateCell(const QModelIndex& index);
  void clickMicrocycle(QCheckBox* box, bool swapWhenTicked);
  // Rebuilds the tree, opens every row and focuses the detector, else the
  // row of the number.
  void reloadTree(const TDetector* detector, int rowNumber);
  // After an accepted change that moved detectors.
  void applied(const TDetector* focus, int rowNumber);

  TAdaptiveTreeModel* model_;
  QListWidget* algorithms_;
  QLabel* paramCaption_;
  QSpinBox* param_;
  QCheckBox* useGroup1_;
  QCheckBox* useGroup2_;
  QCheckBox* group1Mc6_;
  QCheckBox* group1Mc7_;
  QCheckBox* group2Mc6_;
  QCheckBox* group2Mc7_;
  QTreeView* tree_;
  bool showing_ = false;
};

}  // namespace lir::gui
