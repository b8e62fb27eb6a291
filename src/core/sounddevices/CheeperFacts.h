#pragma once
// An audible-signal device as facts, one per line, for lirconf dump and
// diff: the same shape as a project's facts, so the same differ compares two
// devices.

#include <vector>

#include "core/documents/ProjectFacts.h"

namespace lir {

class TCheeperDevice;

// The device, its general settings, day plans, week plans, year plan,
// holidays, sounds (with length, CRC-32 and what the sound page says of
// them) and sound programs, in list order. Texts are UTF-8.
std::vector<TProjectFact> cheeperFacts(const TCheeperDevice& device);

}  // namespace lir
