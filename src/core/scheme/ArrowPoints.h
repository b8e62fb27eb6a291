#pragma once
// The points of a trajectory and the geometry derived from them.
//
// A trajectory is a polyline of control points. Each inner point may round its
// corner with an arc of a requested radius; the radius actually used is
// clamped so that the arc's tangent points stay on the free part of both
// neighbouring segments (the part not already taken by the neighbours' own
// arcs). The derived values of a point — its arc centre, the tangent points
// where the curve enters and leaves, the radius used and the turn direction —
// are recomputed whenever the point or a neighbour changes. Either end may
// carry an arrowhead, a small polygon pointing outwards.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/scheme/SchemeGeometry.h"

namespace lir {

class TvxArrowPoints;

class TvxArrowPoint {
 public:
  static constexpr int kHandleSize = 6;

  TvxArrowPoint(const TvxArrowPoint&) = delete;
  TvxArrowPoint& operator=(const TvxArrowPoint&) = delete;

  TvxArrowPoints& Owner() const { return *owner_; }
  int Index() const { return index_; }

  int X() const { return x_; }
  int Y() const { return y_; }
  SchemePoint Position() const { return {x_, y_}; }
  // Each recomputes the point and its neighbours when the value changes.
  void SetX(int value);
  void SetY(int value);
  int Radius() const { return radius_; }
  // A negative radius is 0.
  void SetRadius(int value);

  SchemePoint ArcCentre() const { return arcCentre_; }
  SchemePoint EntryPoint() const { return entryPoint_; }
  SchemePoint ExitPoint() const { return exitPoint_; }
  // The radius the corner got; 0 for a sharp corner and for either end.
  int EffectiveRadius() const { return effectiveRadius_; }
  // True when the polyline turns so that the arc is drawn from the exit
  // point back to the entry point.
  bool Orientation() const { return orientation_; }

  // Opaque to the point: the editor's tree node, null when unbound.
  void* Node() const { return node_; }
  void SetNode(void* node) { node_ = node; }

  std::int32_t PointColor() const { return pointColor_; }
  int HandleSize() const { return kHandleSize; }

 private:
  friend class TvxArrowPoints;
  TvxArrowPoint(TvxArrowPoints& owner, int x, int y, int radius);

  TvxArrowPoints* owner_;
  int index_ = 0;
  std::int16_t x_;
  std::int16_t y_;
  SchemePoint arcCentre_;
  SchemePoint entryPoint_;
  SchemePoint exitPoint_;
  std::int16_t radius_;
  std::int16_t effectiveRadius_ = 0;
  bool orientation_ = false;
  void* node_ = nullptr;
  std::int32_t pointColor_;
};

class TvxArrowPoints {
 public:
  static constexpr std::uint8_t kEndArrowheadBit = 0x01;
  static constexpr std::uint8_t kStartArrowheadBit = 0x02;
  static constexpr std::int32_t kDefaultLineColor = static_cast<std::int32_t>(0xFF00000F);  // button face
  static constexpr std::int32_t kPointFillColor = 0xFFFFFF;
  static constexpr std::int32_t kPointOutlineColor = 0x000000;
  static constexpr std::int32_t kCurrentPointFillColor = 0xFF0000;
  static constexpr int kDefaultPenWidth = 3;
  // The arrowhead: the notch on the end point, the tip 10 px beyond, the
  // wings 3 px back and 6 px to either side.
  static const SchemePolygon kArrowTemplate;

  TvxArrowPoints();
  TvxArrowPoints(const TvxArrowPoints&) = delete;
  TvxArrowPoints& operator=(const TvxArrowPoints&) = delete;

  int Count() const { return static_cast<int>(points_.size()); }
  bool Empty() const { return points_.empty(); }
  // Throws EListError for an index outside the list.
  TvxArrowPoint& Items(int index) const;
  TvxArrowPoint& First() const { return Items(0); }
  TvxArrowPoint& Last() const { return Items(Count() - 1); }

