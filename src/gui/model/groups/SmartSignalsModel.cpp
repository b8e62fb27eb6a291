#include "gui/model/groups/SmartSignalsModel.h"

#include <QBrush>

#include "core/model/Project.h"

namespace lir::gui {

TSmartSignalsModel::TSmartSignalsModel(TProject& project, QObject* parent)
    : QAbstractTableModel(parent), project_(&project) {
  reload();
}

void TSmartSignalsModel::reload() {
  beginResetModel();
  rows_ = project_->GridRowCount();
  endResetModel();
}

int TSmartSignalsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TSmartSignalsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

TTrend* TSmartSignalsModel::trendAt(const QModelIndex& index) const {
  return index.isValid() ? project_->GridTrend(index.row()) : nullptr;
}

bool TSmartSignalsModel::isEditable(const QModelIndex& index) const {
  const TTrend* trend = trendAt(index);
  return trend != nullptr && (kSmartKinds & TrendKindBit(trend->Kind())) != 0 &&
         (index.column() == kSmartColumn || index.column() >= kFirstAddressColumn);
}

QVariant TSmartSignalsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case kSmartColumn: return QStringLiteral("*");
    case kNameColumn: return QStringLiteral("№");
    case kKindColumn: return QStringLiteral("Тип");
    default: return QString::number(section - kFirstAddressColumn + 1);
  }
}

QVariant TSmartSignalsModel::data(const QModelIndex& index, int role) const {
  const TTrend* trend = trendAt(index);
  if (trend == nullptr) return {};
  const int column = index.column();
  const bool smartKind = (kSmartKinds & TrendKindBit(trend->Kind())) != 0;
  switch (role) {
    case Qt::DisplayRole: {
      if (column == kNameColumn) return QString::fromStdString(project_->TrendName(*trend));
      if (column == kKindColumn) return QString::fromUtf8(trend->KindInfo().Suffix);
      const bool set = column == kSmartColumn ? trend->Smart() : trend->SmartAddress(column - kFirstAddressColumn + 1);
      return set ? QStringLiteral("✔") : QString();
    }
    case Qt::ToolTipRole:
      if (column == kNameColumn || column == kKindColumn) return QString::fromUtf8(trend->Group().GetName());
      return {};
    case Qt::TextAlignmentRole:
      return int(column == kNameColumn ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    case Qt::ForegroundRole:
      if (!smartKind) return QBrush(Qt::gray);
      if (column == kSmartColumn || column >= kFirstAddressColumn) return QBrush(Qt::darkGreen);
      return {};
    default:
      return {};
  }
}

bool TSmartSignalsModel::toggle(const QModelIndex& index) {
  if (!isEditable(index)) return false;
  TTrend& trend = *trendAt(index);
  if (index.column() == kSmartColumn) {
    trend.SetSmart(!trend.Smart());
  } else {
    const int address = index.column() - kFirstAddressColumn + 1;
    // The trend keeps Smart in step with its addresses.
    trend.SetSmartAddress(address, !trend.SmartAddress(address));
  }
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumnCount - 1));
  emit edited();
  return true;
}

}  // namespace lir::gui
