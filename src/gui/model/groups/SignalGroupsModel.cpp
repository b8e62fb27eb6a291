#include "gui/model/groups/SignalGroupsModel.h"

#include <QBrush>
#include <QColor>

#include "core/model/Project.h"
#include "core/model/controllers/Controller.h"
#include "core/model/controllers/LIRModels.h"
#include "gui/common/ExceptionBarrier.h"

namespace lir::gui {

namespace {

// The label row under the duration columns: short names of the states.
constexpr const char* kTimeLabels[] = {"ЗМ", "Ж", "ОК", "КЖ", "ОЗ"};
const QString kCheck = QStringLiteral("✔");

bool slotCanMonitor(const TTrend& trend, int slot, TLIRControlElement element) {
  const TControllerOutput* output = trend.Group().SlotOutput(slot);
  return output != nullptr && output->ModelOutput().Control().Contains(element);
}

bool redControlShown(const TTrend& trend) {
  return trend.KindInfo().RedMonitor && slotCanMonitor(trend, osRed, ceRedMonitoring);
}

bool greenControlShown(const TTrend& trend) {
  return trend.KindInfo().GreenMonitor && slotCanMonitor(trend, trend.KindInfo().GreenLampSlot, ceGreenMonitoring);
}

bool isTramDirection(const TTrend& trend) { return trend.Kind() >= 4 && trend.Kind() <= 6; }

}  // namespace

TSignalGroupsModel::TSignalGroupsModel(TProject& project, QObject* parent)
    : QAbstractTableModel(parent), project_(&project) {
  reload();
}

void TSignalGroupsModel::reload() {
  beginResetModel();
  rows_ = kFirstTrendRow + project_->GridRowCount();
  columns_ = project_->HasOption(poCalcTProm) ? kUnivColumnCount : kColumnCount;
  endResetModel();
}

int TSignalGroupsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TSignalGroupsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

TTrend* TSignalGroupsModel::trendAt(const QModelIndex& index) const {
  if (!index.isValid() || index.row() < kFirstTrendRow) return nullptr;
  return project_->GridTrend(gridRow(index.row()));
}

int TSignalGroupsModel::slotOf(int column) {
  return column >= kFirstSlotColumn && column < kFirstSlotColumn + kSlotCount ? column - kFirstSlotColumn : -1;
}

int TSignalGroupsModel::timeStateOf(int column) {
  if (column < kFirstTimeColumn || column >= kUnivColumnCount) return -1;
  return kTimeStates[(column - kFirstTimeColumn) % kTimeColumnCount];
}

bool TSignalGroupsModel::isOutputCell(const QModelIndex& index) const {
  const TTrend* trend = trendAt(index);
  return trend != nullptr && trend->UsesSlot(slotOf(index.column()));
}

bool TSignalGroupsModel::isControlCell(const QModelIndex& index) const {
  const TTrend* trend = trendAt(index);
  if (trend == nullptr) return false;
  if (index.column() == kRedControlColumn) return redControlShown(*trend);
  if (index.column() == kGreenControlColumn) return greenControlShown(*trend);
  return false;
}

bool TSignalGroupsModel::isTimeCell(const QModelIndex& index) const {
  const TTrend* trend = trendAt(index);
  return trend != nullptr && index.column() < columns_ && trend->HasState(timeStateOf(index.column()));
}

bool TSignalGroupsModel::hasTram() const {
  const auto& groups = project_->Groups();
  for (int g = 0; g < groups.Count(); ++g) {
    if (groups.Items(g)->Class() == TGroupClass::Tram) return true;
  }
  return false;
}

QVariant TSignalGroupsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (index.row() == kCaptionRow) return captionData(index.column(), role);
  if (index.row() == kLabelRow) return labelData(index.column(), role);
  const TTrend* trend = trendAt(index);
  return trend != nullptr ? trendData(*trend, index.column(), role) : QVariant();
}

QVariant TSignalGroupsModel::captionData(int column, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case kNameColumn: return QStringLiteral("№");
    case kKindColumn: return QStringLiteral("Тип");
    case kFirstSlotColumn: return QStringLiteral("Выходы");
    case kRedControlColumn: return QStringLiteral("Контроль");
    case kFirstTimeColumn: return QStringLiteral("Промтакты");
    case kFirstUnivTimeColumn: return QStringLiteral("Универс.");
    default: return {};
  }
}

QVariant TSignalGroupsModel::labelData(int column, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  const int slot = slotOf(column);
  const int state = timeStateOf(column);
  if (role == Qt::DisplayRole) {
    if (slot >= 0) return QString::fromUtf8(SlotLabel(slot));
    if (column == kRedControlColumn) return QStringLiteral("К");
    if (column == kGreenControlColumn) return QStringLiteral("З");
    if (state >= 0) return QString::fromUtf8(kTimeLabels[(column - kFirstTimeColumn) % kTimeColumnCount]);
    return {};
  }
  if (role == Qt::ToolTipRole && state >= 0) return QString::fromUtf8(SignalStateName(state));
  if (role == Qt::ForegroundRole) {
    if (column == kRedControlColumn) return QBrush(Qt::red);
    if (column == kGreenControlColumn) return QBrush(Qt::darkGreen);
  }
  return {};
}

