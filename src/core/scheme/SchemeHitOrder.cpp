#include "core/scheme/SchemeHitOrder.h"

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeObject.h"

namespace lir {

namespace {

enum Pass { InactiveTrajectories, Trajectories, Boxes };

Pass passOf(const TvxSchemeObject& object) {
  const auto* arrow = dynamic_cast<const TvxArrow*>(&object);
  if (arrow == nullptr) return Boxes;
  return arrow->Points().LineColor() == kInactiveLineColor ? InactiveTrajectories : Trajectories;
}

}  // namespace

std::vector<int> schemePaintOrder(std::span<TvxSchemeObject* const> objects, const TvxSchemeObject* selected) {
  std::vector<int> order;
  for (Pass pass : {InactiveTrajectories, Trajectories, Boxes}) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const TvxSchemeObject* object = objects[i];
      if (object != selected && object->Visible() && passOf(*object) == pass) order.push_back(static_cast<int>(i));
    }
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] == selected && selected->Visible()) order.push_back(static_cast<int>(i));
  }
  return order;
}

int schemeObjectAt(std::span<TvxSchemeObject* const> objects, const TvxSchemeObject* selected, SchemePoint at) {
  const std::vector<int> order = schemePaintOrder(objects, selected);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (objects[static_cast<std::size_t>(*it)]->Covers(at)) return *it;
  }
  return -1;
}

}  // namespace lir
