#pragma once
// TvxBoxObject: a scheme object that is its rectangle — a label or a
// pictogram. Bounds, moves and hits are the rectangle's.

#include <cstdint>

#include "core/scheme/SchemeObject.h"

namespace lir {

class TvxBoxObject : public TvxSchemeObject {
  LIR_CLASS(TvxBoxObject, TvxSchemeObject)

  SchemeRect Rect() const { return rect_; }

  SchemeRect GetBounds() const override { return rect_; }
  void SetBounds(SchemeRect bounds) override { rect_ = bounds; }
  void MoveBy(int dx, int dy) override { rect_ = rect_.offset(dx, dy); }
  std::uint8_t HitTest(SchemePoint at) const override { return rect_.contains(at) ? szInside : szNone; }
  bool Covers(SchemePoint at) const override { return rect_.contains(at); }

 protected:
  explicit TvxBoxObject(SchemeRect initial) : rect_(initial) {}

  SchemeRect rect_;
};

}  // namespace lir