QVariant TSignalGroupsModel::trendData(const TTrend& trend, int column, int role) const {
  const int slot = slotOf(column);
  const int state = timeStateOf(column);
  const bool univ = isUnivTimeColumn(column);
  switch (role) {
    case Qt::DisplayRole:
      if (column == kNameColumn) return QString::fromStdString(project_->TrendName(trend));
      if (column == kKindColumn) return QString::fromUtf8(trend.KindInfo().Suffix);
      if (slot >= 0) {
        return trend.UsesSlot(slot) ? QString::fromStdString(project_->OutputName(trend.Output(slot))) : QString();
      }
      if (column == kRedControlColumn) return redControlShown(trend) && trend.RedControl() ? kCheck : QString();
      if (column == kGreenControlColumn) return greenControlShown(trend) && trend.GreenControl() ? kCheck : QString();
      if (state >= 0 && trend.HasState(state)) return univ ? trend.GetUnivTime(state) : trend.GetTime(state);
      return {};
    case Qt::EditRole:
      if (state >= 0 && trend.HasState(state)) return univ ? trend.GetUnivTime(state) : trend.GetTime(state);
      return {};
    case Qt::ToolTipRole:
      if (column == kKindColumn || column == kNameColumn) return QString::fromUtf8(trend.Group().GetName());
      return {};
    case Qt::TextAlignmentRole:
      return int(column == kNameColumn ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    case Qt::ForegroundRole:
      if (column == kRedControlColumn) return QBrush(Qt::red);
      if (column == kGreenControlColumn) return QBrush(Qt::darkGreen);
      return {};
    case Qt::BackgroundRole:
      // Cells that hold nothing for the kind are shaded.
      if ((slot >= 0 && !trend.UsesSlot(slot)) || (state >= 0 && !trend.HasState(state)))
        return QBrush(QColor(0xE8, 0xE8, 0xE8));
      return {};
    default:
      return {};
  }
}

Qt::ItemFlags TSignalGroupsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (isTimeCell(index)) result |= Qt::ItemIsEditable;
  return result;
}

bool TSignalGroupsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reached from the view's editors, inside the event loop.
  return guardedOr(nullptr, false, [&] { return writeCell(index, value, role); });
}

bool TSignalGroupsModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !isTimeCell(index)) return false;
  TTrend& trend = *trendAt(index);
  bool ok = false;
  const int seconds = value.toInt(&ok);
  if (!ok || seconds < 0 || seconds > 255) return false;
  const int state = timeStateOf(index.column());
  const bool univ = isUnivTimeColumn(index.column());
  const int before = univ ? trend.GetUnivTime(state) : trend.GetTime(state);
  if (before == seconds) return true;
  if (univ) {
    trend.SetUnivTime(state, seconds);
  } else {
    trend.SetTime(state, seconds);
  }
  // The chains of times may have moved the neighbours too.
  directionChanged(index.row());
  emit edited();
  return true;
}

bool TSignalGroupsModel::toggleControl(const QModelIndex& index) {
  if (!isControlCell(index)) return false;
  TTrend& trend = *trendAt(index);
  if (index.column() == kRedControlColumn) {
    trend.SetRedControl(!trend.RedControl());
    directionChanged(index.row());
  } else if (isTramDirection(trend)) {
    // The lower lamp is one for all directions of a tram group.
    const bool value = !trend.GreenControl();
    const auto& trends = trend.Group().Trends();
    for (int t = 0; t < trends.Count(); ++t) trends.Items(t)->SetGreenControl(value);
    emit dataChanged(this->index(kFirstTrendRow, 0), this->index(rows_ - 1, columns_ - 1));
  } else {
    trend.SetGreenControl(!trend.GreenControl());
    directionChanged(index.row());
  }
  emit edited();
  return true;
}

void TSignalGroupsModel::restoreTimes(const QModelIndex& index, const TTrend::TTimes& times) {
  if (!isTimeCell(index)) return;
  TTrend& trend = *trendAt(index);
  const bool univ = isUnivTimeColumn(index.column());
  if ((univ ? trend.UnivTimes() : trend.Times()) == times) return;
  // In state order each chain is rebuilt from its first state on, so no
  // setter pushes a state that is already back in place.
  for (int state = 0; state < kSignalStateCount; ++state) {
    if (univ) {
      trend.SetUnivTime(state, times[static_cast<std::size_t>(state)]);
    } else {
      trend.SetTime(state, times[static_cast<std::size_t>(state)]);
    }
  }
  directionChanged(index.row());
  emit edited();
}

void TSignalGroupsModel::directionChanged(int tableRow) {
  if (tableRow < kFirstTrendRow || tableRow >= rows_) return;
  emit dataChanged(index(tableRow, 0), index(tableRow, columns_ - 1));
}

}  // namespace lir::gui