  // Adding and inserting recompute the new point with its neighbours.
  TvxArrowPoint& Add(int x, int y, int radius);
  // An index from 0 to Count(); outside that an EListError.
  TvxArrowPoint& Insert(int index, int x, int y, int radius);
  // The neighbours of the gap are recomputed. Throws EListError for an index
  // outside the list.
  void Delete(int index);
  void Clear();

  std::uint8_t ArrowheadFlags() const { return arrowheadFlags_; }
  bool HasStartArrowhead() const { return (arrowheadFlags_ & kStartArrowheadBit) != 0; }
  bool HasEndArrowhead() const { return (arrowheadFlags_ & kEndArrowheadBit) != 0; }
  // No effect on an empty trajectory; otherwise the polygon is built or
  // cleared and its end recomputed.
  void SetStartArrowhead(bool on);
  void SetEndArrowhead(bool on);
  // Empty while the arrowhead is off.
  const SchemePolygon& StartArrowhead() const { return startArrowhead_; }
  const SchemePolygon& EndArrowhead() const { return endArrowhead_; }
  const SchemePolygon& ArrowTemplate() const { return arrowTemplate_; }

  // The box of the control points; (65535, 65535, 0, 0) for no points.
  SchemeRect Bounds() const { return bounds_; }
  // The handle rectangle of a resize zone 4..11; an empty rectangle otherwise.
  SchemeRect HandleRect(int zone) const;
  // The zone 4..11 of the first handle holding `at`, else 0.
  std::uint8_t HandleAt(SchemePoint at) const;

  std::int32_t LineColor() const { return lineColor_; }
  void SetLineColor(std::int32_t color) { lineColor_ = color; }
  int PenWidth() const { return penWidth_; }
  // The handles keep their distance of a pen width from the bounds.
  void SetPenWidth(int width);

  TvxArrowPoint* CurrentPoint() const { return currentPoint_; }
  // The point's fill shows which is current.
  void SetCurrentPoint(TvxArrowPoint* point);

  // The first point, by index, whose arc centre or control point lies in the
  // 6 × 6 box around `at`; null for none.
  TvxArrowPoint* FindPoint(SchemePoint at) const;

  // Mirror every point, derived point and arrowhead about the middle of the
  // bounds; the turn directions invert. The bounds are kept.
  void FlipHorizontally();
  void FlipVertically();
  // The points in the opposite order; the arrowheads stay at the ends they
  // were at (a start arrowhead is at the new first point).
  void Reverse();
  void MoveBy(int dx, int dy);
  // Scales the control points from the current bounds into `bounds`.
  void SetBounds(SchemeRect bounds);

  // Derives the point's arc and arrowhead, first recomputing its neighbours
  // (without theirs) when asked; the bounds follow.
  void Recompute(TvxArrowPoint& point, bool withNeighbours);

  // The source's points (re-added, so recomputed), line colour, pen width,
  // arrowheads and template.
  void Assign(const TvxArrowPoints& source);

 private:
  friend class TvxArrowPoint;

  void reset(TvxArrowPoint& p);
  void recomputeCorner(TvxArrowPoint& p);
  // The polygon anchored at `end`, pointing away from `from` (unturned when
  // there is no direction).
  SchemePolygon arrowhead(SchemePoint end, const TvxArrowPoint* from) const;
  void rebuildStartArrowhead();
  void rebuildEndArrowhead();
  void updateBounds();
  void renumber(int from);
  // Mirrors about `centre` on one axis: the point's own coordinate, the
  // same axis of every derived point and arrowhead vertex.
  void flip(std::int16_t TvxArrowPoint::*coordinate, int SchemePoint::*axis, int centre);

  std::vector<std::unique_ptr<TvxArrowPoint>> points_;
  std::uint8_t arrowheadFlags_ = 0;
  SchemePolygon arrowTemplate_;
  SchemeRect bounds_;
  std::int32_t lineColor_ = kDefaultLineColor;
  SchemePolygon endArrowhead_;
  SchemePolygon startArrowhead_;
  int penWidth_ = kDefaultPenWidth;
  std::array<SchemeRect, 8> handles_{};
  TvxArrowPoint* currentPoint_ = nullptr;
};

}  // namespace lir
