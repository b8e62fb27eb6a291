#include "gui/model/cycles/ProgramsModel.h"

#include <algorithm>

#include "core/model/PhaseRules.h"
#include "core/model/Project.h"
#include "gui/common/CellEditorDelegate.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/model/cycles/AnchorIcon.h"
#include "gui/model/phases/PhaseLabel.h"

namespace lir::gui {

namespace {

// Program rows carry no internal id; a step row carries its program's cycle
// index plus one.
constexpr quintptr kProgramRow = 0;

}  // namespace

TProgramsModel::TProgramsModel(TProject& project, QObject* parent) : QAbstractItemModel(parent), project_(&project) {}

void TProgramsModel::reload() {
  beginResetModel();
  endResetModel();
}

void TProgramsModel::refreshValues() {
  const int programs = rowCount();
  if (programs == 0) return;
  emit dataChanged(index(0, 0), index(programs - 1, kColumnCount - 1));
  for (int cycle = 0; cycle < programs; ++cycle) {
    const int steps = rowCount(programIndex(cycle));
    if (steps > 0) emit dataChanged(stepIndex(cycle, 0), stepIndex(cycle, steps - 1, kColumnCount - 1));
  }
}

TProgram* TProgramsModel::programAt(int cycle) const {
  const TWorkCycles& cycles = project_->Cycles();
  return cycle >= 0 && cycle < cycles.Count() ? cycles.Cycle(cycle) : nullptr;
}

int TProgramsModel::cycleOf(const QModelIndex& index) const {
  if (!index.isValid()) return -1;
  return index.internalId() == kProgramRow ? index.row() : static_cast<int>(index.internalId()) - 1;
}

int TProgramsModel::stepOf(const QModelIndex& index) const {
  return index.isValid() && index.internalId() != kProgramRow ? index.row() : -1;
}

QModelIndex TProgramsModel::programIndex(int cycle, int column) const {
  return programAt(cycle) != nullptr ? createIndex(cycle, column, kProgramRow) : QModelIndex();
}

QModelIndex TProgramsModel::stepIndex(int cycle, int step, int column) const {
  const TProgram* program = programAt(cycle);
  if (program == nullptr || step < 0 || step >= program->Count()) return {};
  return createIndex(step, column, static_cast<quintptr>(cycle) + 1);
}

QString TProgramsModel::phaseCaption(const TPhase& phase) {
  switch (phase.Owner().ListType()) {
    case pltSpecial: return phaseLabel(phase) + QStringLiteral(" (спецфаза)");
    case pltCall1: return phaseLabel(phase) + QStringLiteral(" (ТВП1)");
    case pltCall2: return phaseLabel(phase) + QStringLiteral(" (ТВП2)");
    default: return phaseLabel(phase);
  }
}

int TProgramsModel::minDurationMaximum(const TPhase& phase) const {
  // The phase rules leave call phases at 255; a program may run them too.
  int ceiling = minDurationCeiling(*project_, phase);
  const TWorkCycles& cycles = project_->Cycles();
  for (int c = 0; c < cycles.Count(); ++c) {
    const TProgram& program = *cycles.Cycle(c);
    for (int i = 0; i < program.Count(); ++i) {
      if (program.Phase(i)->Phase() == &phase) ceiling = std::min(ceiling, program.Phase(i)->Duration());
    }
  }
  return std::max({ceiling, minDurationFloor(*project_), phase.MinDuration()});
}

QModelIndex TProgramsModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= kColumnCount) return {};
  if (!parent.isValid()) return programIndex(row, column);
  if (parent.internalId() != kProgramRow) return {};
  return stepIndex(parent.row(), row, column);
}

QModelIndex TProgramsModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kProgramRow) return {};
  return programIndex(static_cast<int>(child.internalId()) - 1);
}

int TProgramsModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return project_->Cycles().Count();
  if (parent.internalId() != kProgramRow || parent.column() != 0) return 0;
  const TProgram* program = programAt(parent.row());
  return program != nullptr ? program->Count() : 0;
}

int TProgramsModel::columnCount(const QModelIndex&) const { return kColumnCount; }

QVariant TProgramsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case kNumberColumn: return QStringLiteral("№");
    case kNameColumn: return QStringLiteral("Цикл/Фаза");
    case kMinDurationColumn: return QStringLiteral("Tmin (с)");
    case kValueColumn: return QStringLiteral("Смещ./Длит. (с)");
    default: return {};
  }
}

