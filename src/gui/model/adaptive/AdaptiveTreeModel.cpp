#include "gui/model/adaptive/AdaptiveTreeModel.h"

#include <QBrush>
#include <QFont>
#include <QMimeData>

#include <algorithm>

#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "gui/common/CellEditorDelegate.h"
#include "gui/common/ExceptionBarrier.h"

namespace lir::gui {

namespace {

// Phase rows carry no internal id; a detector row carries its phase row's
// position plus one.
constexpr quintptr kPhaseRow = 0;

QString percent(int value) { return QStringLiteral("%1%").arg(value); }

}  // namespace

TAdaptiveTreeModel::TAdaptiveTreeModel(TProject& project, QObject* parent)
    : QAbstractItemModel(parent), project_(&project) {
  reload();
}

TAdaptiveSettings& TAdaptiveTreeModel::settings() const { return project_->Adaptive(); }

void TAdaptiveTreeModel::setAlgorithm(int algorithm) {
  if (!IsAdaptiveAlgorithm(algorithm)) return;
  algorithm_ = algorithm;
  reload();
}

void TAdaptiveTreeModel::reload() {
  beginResetModel();
  rows_.clear();
  for (int number : settings().RowNumbers(algorithm_)) {
    rows_.push_back({number, settings().RowDetectors(algorithm_, number)});
  }
  endResetModel();
}

void TAdaptiveTreeModel::refreshValues() {
  const int rows = rowCount();
  if (rows == 0) return;
  emit dataChanged(index(0, 0), index(rows - 1, kColumnCount - 1));
  for (int r = 0; r < rows; ++r) {
    const QModelIndex parent = index(r, 0);
    const int children = rowCount(parent);
    if (children > 0) emit dataChanged(index(0, 0, parent), index(children - 1, kColumnCount - 1, parent));
  }
}

int TAdaptiveTreeModel::rowNumberOf(const QModelIndex& index) const {
  if (!index.isValid()) return kNoRow;
  const std::size_t row = index.internalId() == kPhaseRow ? static_cast<std::size_t>(index.row())
                                                          : static_cast<std::size_t>(index.internalId() - 1);
  return row < rows_.size() ? rows_[row].Number : kNoRow;
}

TDetector* TAdaptiveTreeModel::detectorOf(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kPhaseRow) return nullptr;
  const std::size_t row = static_cast<std::size_t>(index.internalId() - 1);
  if (row >= rows_.size() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= rows_[row].Detectors.size()) {
    return nullptr;
  }
  TDetector* detector = rows_[row].Detectors[static_cast<std::size_t>(index.row())];
  return settings().Detectors().IndexOf(detector) >= 0 ? detector : nullptr;
}

QModelIndex TAdaptiveTreeModel::rowIndex(int phaseNumber, int column) const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].Number == phaseNumber) return index(static_cast<int>(r), column);
  }
  return {};
}

QModelIndex TAdaptiveTreeModel::detectorIndex(const TDetector* detector, int column) const {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const auto& detectors = rows_[r].Detectors;
    for (std::size_t d = 0; d < detectors.size(); ++d) {
      if (detectors[d] == detector) return createIndex(static_cast<int>(d), column, static_cast<quintptr>(r) + 1);
    }
  }
  return {};
}

QModelIndex TAdaptiveTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= kColumnCount) return {};
  if (!parent.isValid()) {
    return static_cast<std::size_t>(row) < rows_.size() ? createIndex(row, column, kPhaseRow) : QModelIndex();
  }
  if (parent.internalId() != kPhaseRow || static_cast<std::size_t>(parent.row()) >= rows_.size()) return {};
  if (static_cast<std::size_t>(row) >= rows_[static_cast<std::size_t>(parent.row())].Detectors.size()) return {};
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TAdaptiveTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kPhaseRow) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kPhaseRow);
}

int TAdaptiveTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(rows_.size());
  if (parent.internalId() != kPhaseRow || parent.column() != 0) return 0;
  const std::size_t row = static_cast<std::size_t>(parent.row());
  return row < rows_.size() ? static_cast<int>(rows_[row].Detectors.size()) : 0;
}

int TAdaptiveTreeModel::columnCount(const QModelIndex&) const { return kColumnCount; }

QVariant TAdaptiveTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kPhaseColumn: return QStringLiteral("Фаза");
    case kNumberColumn: return QStringLiteral("Датчик");
    case kWeightColumn: return QStringLiteral("Вес. коэфф.");
    case kCommentColumn: return QStringLiteral("Комментарий");
    case kCrewTimeColumn: return QStringLiteral("Т экипаж");
    default: return {};
  }
}

QVariant TAdaptiveTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.internalId() == kPhaseRow) {
    const std::size_t row = static_cast<std::size_t>(index.row());
    return row < rows_.size() ? rowData(rows_[row], index.column(), role) : QVariant();
  }
  const TDetector* detector = detectorOf(index);
  return detector != nullptr ? detectorData(*detector, index.column(), role) : QVariant();
}

