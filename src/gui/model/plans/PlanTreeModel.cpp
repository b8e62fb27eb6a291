#include "gui/model/plans/PlanTreeModel.h"

#include "core/common/LinkedObjs.h"
#include "core/model/plans/PlanLists.h"
#include "gui/common/ExceptionBarrier.h"

namespace lir::gui {

namespace {
// The internal id of an index: 0 for a top-level row, the plan's index + 1 for
// an item row of a plan tree.
constexpr quintptr kTopLevel = 0;
}  // namespace

TPlanTreeModel::TPlanTreeModel(TProject& project, bool flat, QObject* parent)
    : QAbstractItemModel(parent), project_(&project), flat_(flat) {}

TPlanPos TPlanTreeModel::posOf(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return {};
  if (flat_) return {0, index.row()};
  if (index.internalId() == kTopLevel) return {index.row(), -1};
  return {static_cast<int>(index.internalId()) - 1, index.row()};
}

QModelIndex TPlanTreeModel::indexOf(TPlanPos pos, int column) const {
  if (!pos.valid() || pos.plan >= planCount() || column < 0 || column >= kColumnCount) return {};
  if (flat_) return pos.item >= 0 && pos.item < itemCount(pos.plan) ? createIndex(pos.item, column, kTopLevel) : QModelIndex();
  if (pos.item < 0) return createIndex(pos.plan, column, kTopLevel);
  if (pos.item >= itemCount(pos.plan)) return {};
  return createIndex(pos.item, column, static_cast<quintptr>(pos.plan) + 1);
}

void TPlanTreeModel::reload() {
  beginResetModel();
  endResetModel();
}

void TPlanTreeModel::rowChanged(TPlanPos pos) {
  const QModelIndex first = indexOf(pos, 0);
  if (first.isValid()) emit dataChanged(first, indexOf(pos, kColumnCount - 1));
}

QModelIndex TPlanTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= kColumnCount) return {};
  if (flat_) return parent.isValid() ? QModelIndex() : indexOf({0, row}, column);
  if (!parent.isValid()) return indexOf({row, -1}, column);
  const TPlanPos owner = posOf(parent);
  if (owner.isItem()) return {};
  return indexOf({owner.plan, row}, column);
}

QModelIndex TPlanTreeModel::parent(const QModelIndex& child) const {
  const TPlanPos pos = posOf(child);
  if (flat_ || !pos.isItem()) return {};
  return indexOf({pos.plan, -1});
}

int TPlanTreeModel::rowCount(const QModelIndex& parent) const {
  if (flat_) return parent.isValid() || planCount() == 0 ? 0 : itemCount(0);
  if (!parent.isValid()) return planCount();
  const TPlanPos pos = posOf(parent);
  // Only column 0 carries children, as tree views expect.
  if (pos.isItem() || parent.column() != 0) return 0;
  return itemCount(pos.plan);
}

int TPlanTreeModel::columnCount(const QModelIndex&) const { return kColumnCount; }

QVariant TPlanTreeModel::data(const QModelIndex& index, int role) const {
  const TPlanPos pos = posOf(index);
  if (!pos.valid()) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return cellText(pos, column);
    case Qt::EditRole:
      if (cellKind(pos, column) == TPlanCell::Name) return QString::fromStdString(planObject(pos.plan)->Name());
      return pickerData(pos, column, role);
    case kMinimumRole:
    case kMaximumRole:
      return pickerData(pos, column, role);
    default:
      return {};
  }
}

Qt::ItemFlags TPlanTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const TPlanCell kind = cellKind(index);
  if (kind == TPlanCell::Name || kind == TPlanCell::DayTime || kind == TPlanCell::Date) result |= Qt::ItemIsEditable;
  if (flat_) result |= Qt::ItemNeverHasChildren;
  return result;
}

bool TPlanTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reached from the view's editors, inside the event loop.
  return guardedOr(nullptr, false, [&] { return writeCell(index, value, role); });
}

bool TPlanTreeModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  const TPlanPos pos = posOf(index);
  if (role != Qt::EditRole || !pos.valid()) return false;
  switch (cellKind(index)) {
    case TPlanCell::Name: {
      // The project file keeps at most kMaxPlanNameLength characters.
      const QString name = value.toString().left(kMaxPlanNameLength);
      TLinkedObject& plan = *planObject(pos.plan);
      if (name.toStdString() == plan.Name()) return false;
      plan.SetName(name.toStdString());
      break;
    }
    case TPlanCell::DayTime:
    case TPlanCell::Date:
      if (!writePicker(pos, index.column(), value)) return false;
      break;
    default:
      return false;
  }
  rowChanged(pos);
  emit edited();
  return true;
}

}  // namespace lir::gui
