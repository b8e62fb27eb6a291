#include "gui/model/groups/SignalGroupsPage.h"

#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "core/model/Project.h"
#include "core/model/groups/TrendKinds.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/MessageBoxes.h"

namespace lir::gui {

namespace {

// A call group belongs to its ТВП phase list, which would keep pointing at it.
const char* const kCallGroupRefused =
    "Направление ТВП нельзя удалить здесь: оно удаляется вместе с последней фазой своего списка ТВП.";

}  // namespace

TSignalGroupsPage::TSignalGroupsPage(TPageHost& host, QWidget* parent)
    : TEditorPage(TNavigationPage::SignalGroups, host, parent) {
  grid_ = new TSignalGroupsGrid(host.project());
  grid_->setExpert(host.expertMode());
  connect(grid_, &TSignalGroupsGrid::edited, this, guard(this, [this] { changed(); }));
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, guard(this, [this] { selectionMoved(); }));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 1);
}

int TSignalGroupsPage::selectedRow() const {
  const QModelIndex current = grid_->currentIndex();
  if (!current.isValid()) return -1;
  const int row = TSignalGroupsModel::gridRow(current.row());
  return project().GridTrend(row) != nullptr ? row : -1;
}

void TSignalGroupsPage::selectRow(int gridRow) {
  if (project().GridTrend(gridRow) == nullptr) return;
  const QModelIndex current = grid_->currentIndex();
  const int column = current.isValid() ? current.column() : TSignalGroupsModel::kNameColumn;
  grid_->setCurrentIndex(grid_->gridModel().index(TSignalGroupsModel::tableRow(gridRow), column));
}

void TSignalGroupsPage::refresh() {
  grid_->setExpert(host().expertMode());
  grid_->reload();
}

bool TSignalGroupsPage::canAdd() const { return project().CanAddGroup(); }

bool TSignalGroupsPage::canDelete() const { return selectedRow() >= 0; }

QString TSignalGroupsPage::addBlockedReason() const {
  if (project().GroupCount() >= TProject::kMaxGroups)
    return QStringLiteral("Достигнуто наибольшее число групп: %1").arg(TProject::kMaxGroups);
  return QStringLiteral("У контроллеров нет свободных выходов для новой группы");
}

QString TSignalGroupsPage::deleteBlockedReason() const { return QStringLiteral("Выберите группу, которую нужно удалить"); }

void TSignalGroupsPage::fillAddMenu(QMenu& menu) {
  for (const TAddGroupMenuEntry& entry : kAddGroupMenu) {
    QAction* action = menu.addAction(QString::fromUtf8(entry.Caption));
    const int tag = entry.MenuTag;
    action->setData(tag);
    connect(action, &QAction::triggered, this, guard(this, [this, tag] { addGroup(tag); }));
  }
}

void TSignalGroupsPage::addItem() {
  if (!canAdd()) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("pmAddTrend"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  fillAddMenu(*menu);
  menu->popup(host().addMenuPosition());
}

bool TSignalGroupsPage::addGroup(int menuTag) {
  if (!canAdd()) return false;
  const int firstRow = project().AddGroup(menuTag);
  if (firstRow < 0) return false;
  grid_->reload();
  selectRow(firstRow);
  changed();
  selectionMoved();
  return true;
}

void TSignalGroupsPage::deleteItem() {
  const int row = selectedRow();
  if (row < 0) return;
  TTrendGroup& group = project().GridTrend(row)->Group();
  if (const auto* call = dynamic_cast<const TCall*>(&group); call != nullptr && call->CallList() != nullptr) {
    showWarning(QString::fromUtf8(kCallGroupRefused), this);
    return;
  }
  const bool streetLight = TStreetLights::IsStreetLight(group);
  if (!project().DeleteGroup(group)) return;
  if (streetLight) project().StreetLights().Rebuild(project());
  grid_->reload();
  // The direction that took the deleted one's place, or the new last one.
  const int rows = project().GridRowCount();
  if (rows > 0) {
    selectRow(std::min(row, rows - 1));
  } else {
    grid_->setCurrentIndex({});
  }
  changed();
  selectionMoved();
}

}  // namespace lir::gui
