#include "gui/model/phases/PhaseGridModel.h"

#include <QBrush>
#include <QDebug>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <exception>

#include "core/model/PhaseRules.h"
#include "core/model/Project.h"
#include "core/model/cycles/TrendSignal.h"
#include "gui/common/CellEditorDelegate.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/phases/PhaseLabel.h"

namespace lir::gui {

namespace {

const QColor kLabelBackground(0xE8, 0xE8, 0xE8);
const QColor kSelectedBackground(0xCC, 0xE0, 0xFF);
const QColor kReadOnlyBackground(0xF4, 0xF4, 0xF4);

// Two colours per display code: the top-left and the bottom-right half, so
// that a transition shows where it comes from and where it goes.
struct TCodeColours {
  QColor first;
  QColor second;
};

TCodeColours codeColours(int code) {
  const QColor green(0x20, 0xB0, 0x20), paleGreen(0xA0, 0xE8, 0xA0), yellow(0xF0, 0xD0, 0x00),
      red(0xE0, 0x20, 0x20), grey(0x90, 0x90, 0x90);
  switch (code) {
    case dcGreen: return {green, green};
    case dcGreenBlinking: return {green, paleGreen};
    case dcYellow: return {yellow, yellow};
    case dcRed: return {red, red};
    case dcRedYellow: return {red, yellow};
    case dcClosing: return {green, red};
    case dcOpening: return {red, green};
    case dcOff: return {grey, grey};
    case dcYellowFlashing: return {yellow, Qt::white};
    default: return {Qt::white, Qt::white};
  }
}

}  // namespace

QIcon displayCodeIcon(int code) {
  static std::array<QIcon, 9> icons;
  if (code < 0 || code >= static_cast<int>(icons.size())) return {};
  if (icons[code].isNull()) {
    constexpr int kSide = 14;
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const TCodeColours colours = codeColours(code);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.first);
    painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(kSide, 0), QPoint(0, kSide)}));
    painter.setBrush(colours.second);
    painter.drawPolygon(QPolygon({QPoint(kSide, 0), QPoint(kSide, kSide), QPoint(0, kSide)}));
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, kSide - 1, kSide - 1);
    painter.end();
    icons[code] = QIcon(pixmap);
  }
  return icons[code];
}

TPhaseGridModel::TPhaseGridModel(TProject& project, TPhaseList& list, TPhaseGridLayout layout, QObject* parent)
    : QAbstractTableModel(parent), project_(&project), list_(&list), layout_(layout) {}

void TPhaseGridModel::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  beginResetModel();
  expanded_ = expanded;
  endResetModel();
}

void TPhaseGridModel::setExpert(bool expert) {
  if (expert == expert_) return;
  beginResetModel();
  expert_ = expert;
  endResetModel();
}

void TPhaseGridModel::setSelectedPhase(const TPhase* phase) {
  selected_ = phase;
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TPhaseGridModel::reload() {
  beginResetModel();
  endResetModel();
}

int TPhaseGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : firstTrendRow() + project_->GridRowCount();
}

int TPhaseGridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return 1 + (layout_ == TPhaseGridLayout::Special ? list_->Count() : list_->StepCount(expanded_));
}

TPhaseGridModel::TCell TPhaseGridModel::stepCell(int column) const {
  TCell cell;
  if (column < 1 || column >= columnCount()) return cell;
  if (layout_ == TPhaseGridLayout::Special) {
    cell.phase = list_->Item(column - 1);
    return cell;
  }
  const TPhaseStepPlace place = list_->LocateStep(column - 1, expanded_, -1);
  cell.phase = place.Phase;
  cell.stepInPhase = place.StepInPhase;
  return cell;
}

TPhaseGridModel::TCell TPhaseGridModel::cellAt(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  TCell cell = stepCell(index.column());
  if (index.row() >= firstTrendRow()) cell.trend = project_->GridTrend(index.row() - firstTrendRow());
  return cell;
}

int TPhaseGridModel::columnOf(const TPhase& phase) const {
  if (layout_ == TPhaseGridLayout::Special) {
    const int index = list_->IndexOf(&phase);
    return index < 0 ? -1 : index + 1;
  }
  const int step = list_->FirstStepOf(phase, expanded_);
  return step < 0 ? -1 : step + 1;
}

bool TPhaseGridModel::phaseEditable(const TPhase& phase) const {
  return list_->IndexOf(&phase) >= 0 && !list_->IsBoundary(phase);
}

bool TPhaseGridModel::trendEditable(const TTrend& trend) const {
  if (list_->IsCallList()) {
    const auto* call = dynamic_cast<const TCall*>(&trend.Group());
    return call == nullptr || call == list_->CallGroup();
  }
  return trend.KindInfo().Phase;
}

int TPhaseGridModel::minDurationMinimum() const { return minDurationFloor(*project_); }

int TPhaseGridModel::minDurationMaximum(const TPhase& phase) const { return minDurationCeiling(*project_, phase); }

