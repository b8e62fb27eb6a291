#pragma once
// Building trajectories for the scheme tests from point tables.

#include <initializer_list>
#include <memory>

#include "core/scheme/Arrow.h"

namespace lir {

struct PointRow {
  int x, y, radius = 0;
};

inline std::unique_ptr<TvxArrow> makeArrow(std::initializer_list<PointRow> points, bool endArrowhead = false,
                                           bool startArrowhead = false) {
  auto arrow = std::make_unique<TvxArrow>();
  for (const PointRow& p : points) arrow->Points().Add(p.x, p.y, p.radius);
  arrow->Points().SetEndArrowhead(endArrowhead);
  arrow->Points().SetStartArrowhead(startArrowhead);
  return arrow;
}

}  // namespace lir
