#pragma once
// The intersection scheme told as facts (ProjectFacts.h): the background's
// size, every object in drawing order with its direction and its shape, the
// conflicting directions the trajectories show and the pairs allowed.

#include <vector>

#include "core/documents/ProjectFacts.h"

namespace lir {

std::vector<TProjectFact> schemeFacts(const TProject& project);

}  // namespace lir
