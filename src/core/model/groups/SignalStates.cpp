/*
 * Looks up the display names of signal and phase states, giving empty text for out-of-range
 * numbers. A phase state is shown with the name of its NamedAs signal state.
 */
#include "core/model/groups/SignalStates.h"

namespace lir {

const char* SignalStateName(int state) {
  return IsSignalState(state) ? kSignalStateNames[static_cast<std::size_t>(state)] : "";
}

const char* PhaseStateName(int state) {
  return IsPhaseState(state) ? SignalStateName(kPhaseStates[static_cast<std::size_t>(state)].NamedAs) : "";
}

}  // namespace lir