QVariant TPhaseGridModel::labelData(int row, int role) const {
  if (role == Qt::BackgroundRole) return QBrush(kLabelBackground);
  if (role != Qt::DisplayRole) return {};
  if (row == kPhaseRow) return QStringLiteral("Фаза");
  if (row == kMinDurationRow) {
    return layout_ == TPhaseGridLayout::Special ? QStringLiteral("Tmin") : QStringLiteral("Tmin, c");
  }
  if (layout_ == TPhaseGridLayout::Special && row == kNextPhaseRow) return QStringLiteral("Перейти в");
  const TTrend* trend = project_->GridTrend(row - firstTrendRow());
  return trend == nullptr ? QVariant() : QString::fromStdString(project_->TrendName(*trend));
}

namespace {

QString nextPhaseText(const TPhase* next) {
  if (next == nullptr) return {};
  switch (next->Number()) {
    case 0: return QStringLiteral("КК");
    case 13: return QStringLiteral("пр.");
    case 14: return QStringLiteral("ЖМ (желтое мигание)");
    case 15: return QStringLiteral("ОС (отключенное состояние)");
    default: return QStringLiteral("Ф%1").arg(next->Number());
  }
}

}  // namespace

QVariant TPhaseGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  if (index.column() == 0) return labelData(row, role);
  try {
    const TCell cell = cellAt(index);
    if (cell.phase == nullptr) return {};
    const TPhase& phase = *cell.phase;
    const bool main = cell.stepInPhase == 0;
    if (role == Qt::BackgroundRole) {
      if (&phase == selected_) return QBrush(kSelectedBackground);
      if (!phaseEditable(phase)) return QBrush(kReadOnlyBackground);
      return {};
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (row == kPhaseRow) {
      if (role == Qt::DisplayRole) return main ? phaseLabel(phase) : QStringLiteral("пр.");
      if (role == Qt::ForegroundRole && main) return QBrush(Qt::red);
      return {};
    }
    if (row == kMinDurationRow) {
      const int column = index.column() - 1;
      const bool skipped = !main && expert_ && expanded_ && phase.IsSkipStep(cell.stepInPhase);
      if (role == Qt::DisplayRole) {
        const int length = layout_ == TPhaseGridLayout::Special || main ? phase.MinDuration()
                                                                         : list_->StepDuration(column, expanded_);
        return skipped ? QStringLiteral("%1*").arg(length) : QString::number(length);
      }
      if (main) {
        if (role == Qt::EditRole) return phase.MinDuration();
        if (role == TCellEditorDelegate::kMinimumRole) return minDurationMinimum();
        if (role == TCellEditorDelegate::kMaximumRole) return minDurationMaximum(phase);
        if (role == TCellEditorDelegate::kEditorNameRole) return QStringLiteral("intMinDuration");
      }
      if (role == Qt::FontRole && skipped) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    }
    if (layout_ == TPhaseGridLayout::Special && row == kNextPhaseRow) {
      return role == Qt::DisplayRole ? QVariant(nextPhaseText(phase.NextPhase())) : QVariant();
    }
    if (cell.trend == nullptr) return {};
    const TTrend& trend = *cell.trend;
    if (role == Qt::DecorationRole) {
      // A special phase has no neighbours in its list to change into.
      const bool plain = layout_ == TPhaseGridLayout::Special;
      return displayCodeIcon(plain ? DisplayCodeOf(SteadySignalState(phase.GetState(trend)))
                                   : DisplayCode(phase, cell.stepInPhase, expanded_, trend));
    }
    if (role == Qt::ToolTipRole && main) return QString::fromUtf8(PhaseStateName(phase.GetState(trend)));
  } catch (const std::exception& error) {
    // A cell that cannot be worked out stays empty rather than breaking the
    // view; it is asked for on every repaint, so it is logged, not shown.
    qWarning().noquote() << "Phase grid cell" << index.row() << index.column() << "left empty:" << error.what();
  }
  return {};
}

Qt::ItemFlags TPhaseGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (index.row() == kMinDurationRow && index.column() > 0) {
    const TCell cell = cellAt(index);
    if (cell.phase != nullptr && cell.stepInPhase == 0 && phaseEditable(*cell.phase)) result |= Qt::ItemIsEditable;
  }
  return result;
}

bool TPhaseGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reached from the view's editors, inside the event loop.
  return guardedOr(nullptr, false, [&] { return writeCell(index, value, role); });
}

bool TPhaseGridModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  TPhase& phase = *cellAt(index).phase;
  bool ok = false;
  const int seconds = value.toInt(&ok);
  if (!ok || seconds < minDurationMinimum() || seconds > minDurationMaximum(phase)) return false;
  if (seconds == phase.MinDuration()) return true;
  phase.SetMinDuration(seconds);
  // Tmin changes no step, so the columns stay and an open editor survives.
  emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
  emit edited();
  return true;
}

}  // namespace lir::gui
