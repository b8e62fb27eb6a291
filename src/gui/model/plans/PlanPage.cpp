#include "gui/model/plans/PlanPage.h"

#include <algorithm>

#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/common/ExceptionBarrier.h"
#include "gui/model/plans/PlanItemDelegate.h"
#include "gui/model/plans/ScheduleBox.h"

namespace lir::gui {

TPlanPage::TPlanPage(TNavigationPage id, TPageHost& host, TPlanTreeModel* model, const QString& treeName,
                     QWidget* parent)
    : TEditorPage(id, host, parent), model_(model), tree_(new TPlanTree(this)), delegate_(new TPlanItemDelegate(this)),
      schedule_(new TScheduleBox(host, this)) {
  model_->setParent(this);
  tree_->setObjectName(treeName);
  tree_->setModel(model_);
  tree_->setItemDelegate(delegate_);
  tree_->setRootIsDecorated(!model_->flat());
  tree_->header()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
  layout->addWidget(schedule_);

  connect(model_, &TPlanTreeModel::edited, this, guard(this, [this] {
            changed();
            schedule_->refresh();
          }));
  connect(tree_, &TPlanTree::menuRequested, this, guard(this, &TPlanPage::showMenu));
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          guard(this, [this](const QModelIndex& current, const QModelIndex& previous) {
            if (model_->posOf(current) != model_->posOf(previous)) selectionMoved();
          }));
  connect(tree_, &QTreeView::collapsed, this,
          guard(this, [this](const QModelIndex& index) { folded_.insert(planKey(model_->posOf(index).plan)); }));
  connect(tree_, &QTreeView::expanded, this,
          guard(this, [this](const QModelIndex& index) { folded_.remove(planKey(model_->posOf(index).plan)); }));
  reloadKeeping({}, TPlanTreeModel::kStartColumn);
}

const void* TPlanPage::planKey(int plan) const {
  const QModelIndex index = model_->indexOf({plan, -1});
  return index.isValid() ? static_cast<const void*>(model_->planObject(plan)) : nullptr;
}

void TPlanPage::select(TPlanPos pos, int column) {
  const QModelIndex index = model_->indexOf(pos, column);
  if (!index.isValid()) {
    tree_->setCurrentIndex({});
    return;
  }
  if (index.parent().isValid()) tree_->expand(index.parent());
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
}

void TPlanPage::refresh() { reloadKeeping(selected(), std::max(tree_->currentIndex().column(), 0)); }

void TPlanPage::reloadKeeping(TPlanPos pos, int column) {
  const TPlanPos before = selected();
  {
    // The selection is put back below; the host hears of it only if it moved.
    const QSignalBlocker blocker(tree_->selectionModel());
    model_->reload();
    if (!model_->flat()) {
      // Folded plans that are gone are forgotten.
      QSet<const void*> stillFolded;
      for (int row = 0; row < model_->rowCount(); ++row) {
        const void* key = planKey(row);
        if (folded_.contains(key)) {
          stillFolded.insert(key);
        } else {
          tree_->expand(model_->indexOf({row, -1}));
        }
      }
      folded_ = stillFolded;
    }
    select(pos, column);
  }
  fitStartColumn();
  tree_->viewport()->update();
  schedule_->refresh();
  if (selected() != before) selectionMoved();
}

void TPlanPage::fitStartColumn() {
  // Wide enough for the texts and for a picker opened over the cell, so the
  // picker does not hide the link beside it.
  const int indent = model_->flat() ? 0 : tree_->indentation();
  tree_->resizeColumnToContents(TPlanTreeModel::kStartColumn);
  const int fitting = tree_->columnWidth(TPlanTreeModel::kStartColumn);
  tree_->setColumnWidth(TPlanTreeModel::kStartColumn, std::max(fitting, indent + kPickerWidth));
}

void TPlanPage::structureChanged(TPlanPos pos) {
  reloadKeeping(pos, TPlanTreeModel::kStartColumn);
  changed();
  selectionMoved();
}

QAction* TPlanPage::addChoice(QMenu& menu, const QString& text, bool current, bool enabled, TPlanPos row,
                              std::function<void()> apply) {
  QAction* action = menu.addAction(text);
  action->setCheckable(true);
  action->setChecked(current);
  action->setEnabled(enabled);
  connect(action, &QAction::triggered, this, guard(this, [this, row, current, apply = std::move(apply)] {
    if (current) return;
    apply();
    model_->rowChanged(row);
    changed();
    schedule_->refresh();
    // The diagram may follow the item's new link.
    selectionMoved();
  }));
  return action;
}

void TPlanPage::showMenu(const QModelIndex& index) {
  tree_->setCurrentIndex(index);
  QMenu menu(this);
  fillCellMenu(menu, index);
  if (!menu.isEmpty()) menu.exec(tree_->menuPosition(index));
}

}  // namespace lir::gui
