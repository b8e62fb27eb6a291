#pragma once
// The output masks of the image's records: which of this controller's outputs
// are lit in a step, and which of them are lit without blinking. They come
// from every trend's signal in the step and the lamp tables of its kind.

#include <cstdint>

#include "core/model/groups/SignalStates.h"
#include "core/model/groups/TrendKinds.h"

namespace lir {

class TImageInput;
class TPhase;
class TTrendGroup;

struct TStepMasks {
  std::uint32_t On = 0;      // outputs lit
  std::uint32_t Steady = 0;  // of those, the ones that do not blink

  bool operator==(const TStepMasks&) const = default;
};

// The main part of a phase. A phase of the ЖМ type flashes the yellow lamps
// of the vehicle trends; one of the ОС type lights nothing.
TStepMasks mainPartMasks(const TImageInput& input, const TPhase& phase);
// Transition step `step` (0-based) of the phase into the next phase of its list.
TStepMasks transitionStepMasks(const TImageInput& input, const TPhase& phase, int step);

// The yellow lamps of all vehicle trends: the start record's yellow flashing.
std::uint32_t vehicleYellowMask(const TImageInput& input);

// The signal whose blinking lamps blink in a phase's main part: the steady
// signal of the trend's phase state. For yellow flashing and off (a trend
// switched off in a normal phase) that is 10 and 11, as for the signal the
// lamps are lit by.
TSignalState mainPartBlinkState(TPhaseState state);

// The outputs of this controller in the group's slots of the set.
std::uint32_t slotMask(const TImageInput& input, const TTrendGroup& group, TSlotSet slots);

}  // namespace lir
