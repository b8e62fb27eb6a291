#pragma once
// What the day-plan, week-plan and year-plan pages share: a plan tree over its
// model with the in-place editors, the selected plan or item, the menus of the
// link cells and showing the plans again while keeping the selection.

#include <QSet>

#include <functional>

#include "gui/common/EditorPage.h"
#include "gui/model/plans/PlanTree.h"
#include "gui/model/plans/PlanTreeModel.h"

class QAction;
class QMenu;

namespace lir::gui {

class TPlanItemDelegate;
class TScheduleBox;

class TPlanPage : public TEditorPage {
  Q_OBJECT

 public:
  TPlanTree& tree() const { return *tree_; }
  TPlanTreeModel& planModel() const { return *model_; }
  TScheduleBox& scheduleBox() const { return *schedule_; }

  // The plan or item of the current cell; invalid when there is none.
  TPlanPos selected() const { return model_->posOf(tree_->currentIndex()); }
  void select(TPlanPos pos, int column = TPlanTreeModel::kStartColumn);

  // Fills the menu a cell of the link kind drops; nothing for other cells.
  virtual void fillCellMenu(QMenu& menu, const QModelIndex& index) = 0;

  void refresh() override;
  QWidget* tableWidget() const override { return tree_; }

 protected:
  // model: owned by the page from here on.
  TPlanPage(TNavigationPage id, TPageHost& host, TPlanTreeModel* model, const QString& treeName, QWidget* parent);

  // After the page added or deleted something: every row anew, pos selected,
  // the host told.
  void structureChanged(TPlanPos pos);
  // A menu entry, check-marked when it is the cell's current value; choosing
  // it applies the choice, shows the row again and tells the host.
  QAction* addChoice(QMenu& menu, const QString& text, bool current, bool enabled, TPlanPos row,
                     std::function<void()> apply);

 private:
  // Room for the time editor with its check box, or the date picker.
  static constexpr int kPickerWidth = 120;

  void reloadKeeping(TPlanPos pos, int column);
  void fitStartColumn();
  void showMenu(const QModelIndex& index);
  const void* planKey(int plan) const;

  TPlanTreeModel* model_;
  TPlanTree* tree_;
  TPlanItemDelegate* delegate_;
  TScheduleBox* schedule_;
  // The plans the user folded; every other plan is shown unfolded.
  QSet<const void*> folded_;
};

}  // namespace lir::gui