QVariant TAdaptiveTreeModel::rowData(const TRow& row, int column, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (column == kPhaseColumn) return QString::fromStdString(DetectorPhaseLabel(project_->Phases(), row.Number));
  if (column == kWeightColumn && algorithm_ == aaPhaseRecalculation) {
    return percent(RoundedWeightSum(settings().RowWeightSum(algorithm_, row.Number)));
  }
  return {};
}

QVariant TAdaptiveTreeModel::detectorData(const TDetector& detector, int column, int role) const {
  switch (column) {
    case kNumberColumn: {
      // A number two detectors carry is worth a look: the same input twice.
      const bool shared = settings().NumberUseCount(detector.Number()) > 1;
      switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return detector.Number();
        case Qt::ForegroundRole: return shared ? QVariant(QBrush(Qt::red)) : QVariant();
        case Qt::FontRole: {
          if (!shared) return {};
          QFont font;
          font.setBold(true);
          return font;
        }
        case TCellEditorDelegate::kMinimumRole: return TDetector::kMinNumber;
        case TCellEditorDelegate::kMaximumRole: return TDetector::kMaxNumber;
        default: return {};
      }
    }
    case kWeightColumn: {
      const TAdaptiveAlgorithmInfo& info = AdaptiveAlgorithmInfo(detector.Algorithm());
      switch (role) {
        case Qt::DisplayRole: return percent(detector.Weight());
        case Qt::EditRole: return detector.Weight();
        case TCellEditorDelegate::kMinimumRole: return 0;
        case TCellEditorDelegate::kMaximumRole: return std::max(info.MaxWeight, detector.Weight());
        case kStepRole: return info.WeightStep;
        default: return {};
      }
    }
    case kCommentColumn:
      if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromStdString(detector.Comment());
      return {};
    default: return {};
  }
}

Qt::ItemFlags TAdaptiveTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (detectorOf(index) == nullptr) return result;
  result |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (index.column() == kNumberColumn || index.column() == kWeightColumn || index.column() == kCommentColumn) {
    result |= Qt::ItemIsEditable;
  }
  return result;
}

bool TAdaptiveTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reached from the view's editors, inside the event loop.
  return guardedOr(nullptr, false, [&] { return writeCell(index, value, role); });
}

bool TAdaptiveTreeModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  TDetector* detector = detectorOf(index);
  if (detector == nullptr) return false;
  bool accepted = false;
  if (index.column() == kCommentColumn) {
    accepted = settings().SetComment(*detector, value.toString().toStdString());
  } else {
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok) return false;
    accepted = index.column() == kNumberColumn ? settings().SetDetectorNumber(*detector, number)
                                               : settings().SetDetectorWeight(*detector, number);
  }
  if (!accepted) return false;
  // Shared numbers and the weight sums of the phase rows show elsewhere.
  refreshValues();
  emit edited();
  return true;
}

QStringList TAdaptiveTreeModel::mimeTypes() const { return {QString::fromLatin1(kDetectorMimeType)}; }

QMimeData* TAdaptiveTreeModel::mimeData(const QModelIndexList& indexes) const {
  for (const QModelIndex& index : indexes) {
    if (const TDetector* detector = detectorOf(index)) {
      auto* data = new QMimeData;
      data->setData(QString::fromLatin1(kDetectorMimeType),
                    QByteArray::number(settings().Detectors().IndexOf(detector)));
      return data;
    }
  }
  return nullptr;
}

TDetector* TAdaptiveTreeModel::draggedDetector(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(QString::fromLatin1(kDetectorMimeType))) return nullptr;
  bool ok = false;
  const int position = data->data(QString::fromLatin1(kDetectorMimeType)).toInt(&ok);
  if (!ok || position < 0 || position >= settings().DetectorCount()) return nullptr;
  return settings().Detector(position);
}

bool TAdaptiveTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                         const QModelIndex& parent) const {
  const TDetector* target = detectorOf(parent);
  const TDetector* dragged = draggedDetector(data);
  return action == Qt::CopyAction && target != nullptr && dragged != nullptr && dragged != target;
}

bool TAdaptiveTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                      const QModelIndex& parent) {
  if (!canDropMimeData(data, action, row, column, parent)) return false;
  TDetector* dragged = draggedDetector(data);
  // Reached from the view's drop handling, inside the event loop.
  const bool rebound = guardedOr(nullptr, false, [&] {
    return settings().SetDetectorPhase(*dragged, detectorOf(parent)->Phase());
  });
  if (!rebound) return false;
  // The view is still inside its drop handling: the rows change once it is done.
  QMetaObject::invokeMethod(this, [this, dragged] { emit detectorRebound(dragged); }, Qt::QueuedConnection);
  return true;
}

}  // namespace lir::gui
