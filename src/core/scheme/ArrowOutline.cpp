#include "core/scheme/ArrowOutline.h"

#include <algorithm>
#include <cmath>

#include "core/scheme/ArrowPoints.h"

namespace lir {

namespace {

// corner + (towards − corner)/2.5, each coordinate of the quotient rounded.
SchemePoint controlPoint(SchemePoint corner, SchemePoint towards) {
  return {corner.x + roundEven((towards.x - corner.x) / 2.5), corner.y + roundEven((towards.y - corner.y) / 2.5)};
}

SchemeOutlinePiece cornerCurve(const TvxArrowPoint& p) {
  const SchemePoint c = p.Position();
  const SchemePoint from = p.Orientation() ? p.ExitPoint() : p.EntryPoint();
  const SchemePoint to = p.Orientation() ? p.EntryPoint() : p.ExitPoint();
  return {SchemeOutlinePiece::Cubic, {from, controlPoint(c, from), controlPoint(to, c), to}};
}

SchemePointF cubicAt(const SchemePoint (&q)[4], double t) {
  const double s = 1 - t;
  const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
  return {a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x, a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y};
}

// Appends the curve without its first point, in the direction asked.
void appendCubic(SchemePolyline& line, const SchemeOutlinePiece& piece, bool backwards, double tolerance) {
  const SchemePoint(&q)[4] = piece.points;
  // A uniform split into n pieces strays at most 3/4·m/n² from the curve,
  // m being the larger second difference of the control points.
  const double m = std::max(std::hypot(q[0].x - 2.0 * q[1].x + q[2].x, q[0].y - 2.0 * q[1].y + q[2].y),
                            std::hypot(q[1].x - 2.0 * q[2].x + q[3].x, q[1].y - 2.0 * q[2].y + q[3].y));
  const double wanted = std::ceil(std::sqrt(0.75 * m / std::max(tolerance, 0.01)));
  const int n = static_cast<int>(std::clamp(wanted, 1.0, 64.0));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    line.push_back(cubicAt(q, backwards ? 1 - t : t));
  }
}

void appendVertex(SchemePolyline& line, SchemePoint v) {
  const SchemePointF f = toPointF(v);
  if (line.empty() || !(line.back() == f)) line.push_back(f);
}

}  // namespace

std::vector<SchemeOutlinePiece> trajectoryOutline(const TvxArrowPoints& points) {
  std::vector<SchemeOutlinePiece> pieces;
  for (int i = 0; i < points.Count(); ++i) {
    const TvxArrowPoint& p = points.Items(i);
    if (p.EffectiveRadius() > 0) pieces.push_back(cornerCurve(p));
    if (i + 1 < points.Count()) {
      pieces.push_back({SchemeOutlinePiece::Line, {p.ExitPoint(), points.Items(i + 1).EntryPoint(), {}, {}}});
    }
  }
  return pieces;
}

SchemePolyline trajectoryCentreLine(const TvxArrowPoints& points, double tolerance) {
  SchemePolyline line;
  for (int i = 0; i < points.Count(); ++i) {
    const TvxArrowPoint& p = points.Items(i);
    appendVertex(line, p.EntryPoint());
    if (p.EffectiveRadius() > 0) {
      appendCubic(line, cornerCurve(p), p.Orientation(), tolerance);
      line.back() = toPointF(p.ExitPoint());
    }
    appendVertex(line, p.ExitPoint());
  }
  return line;
}

std::vector<SchemePolygon> trajectoryArrowheads(const TvxArrowPoints& points) {
  std::vector<SchemePolygon> polygons;
  if (points.Count() == 1) {
    if (points.HasStartArrowhead()) {
      polygons.push_back(points.StartArrowhead());
    } else if (points.HasEndArrowhead()) {
      polygons.push_back(points.EndArrowhead());
    }
    return polygons;
  }
  if (points.HasStartArrowhead() && !points.StartArrowhead().empty()) polygons.push_back(points.StartArrowhead());
  if (points.HasEndArrowhead() && !points.EndArrowhead().empty()) polygons.push_back(points.EndArrowhead());
  return polygons;
}

SchemeRect pointMarkRect(SchemePoint centre, int handleSize) {
  const int h = handleSize / 2;
  return {centre.x - h, centre.y - h, centre.x + h, centre.y + h};
}

}  // namespace lir
