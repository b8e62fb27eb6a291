#pragma once
// What the project decides about a phase beyond what the phase storage
// enforces itself: the range of its "Tmin", whether a work cycle or an
// adaptive detector still needs it, and when a number of 16 or more is
// worth a warning.

#include <string>

namespace lir {

class TPhase;
class TProject;

// The smallest "Tmin": 0 for a first model that allows it, else 1.
int minDurationFloor(const TProject& project);
// The largest "Tmin" that raises no duration a work cycle gives the phase:
// its smallest duration in any work cycle (in any program under the
// extended year plan), 255 when no cycle runs it and for call phases. Never
// below the floor nor below the phase's current value, so opening the editor
// and pressing Enter changes nothing.
int minDurationCeiling(const TProject& project, const TPhase& phase);

// Under the extended year plan: whether a program other than the reserve
// cycle runs the phase. The reserve cycle runs every work phase by
// definition and follows the work phases itself.
bool programsUsePhase(const TProject& project, const TPhase& phase);

// Whether an adaptive-control detector refers to the phase.
bool phaseBoundToDetectors(const TProject& project, const TPhase& phase);

// The deletion refusal for the phase, empty when it may go.
std::string phaseDeletionRefusal(const TProject& project, const TPhase& phase);

// The phase has just received its number: the management system cannot
// call numbers 16..31, which matters when few phases carry numbers or this
// is the first such phase.
bool needsHighNumberWarning(const TProject& project, const TPhase& phase);
extern const char* const kHighNumberWarning;

}  // namespace lir
