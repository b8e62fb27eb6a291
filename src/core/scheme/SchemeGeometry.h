#pragma once
// The plain values scheme objects are measured in: pixels of the scheme panel,
// origin top-left, y downwards. Control points are whole pixels; what is
// derived from them (tangent points, flattened curves) may be fractional.
// The window turns these into its own painter types; nothing here draws.

#include <cstdint>
#include <vector>

namespace lir {

struct SchemePoint {
  int x = 0;
  int y = 0;
  bool operator==(const SchemePoint&) const = default;
};

struct SchemePointF {
  double x = 0;
  double y = 0;
  bool operator==(const SchemePointF&) const = default;
};

// Left and top inside, right and bottom outside, as a panel rectangle is.
struct SchemeRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(SchemePoint p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
  SchemeRect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // Right not left of left and bottom not above top.
  SchemeRect normalized() const;
  bool operator==(const SchemeRect&) const = default;
};

struct SchemeSize {
  int width = 0;
  int height = 0;
  bool operator==(const SchemeSize&) const = default;
};

using SchemePolygon = std::vector<SchemePoint>;
using SchemePolyline = std::vector<SchemePointF>;

// Nearest whole number, halves to even, as every rounding of the scheme is;
// clamped into int, NaN gives 0, so no stored value can make it undefined.
int roundEven(double v);
// The low 16 bits as a signed value: control points are 16-bit and wrap as
// such when moved or mirrored past the range.
std::int16_t wrap16(int v);

SchemePointF toPointF(SchemePoint p);
SchemePoint roundPoint(SchemePointF p);
double distance(SchemePointF a, SchemePointF b);

// The point at distance a from q towards t. An axis whose difference rounds to
// zero is kept exactly, so nearly axis-parallel steps stay on the axis.
SchemePointF pointTowards(SchemePointF q, SchemePointF t, double a);

// a·b/c with a 64-bit product, rounded to the nearest whole number (halves to
// even); 0 when c is 0.
int mulDiv(int a, int b, int c);

// Distance from p to the segment a0–a1.
double pointSegmentDistance(SchemePointF p, SchemePointF a0, SchemePointF a1);

// Inside or on the edge of a closed polygon.
bool polygonContains(const SchemePolygon& polygon, SchemePointF p);

// A 2-D affine map: x' = m11·x + m21·y + dx, y' = m12·x + m22·y + dy.
struct SchemeTransform {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  SchemePointF map(SchemePointF p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
};

// The transform a pictogram or the background picture of w × h is drawn
// through when turned by `degrees`: moved so its centre is at the origin,
// rotated (x' = x·cos − y·sin, y' = x·sin + y·cos), and moved back by
// (h div 2, w div 2). Only square pictures come back to their place, which
// pictograms are. An angle of 0 is the identity.
SchemeTransform rotationTransform(double degrees, int w, int h);

}  // namespace lir
