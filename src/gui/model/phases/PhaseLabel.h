#pragma once
// The caption of a phase as the pages show it ("Ф3", "КК").

#include <QString>

#include "core/model/phases/Phase.h"

namespace lir::gui {

inline QString phaseLabel(const TPhase& phase) { return QString::fromStdString(phase.Caption()); }

}  // namespace lir::gui
