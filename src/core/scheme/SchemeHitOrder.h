#pragma once
// Which object of a scheme is on top at a point. The panel paints in four
// passes, each in list order: trajectories in the inactive silver, the other
// trajectories, labels and pictograms, and last the selected object. An
// object painted later is on top, so a silver trajectory loses to a green one
// and the selected object wins over all. Invisible objects are neither
// painted nor found.

#include <cstdint>
#include <span>
#include <vector>

#include "core/scheme/SchemeGeometry.h"

namespace lir {

class TvxSchemeObject;

// The colour of a trajectory whose signal group is not the one looked at.
inline constexpr std::int32_t kInactiveLineColor = 0xC0C0C0;
// The colour of a trajectory of the signal group looked at, or open in a phase.
inline constexpr std::int32_t kActiveLineColor = 0x00FF00;

// The list indexes of the visible objects in painting order (bottom first).
std::vector<int> schemePaintOrder(std::span<TvxSchemeObject* const> objects, const TvxSchemeObject* selected);

// The list index of the object on top at `at`, -1 for none.
int schemeObjectAt(std::span<TvxSchemeObject* const> objects, const TvxSchemeObject* selected, SchemePoint at);

}  // namespace lir