QVariant TProgramsModel::data(const QModelIndex& index, int role) const {
  const TProgram* program = programAt(cycleOf(index));
  if (program == nullptr) return {};
  const int step = stepOf(index);
  if (step < 0) return programData(*program, index.row(), index.column(), role);
  return step < program->Count() ? stepData(*program->Phase(step), step, index.column(), role) : QVariant();
}

QVariant TProgramsModel::programData(const TProgram& program, int cycle, int column, int role) const {
  const TWorkCycles& cycles = project_->Cycles();
  if (role == Qt::DisplayRole) {
    switch (column) {
      case kNumberColumn: return cycle;
      case kNameColumn:
        return QStringLiteral("%1 [%2 c]")
            .arg(QString::fromStdString(program.Name()))
            .arg(cycles.CycleLength(program, false));
      case kMinDurationColumn: return QStringLiteral("[%1 c]").arg(cycles.CycleLength(program, true));
      case kValueColumn: return QStringLiteral("[%1]").arg(program.Offset());
      default: return {};
    }
  }
  if (column == kNumberColumn && role == Qt::DecorationRole && program.RefCount() > 0) return anchorIcon();
  if (column != kValueColumn) return {};
  switch (role) {
    case Qt::EditRole: return program.Offset();
    case TCellEditorDelegate::kMinimumRole: return std::min(0, program.Offset());
    case TCellEditorDelegate::kMaximumRole: return kMaxOffset;
    default: return {};
  }
}

QVariant TProgramsModel::stepData(const TProgramPhase& step, int position, int column, int role) const {
  if (step.Phase() == nullptr) return {};
  const TPhase& phase = *step.Phase();
  if (role == Qt::DisplayRole) {
    switch (column) {
      case kNumberColumn: return position + 1;
      case kNameColumn: return phaseCaption(phase);
      case kMinDurationColumn: return phase.MinDuration();
      case kValueColumn: return step.Duration();
      default: return {};
    }
  }
  if (column == kMinDurationColumn) {
    switch (role) {
      case Qt::EditRole: return phase.MinDuration();
      case TCellEditorDelegate::kMinimumRole: return minDurationFloor(*project_);
      case TCellEditorDelegate::kMaximumRole: return minDurationMaximum(phase);
      default: return {};
    }
  }
  if (column == kValueColumn) {
    switch (role) {
      case Qt::EditRole: return step.Duration();
      case TCellEditorDelegate::kMinimumRole: return phase.MinDuration();
      case TCellEditorDelegate::kMaximumRole: return TWorkCycles::MaxStepDuration(step);
      default: return {};
    }
  }
  return {};
}

Qt::ItemFlags TProgramsModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const bool stepRow = stepOf(index) >= 0;
  if (index.column() == kValueColumn || (stepRow && index.column() == kMinDurationColumn)) {
    result |= Qt::ItemIsEditable;
  }
  return result;
}

bool TProgramsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Reached from the view's editors, inside the event loop.
  return guardedOr(nullptr, false, [&] { return writeCell(index, value, role); });
}

bool TProgramsModel::writeCell(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  TProgram* program = programAt(cycleOf(index));
  bool ok = false;
  const int number = value.toInt(&ok);
  if (program == nullptr || !ok) return false;
  const int position = stepOf(index);
  if (position < 0) {
    const int offset = std::clamp(number, std::min(0, program->Offset()), kMaxOffset);
    if (offset == program->Offset()) return false;
    program->SetOffset(offset);
  } else {
    TProgramPhase& step = *program->Phase(position);
    if (step.Phase() == nullptr) return false;
    TPhase& phase = *step.Phase();
    if (index.column() == kMinDurationColumn) {
      const int seconds = std::clamp(number, minDurationFloor(*project_), minDurationMaximum(phase));
      if (seconds == phase.MinDuration()) return false;
      phase.SetMinDuration(seconds);
    } else {
      if (!TWorkCycles::SetStepDuration(step, number)) return false;
    }
  }
  // Lengths show in the program rows, a phase's Tmin in every step running it.
  refreshValues();
  emit edited();
  return true;
}

}  // namespace lir::gui
