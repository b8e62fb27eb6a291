#pragma once
// Conflicts between signal groups read off the scheme: two movements that the
// drawn trajectories show crossing or merging cannot both have green.
//
// Two trajectories of different signal groups conflict when their centre lines
// cross or come within the pen width of each other anywhere — except while
// both are still within a pen width of their own start points, where movements
// from one place only set off together — or when they end within a pen width
// of each other (they merge). Trajectories of one signal group never conflict.
// The pen width of a pair is the mean of the two.

#include <span>
#include <vector>

namespace lir {

class TvxArrow;

struct SchemeGroupTrajectory {
  int group = 0;
  const TvxArrow* arrow = nullptr;
};

// Two signal groups, the smaller id first.
struct SchemeGroupPair {
  int first = 0;
  int second = 0;
  auto operator<=>(const SchemeGroupPair&) const = default;
};

// The conflicting pairs of signal groups, sorted, each once.
std::vector<SchemeGroupPair> schemeConflicts(std::span<const SchemeGroupTrajectory> items);

// Whether the pair is among the conflicts, in either order.
bool hasConflict(const std::vector<SchemeGroupPair>& conflicts, int group1, int group2);

}  // namespace lir
