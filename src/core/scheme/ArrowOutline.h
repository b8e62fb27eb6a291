#pragma once
// What a trajectory looks like, as plain geometry for whoever draws it: the
// pieces of its centre line in drawing order (straight lines and the cubic
// curves of rounded corners), the same line flattened into one polyline, the
// arrowheads to fill, and the circles and boxes shown while it is selected.

#include <vector>

#include "core/scheme/SchemeGeometry.h"

namespace lir {

class TvxArrowPoints;

struct SchemeOutlinePiece {
  enum Kind { Line, Cubic } kind = Line;
  // A line runs from points[0] to points[1]; a cubic curve from points[0] to
  // points[3] with points[1] and points[2] as its control points.
  SchemePoint points[4] = {};
  bool operator==(const SchemeOutlinePiece&) const = default;
};

// Per point in order: its corner curve when it has an arc, then the line from
// where it leaves to where the next point's corner begins. A corner curve runs
// from the exit point to the entry point when the point's Orientation is set,
// with control points 1/2.5 of the way from the corner towards either end.
std::vector<SchemeOutlinePiece> trajectoryOutline(const TvxArrowPoints& points);

// The centre line from the first point to the last, curves flattened to
// within `tolerance` pixels. A single point gives one vertex, none gives none.
SchemePolyline trajectoryCentreLine(const TvxArrowPoints& points, double tolerance = 0.25);

// The arrowheads drawn: the start then the end; a single point draws only one
// (its start arrowhead if it has one).
std::vector<SchemePolygon> trajectoryArrowheads(const TvxArrowPoints& points);

// The box of the circle marking a point while selected, HandleSize across.
SchemeRect pointMarkRect(SchemePoint centre, int handleSize);

}  // namespace lir
