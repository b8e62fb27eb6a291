#include "gui/model/cycles/WorkCyclesModel.h"

#include <QBrush>

#include <algorithm>

#include "core/model/PhaseRules.h"
#include "core/model/Project.h"
#include "gui/common/CellEditorDelegate.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/cycles/AnchorIcon.h"
#include "gui/model/phases/PhaseLabel.h"

namespace lir::gui {

namespace {

QString cycleCaption(const TWorkCycles& cycles, int cycle) {
  return QStringLiteral("%1 (#%2) (%3)")
      .arg(QString::fromStdString(cycles.Cycle(cycle)->Name()))
      .arg(cycle + 1)
      .arg(QString::fromStdString(cycles.OrdinaryCycleLengthText(cycle)));
}

}  // namespace

TWorkCyclesModel::TWorkCyclesModel(TProject& project, QObject* parent)
    : QAbstractTableModel(parent), project_(&project) {
  reload();
}

void TWorkCyclesModel::reload() {
  beginResetModel();
  steps_.clear();
  const TPhaseList& work = project_->Phases().WorkPhases();
  const int count = work.StepCount(false);
  for (int step = 0; step < count; ++step) {
    const TPhaseStepPlace place = work.LocateStep(step, false, -1);
    steps_.push_back({place.Phase, place.StepInPhase > 0});
  }
  if (timedCycle_ >= project_->Cycles().Count()) timedCycle_ = -1;
  endResetModel();
}

void TWorkCyclesModel::refreshValues() {
  if (rowCount() == 0 || columnCount() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TWorkCyclesModel::setTimedCycle(int cycle) {
  if (cycle < 0 || cycle >= project_->Cycles().Count()) cycle = -1;
  if (cycle == timedCycle_) return;
  timedCycle_ = cycle;
  if (columnCount() > 1) emit dataChanged(index(kTimeRow, 1), index(kTimeRow, columnCount() - 1));
}

int TWorkCyclesModel::cycleOfRow(int row) const {
  const int cycle = row - kFirstCycleRow;
  return cycle >= 0 && cycle < project_->Cycles().Count() ? cycle : -1;
}

TWorkCyclesModel::TStep TWorkCyclesModel::stepAt(int column) const {
  if (column < 1 || column > stepCount()) return {};
  return steps_[static_cast<std::size_t>(column - 1)];
}

TProgram* TWorkCyclesModel::cycleAt(int cycle) const {
  return cycle >= 0 && cycle < project_->Cycles().Count() ? project_->Cycles().Cycle(cycle) : nullptr;
}

int TWorkCyclesModel::stepDuration(const TStep& step, int cycle) const {
  if (step.transition) return step.phase->TransitionLength();
  const TIntList& durations = step.phase->Durations();
  return cycle >= 0 && cycle < durations.Count() ? durations.Get(cycle) : step.phase->MinDuration();
}

int TWorkCyclesModel::startTime(int column, int cycle) const {
  int time = 0;
  for (int c = 1; c < column; ++c) time += stepDuration(stepAt(c), cycle);
  return time;
}

int TWorkCyclesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFirstCycleRow + project_->Cycles().Count();
}

int TWorkCyclesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1 + stepCount(); }

QVariant TWorkCyclesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return index.column() == 0 ? labelData(index.row(), role) : stepData(index.row(), index.column(), role);
}

QVariant TWorkCyclesModel::labelData(int row, int role) const {
  const TWorkCycles& cycles = project_->Cycles();
  const int cycle = cycleOfRow(row);
  if (role == Qt::DisplayRole) {
    switch (row) {
      case kCaptionRow: return QStringLiteral("Цикл");
      case kStepRow: return QStringLiteral("Такт");
      case kTimeRow: return QStringLiteral("Время");
      case kPhaseRow: return QStringLiteral("Фазы");
      case kMinDurationRow:
        return QStringLiteral("Tmin (%1)").arg(QString::fromStdString(cycles.OrdinaryCycleLengthText(-1)));
      default: return cycle >= 0 ? cycleCaption(cycles, cycle) : QVariant();
    }
  }
  if (cycle < 0) return {};
  switch (role) {
    case Qt::EditRole: return QString::fromStdString(cycles.Cycle(cycle)->Name());
    case TCellEditorDelegate::kMaxLengthRole: return kMaxNameLength;
    case Qt::DecorationRole: return cycles.Cycle(cycle)->RefCount() > 0 ? QVariant(anchorIcon()) : QVariant();
    default: return {};
  }
}

