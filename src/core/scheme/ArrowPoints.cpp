/*
 * Keeps a trajectory's control points in an owned vector and derives, for each, a rounded-corner
 * arc and the arrowheads at the two ends. Points never recompute themselves: every setter on
 * TvxArrowPoint calls its owner's Recompute. Recompute resets the point, can refresh its two
 * neighbours, rebuilds an arrowhead at an end, fits an arc at an inner corner, and then refreshes
 * the bounds and the eight resize handles. Insert and Delete renumber the stored indices before
 * recomputing, because neighbours are found by index_. Flip and MoveBy edit the derived values in
 * place instead of refitting the arcs.
 */
#include "core/scheme/ArrowPoints.h"

#include <algorithm>
#include <cmath>

#include "core/common/ObjectBase.h"

namespace lir {

namespace {

// Clamps into 0..32767 so the radius fits an int16 and is never negative; for example -5 becomes 0
// and 40000 becomes 32767.
std::int16_t radiusValue(int value) { return static_cast<std::int16_t>(std::clamp(value, 0, 0x7FFF)); }

SchemePointF midpoint(SchemePointF a, SchemePointF b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

// Vertex 0 must stay at the origin: arrowhead() turns only the other vertices about it, so vertex
// 0 lands exactly on the end point.
const SchemePolygon TvxArrowPoints::kArrowTemplate = {{0, 0}, {-3, 6}, {10, 0}, {-3, -6}};

// The derived points start on the control point, and index_ stays 0 until the owner renumbers;
// Insert runs the first Recompute only after the point is placed.
TvxArrowPoint::TvxArrowPoint(TvxArrowPoints& owner, int x, int y, int radius)
    : owner_(&owner),
      x_(wrap16(x)),
      y_(wrap16(y)),
      arcCentre_{x_, y_},
      entryPoint_{x_, y_},
      exitPoint_{x_, y_},
      radius_(radiusValue(radius)),
      pointColor_(TvxArrowPoints::kPointFillColor) {}

void TvxArrowPoint::SetX(int value) {
  // The wrapped form is compared, so a value that stores as the current coordinate triggers no
  // recompute.
  if (wrap16(value) == x_) return;
  x_ = wrap16(value);
  owner_->Recompute(*this, true);
}

void TvxArrowPoint::SetY(int value) {
  if (wrap16(value) == y_) return;
  y_ = wrap16(value);
  owner_->Recompute(*this, true);
}

void TvxArrowPoint::SetRadius(int value) {
  if (radiusValue(value) == radius_) return;
  radius_ = radiusValue(value);
  owner_->Recompute(*this, true);
}

// The bounds and handles are built at once, so Bounds() already reads (65535, 65535, 0, 0) before
// the first point is added.
TvxArrowPoints::TvxArrowPoints() : arrowTemplate_(kArrowTemplate) { updateBounds(); }

TvxArrowPoint& TvxArrowPoints::Items(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return *points_[static_cast<std::size_t>(index)];
}

TvxArrowPoint& TvxArrowPoints::Add(int x, int y, int radius) { return Insert(Count(), x, y, radius); }

TvxArrowPoint& TvxArrowPoints::Insert(int index, int x, int y, int radius) {
  // An index equal to Count() is allowed and appends; Add relies on it.
  if (index < 0 || index > Count()) ThrowListIndexError(index);
  auto point = std::unique_ptr<TvxArrowPoint>(new TvxArrowPoint(*this, x, y, radius));
  // The reference survives the vector insert because the point lives on the heap; only its
  // unique_ptr moves.
  TvxArrowPoint& added = *point;
  points_.insert(points_.begin() + index, std::move(point));
  // The indices must be correct before Recompute, which finds neighbours through index_.
  renumber(index);
  Recompute(added, true);
  return added;
}

void TvxArrowPoints::Delete(int index) {
  // Items throws on a bad index before anything is changed, and a current point that is deleted
  // must not be left dangling.
  TvxArrowPoint& gone = Items(index);
  if (currentPoint_ == &gone) currentPoint_ = nullptr;
  points_.erase(points_.begin() + index);
  renumber(index);
  const int n = Count();
  if (n == 0) {
    updateBounds();
    return;
  }
  // The old next point now sits at index; when it is the new last point, the previous point's
  // recompute reaches it as a neighbour instead, and the case where it is also index 0 is handled
  // below.
  if (index < n - 1) Recompute(Items(index), true);
  if (index > 0) Recompute(Items(index - 1), true);
  // A lone point left over is both ends now; its arrowheads move onto it.
  if (n == 1) Recompute(First(), false);
  updateBounds();
}

// Only the handles depend on the pen width, so the points are not recomputed.
void TvxArrowPoints::SetPenWidth(int width) {
  penWidth_ = width;
  updateBounds();
}

void TvxArrowPoints::Clear() {
  currentPoint_ = nullptr;
  points_.clear();
  updateBounds();
}

void TvxArrowPoints::SetStartArrowhead(bool on) {
  if (Empty()) return;
  arrowheadFlags_ =
      static_cast<std::uint8_t>(on ? arrowheadFlags_ | kStartArrowheadBit : arrowheadFlags_ & ~kStartArrowheadBit);
  // The old polygon is cleared first so that it stays empty when the flag is off; when the flag is
  // on, Recompute rebuilds it.
  startArrowhead_.clear();
  Recompute(First(), true);
}

void TvxArrowPoints::SetEndArrowhead(bool on) {
  if (Empty()) return;
  arrowheadFlags_ =
      static_cast<std::uint8_t>(on ? arrowheadFlags_ | kEndArrowheadBit : arrowheadFlags_ & ~kEndArrowheadBit);
  endArrowhead_.clear();
  Recompute(Last(), true);
}

SchemeRect TvxArrowPoints::HandleRect(int zone) const {
  // Zones 4..11 index handles_[0..7] in the order updateBounds builds them, clockwise from
  // top-left, so zone 6 is the top-right handle.
  if (zone < 4 || zone > 11) return {};
  return handles_[static_cast<std::size_t>(zone - 4)];
}

std::uint8_t TvxArrowPoints::HandleAt(SchemePoint at) const {
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    // Where handles overlap, as with very small bounds, the lower zone wins.
    if (handles_[i].contains(at)) return static_cast<std::uint8_t>(i + 4);
  }
  return 0;
}

void TvxArrowPoints::SetCurrentPoint(TvxArrowPoint* point) {
  if (point == currentPoint_) return;
  // The previous point's fill is restored before the new one is marked; passing null only unmarks.
  if (currentPoint_ != nullptr) currentPoint_->pointColor_ = kPointFillColor;
  currentPoint_ = point;
  if (currentPoint_ != nullptr) currentPoint_->pointColor_ = kCurrentPointFillColor;
}

TvxArrowPoint* TvxArrowPoints::FindPoint(SchemePoint at) const {
  const auto around = [](SchemePoint c) { return SchemeRect{c.x - 3, c.y - 3, c.x + 3, c.y + 3}; };
  for (const auto& p : points_) {
    // The arc centre is tried before the control point; on a sharp corner the two coincide.
    if (around(p->arcCentre_).contains(at) || around(p->Position()).contains(at)) return p.get();
  }
  return nullptr;
}

// The member pointers let one routine mirror either axis; with centre 50, a coordinate of 30
// becomes 70.
void TvxArrowPoints::flip(std::int16_t TvxArrowPoint::*coordinate, int SchemePoint::*axis, int centre) {
  for (const auto& p : points_) {
    TvxArrowPoint& point = *p;
    point.*coordinate = wrap16(2 * centre - point.*coordinate);
    for (SchemePoint* derived : {&point.arcCentre_, &point.entryPoint_, &point.exitPoint_})
      derived->*axis = 2 * centre - derived->*axis;
    // A mirror image turns the opposite way, so the arc's direction inverts.
    point.orientation_ = !point.orientation_;
  }
  for (SchemePolygon* polygon : {&startArrowhead_, &endArrowhead_}) {
    for (SchemePoint& v : *polygon) v.*axis = 2 * centre - v.*axis;
  }
}

void TvxArrowPoints::FlipHorizontally() {
  // The centre uses integer division; left 10 and right 25 give 10 + 7 = 17.
  flip(&TvxArrowPoint::x_, &SchemePoint::x, bounds_.left + (bounds_.right - bounds_.left) / 2);
}

void TvxArrowPoints::FlipVertically() {
  flip(&TvxArrowPoint::y_, &SchemePoint::y, bounds_.top + (bounds_.bottom - bounds_.top) / 2);
}

void TvxArrowPoints::Reverse() {
  struct Values {
    std::int16_t x, y, radius, effectiveRadius;
    SchemePoint arcCentre, entryPoint, exitPoint;
    bool orientation;
  };
  // A snapshot is needed, because writing point i in place would overwrite values that point n-1-i
  // still has to read.
  std::vector<Values> copy;
  copy.reserve(points_.size());
  for (const auto& p : points_) {
    copy.push_back(
        {p->x_, p->y_, p->radius_, p->effectiveRadius_, p->arcCentre_, p->entryPoint_, p->exitPoint_, p->orientation_});
  }
  const std::size_t n = points_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Values& v = copy[n - 1 - i];
    TvxArrowPoint& p = *points_[i];
    p.x_ = v.x;
    p.y_ = v.y;
    p.arcCentre_ = v.arcCentre;
    // Travelled the other way, the curve enters where it used to leave.
    p.entryPoint_ = v.exitPoint;
    p.exitPoint_ = v.entryPoint;
    p.radius_ = v.radius;
    p.effectiveRadius_ = v.effectiveRadius;
    // Travelling backwards also turns the other way.
    p.orientation_ = !v.orientation;
  }
  if (Empty()) return;
  // Each arrowhead points away from its neighbour, which has changed, so it is rebuilt; the flags
  // stay, so a start arrowhead moves to the new first point.
  if (HasStartArrowhead()) Recompute(First(), true);
  if (HasEndArrowhead()) Recompute(Last(), true);
}

// A shift leaves every arc's shape unchanged, so the derived points move by the same offset
// instead of being refitted.
void TvxArrowPoints::MoveBy(int dx, int dy) {
  const auto shift = [dx, dy](SchemePoint& v) {
    v.x += dx;
    v.y += dy;
  };
  for (const auto& p : points_) {
    p->x_ = wrap16(p->x_ + dx);
    p->y_ = wrap16(p->y_ + dy);
    shift(p->arcCentre_);
    shift(p->entryPoint_);
    shift(p->exitPoint_);
  }
  for (SchemePoint& v : startArrowhead_) shift(v);
  for (SchemePoint& v : endArrowhead_) shift(v);
  updateBounds();
}

void TvxArrowPoints::SetBounds(SchemeRect bounds) {
  const SchemeRect to = bounds.normalized();
  const SchemeRect from = bounds_;
  if (to == from) return;
  const auto scale = [](int v, int oldStart, int oldSize, int newStart, int newSize) {
    // A point on the old start edge, or any point when the new size is not positive, goes to the
    // new start; with old left 0 and width 100 and new left 10 and width 50, x 40 goes to 10 +
    // mulDiv(40, 50, 100) = 30.
    if (v == oldStart || newSize <= 0) return newStart;
    return newStart + mulDiv(v - oldStart, newSize, oldSize);
  };
  for (const auto& p : points_) {
    p->x_ = wrap16(scale(p->x_, from.left, from.width(), to.left, to.width()));
    p->y_ = wrap16(scale(p->y_, from.top, from.height(), to.top, to.height()));
  }
  bounds_ = to;
  // Every point moved, so each is refitted alone once all of them are in place.
  for (const auto& p : points_) Recompute(*p, false);
}

void TvxArrowPoints::Recompute(TvxArrowPoint& point, bool withNeighbours) {
  // The reset comes first, so neighbours recomputed next see this point's entry and exit on its
  // control point and take their arcs as if this corner used no segment length; this point then
  // gets what is left.
  reset(point);
  const int i = point.index_;
  const int n = Count();
  if (withNeighbours) {
    if (i > 0) Recompute(Items(i - 1), false);
    if (i + 1 < n) Recompute(Items(i + 1), false);
  }
  // A lone point is both the first and the last, so it gets both arrowheads.
  if (i == 0 && HasStartArrowhead()) rebuildStartArrowhead();
  if (i == n - 1 && HasEndArrowhead()) rebuildEndArrowhead();
  // The end points never get an arc, so their effective radius stays 0.
  if (i > 0 && i < n - 1) recomputeCorner(point);
  updateBounds();
}

void TvxArrowPoints::reset(TvxArrowPoint& p) {
  p.entryPoint_ = p.exitPoint_ = p.arcCentre_ = p.Position();
  p.effectiveRadius_ = 0;
  p.orientation_ = false;
}

void TvxArrowPoints::recomputeCorner(TvxArrowPoint& point) {
  const TvxArrowPoint& prev = Items(point.index_ - 1);
  const TvxArrowPoint& next = Items(point.index_ + 1);
  const SchemePointF p = toPointF(point.Position());
  const SchemePointF P = toPointF(prev.Position());
  const SchemePointF N = toPointF(next.Position());

  const double l = distance(p, P);
  // Only the sign of t is used: it comes from the cross product of P→N and P→p. A point that
  // coincides with its predecessor counts as not turning.
  const int t = roundEven(l) != 0 ? roundEven(((N.y - P.y) * (p.x - P.x) - (N.x - P.x) * (p.y - P.y)) / l) : 0;
  point.orientation_ = t > 0;

  // Each segment's length not yet taken by the arc at its other end.
  const double freeBefore = distance(p, P) - distance(P, toPointF(prev.exitPoint_));
  const double freeAfter = distance(N, p) - distance(N, toPointF(next.entryPoint_));
  // d is the shorter free length, so the tangent points fit on both segments.
  double d = freeAfter <= freeBefore ? freeAfter : freeBefore;

  SchemePointF a = pointTowards(p, P, d);
  SchemePointF b = pointTowards(p, N, d);
  SchemePointF m = midpoint(a, b);
  // With a right-angled corner and d = 10, h and u are both about 7.07, so rMax is 10; this is d
  // times the tangent of half the corner angle.
  const double h = distance(a, b) / 2;
  const double u = distance(m, p);
  // The largest arc that touches both segments no farther than d from the corner.
  const int rMax = roundEven(u) != 0 ? roundEven(d * h / u) : 0;
  // A straight run gives u = 0, and a free length of 0 gives d = 0; either way rMax is 0 and the
  // corner stays sharp.
  if (rMax <= 0) return;

  int r = point.radius_;
  // A smaller requested radius pulls the tangent points closer in by r/rMax; with rMax 10 and r 5,
  // d and u are both halved.
  if (rMax < r) {
    r = rMax;
  } else {
    const double u2 = r * u / rMax;
    const double d2 = r * d / rMax;
    // A requested radius of 0 makes u2 zero, so the corner falls back to a sharp one.
    if (roundEven(u2) == 0) {
      reset(point);
      return;
    }
    m = pointTowards(p, m, u2);
    a = pointTowards(p, P, d2);
    b = pointTowards(p, N, d2);
    d = d2;
  }
  point.effectiveRadius_ = static_cast<std::int16_t>(r);
  // The centre lies on the bisector at the hypotenuse of the tangent length and the radius; for d
  // = r = 10 that is about 14.14 from the corner.
  point.arcCentre_ = roundPoint(pointTowards(p, m, std::sqrt(d * d + static_cast<double>(r) * r)));
  point.entryPoint_ = roundPoint(a);
  point.exitPoint_ = roundPoint(b);
}

SchemePolygon TvxArrowPoints::arrowhead(SchemePoint end, const TvxArrowPoint* from) const {
  SchemePolygon polygon = arrowTemplate_;
  for (SchemePoint& v : polygon) v = {wrap16(v.x + end.x), wrap16(v.y + end.y)};
  if (from == nullptr || polygon.empty()) return polygon;
  const SchemePointF e = toPointF(end);
  const SchemePointF s = toPointF(from->Position());
  const double l = distance(e, s);
  if (roundEven(l) == 0) return polygon;
  // The template's +x axis is turned onto the direction from `from` to `end`; with `from` at (10,
  // 0) and `end` at (0, 0), c = -1 and the tip at +10 goes to -10, pointing away.
  const double c = (e.x - s.x) / l;
  const double sn = (e.y - s.y) / l;
  for (std::size_t i = 1; i < polygon.size(); ++i) {
    const double dx = polygon[i].x - e.x;
    const double dy = polygon[i].y - e.y;
    polygon[i] = {end.x + roundEven(c * dx - sn * dy), end.y + roundEven(sn * dx + c * dy)};
  }
  return polygon;
}

void TvxArrowPoints::rebuildStartArrowhead() {
  const TvxArrowPoint& first = First();
  // Oriented by the first point that differs, so a doubled start still points.
  const TvxArrowPoint* s = nullptr;
  if (Count() > 1) {
    int k = 1;
    while (Items(k).Position() == first.Position() && k + 1 < Count()) ++k;
    s = &Items(k);
  }
  startArrowhead_ = arrowhead(first.Position(), s);
}

void TvxArrowPoints::rebuildEndArrowhead() {
  const TvxArrowPoint& last = Last();
  const TvxArrowPoint* s = nullptr;
  if (Count() > 1) {
    // The same walk as for the start, taken backwards from the second-to-last point.
    int k = Count() - 2;
    while (Items(k).Position() == last.Position() && k > 0) --k;
    s = &Items(k);
  }
  endArrowhead_ = arrowhead(last.Position(), s);
}

void TvxArrowPoints::updateBounds() {
  // The box starts inverted, so the first point sets all four sides; with no points it stays
  // inverted.
  SchemeRect b{65535, 65535, 0, 0};
  for (const auto& p : points_) {
    b.left = std::min(b.left, p->X());
    b.top = std::min(b.top, p->Y());
    b.right = std::max(b.right, p->X());
    b.bottom = std::max(b.bottom, p->Y());
  }
  bounds_ = b;
  const int w = penWidth_;
  const int cx = (b.left + b.right) / 2;
  const int cy = (b.top + b.bottom) / 2;
  // Each handle is six pixels across and sits a pen width outside the bounds, listed in zone order
  // 4..11.
  handles_ = {{
      {b.left - w - 6, b.top - w - 6, b.left - w, b.top - w},
      {cx - 3, b.top - w - 6, cx + 3, b.top - w},
      {b.right + w, b.top - w - 6, b.right + w + 6, b.top - w},
      {b.right + w, cy - 3, b.right + w + 6, cy + 3},
      {b.right + w, b.bottom + w, b.right + w + 6, b.bottom + w + 6},
      {cx - 3, b.bottom + w, cx + 3, b.bottom + w + 6},
      {b.left - w - 6, b.bottom + w, b.left - w, b.bottom + w + 6},
      {b.left - w - 6, cy - 3, b.left - w, cy + 3},
  }};
}

void TvxArrowPoints::renumber(int from) {
  // Entries before `from` keep their indices.
  for (int i = from; i < Count(); ++i) points_[static_cast<std::size_t>(i)]->index_ = i;
}

void TvxArrowPoints::Assign(const TvxArrowPoints& source) {
  // Without this guard, Clear would empty the source before it is copied.
  if (&source == this) return;
  Clear();
  // Each point is re-added and so recomputed; the arrowhead polygons and flags copied after it
  // replace whatever the adds built.
  for (const auto& p : source.points_) Add(p->X(), p->Y(), p->Radius());
  lineColor_ = source.lineColor_;
  penWidth_ = source.penWidth_;
  arrowTemplate_ = source.arrowTemplate_;
  startArrowhead_ = source.startArrowhead_;
  endArrowhead_ = source.endArrowhead_;
  arrowheadFlags_ = source.arrowheadFlags_;
  updateBounds();
}

}  // namespace lir