QVariant TWorkCyclesModel::stepData(int row, int column, int role) const {
  const TStep step = stepAt(column);
  if (step.phase == nullptr) return {};
  const TPhase& phase = *step.phase;
  const int cycle = cycleOfRow(row);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == Qt::ForegroundRole) return row == kPhaseRow && !step.transition ? QBrush(Qt::red) : QVariant();
  if (role == Qt::DisplayRole) {
    switch (row) {
      case kCaptionRow: return column == 1 ? QStringLiteral("Рабочий") : QVariant();
      case kStepRow: return column;
      case kTimeRow: return startTime(column, timedCycle_);
      case kPhaseRow: return step.transition ? QStringLiteral("пр.") : phaseLabel(phase);
      case kMinDurationRow: return step.transition ? phase.TransitionLength() : phase.MinDuration();
      default: return cycle >= 0 ? stepDuration(step, cycle) : QVariant();
    }
  }
  if (step.transition) return {};
  if (row == kMinDurationRow) {
    switch (role) {
      case Qt::EditRole: return phase.MinDuration();
      case TCellEditorDelegate::kMinimumRole: return minDurationFloor(*project_);
      case TCellEditorDelegate::kMaximumRole: return minDurationCeiling(*project_, phase);
      default: return {};
    }
  }
  if (cycle < 0) return {};
  switch (role) {
    case Qt::EditRole: return stepDuration(step, cycle);
    case TCellEditorDelegate::kMinimumRole: return phase.MinDuration();
    case TCellEditorDelegate::kMaximumRole: return std::max(kMaxDuration, phase.MinDuration());
    default: return {};
  }
}

Qt::ItemFlags TWorkCyclesModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int row = index.row();
  const bool cycleRow = cycleOfRow(row) >= 0;
  if (index.column() == 0) return cycleRow ? result | Qt::ItemIsEditable : result;
  const TStep step = stepAt(index.column());
  if (step.phase != nullptr && !step.transition && (cycleRow || row == kMinDurationRow)) result |= Qt::ItemIsEditable;
  return result;
}

bool TWorkCyclesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reached from the view's editors, inside the event loop.
  return guardedOr(nullptr, false, [&] { return writeCell(index, value, role); });
}

bool TWorkCyclesModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const int cycle = cycleOfRow(index.row());
  if (index.column() == 0) {
    TProgram& program = *cycleAt(cycle);
    const std::string name = value.toString().left(kMaxNameLength).toStdString();
    if (name == program.Name()) return false;
    program.SetName(name);
  } else {
    TPhase& phase = *stepAt(index.column()).phase;
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok) return false;
    if (index.row() == kMinDurationRow) {
      const int seconds = std::clamp(number, minDurationFloor(*project_), minDurationCeiling(*project_, phase));
      if (seconds == phase.MinDuration()) return false;
      phase.SetMinDuration(seconds);
    } else {
      const int seconds = std::clamp(number, phase.MinDuration(), std::max(kMaxDuration, phase.MinDuration()));
      if (cycle >= phase.Durations().Count() || seconds == phase.Durations().Get(cycle)) return false;
      phase.SetDuration(cycle, seconds);
    }
  }
  // A name, a Tmin or a duration shows in the captions and times of other
  // rows as well.
  refreshValues();
  emit edited();
  return true;
}

}  // namespace lir::gui
