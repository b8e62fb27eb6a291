#include "core/scheme/SchemeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace lir {

SchemeRect SchemeRect::normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

int roundEven(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  // The default floating-point mode rounds halves to even.
  return static_cast<int>(std::clamp(std::nearbyint(v), lo, hi));
}

std::int16_t wrap16(int v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(v) & 0xFFFFu));
}

SchemePointF toPointF(SchemePoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

SchemePoint roundPoint(SchemePointF p) { return {roundEven(p.x), roundEven(p.y)}; }

double distance(SchemePointF a, SchemePointF b) { return std::hypot(b.x - a.x, b.y - a.y); }

SchemePointF pointTowards(SchemePointF q, SchemePointF t, double a) {
  const bool xDiffers = roundEven(t.x - q.x) != 0;
  const bool yDiffers = roundEven(t.y - q.y) != 0;
  if (xDiffers && yDiffers) {
    const double length = distance(q, t);
    return {q.x + a * (t.x - q.x) / length, q.y + a * (t.y - q.y) / length};
  }
  if (xDiffers) return {t.x > q.x ? q.x + a : q.x - a, q.y};
  return {q.x, t.y > q.y ? q.y + a : q.y - a};
}

int mulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  // Exact in 64 bits, so the halves are found without floating point.
  std::int64_t num = static_cast<std::int64_t>(a) * b;
  std::int64_t den = c;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  std::int64_t q = num / den;
  std::int64_t r = num % den;
  if (r < 0) {
    r += den;
    --q;
  }
  // q is now the floor and 0 <= r < den.
  if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(q, lo, hi));
}

double pointSegmentDistance(SchemePointF p, SchemePointF a0, SchemePointF a1) {
  const double vx = a1.x - a0.x;
  const double vy = a1.y - a0.y;
  const double len2 = vx * vx + vy * vy;
  double t = 0;
  if (len2 > 0) t = std::clamp(((p.x - a0.x) * vx + (p.y - a0.y) * vy) / len2, 0.0, 1.0);
  return distance(p, {a0.x + t * vx, a0.y + t * vy});
}

bool polygonContains(const SchemePolygon& polygon, SchemePointF p) {
  const std::size_t n = polygon.size();
  if (n == 0) return false;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const SchemePointF a = toPointF(polygon[i]);
    const SchemePointF b = toPointF(polygon[j]);
    if (pointSegmentDistance(p, a, b) < 1e-9) return true;
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

SchemeTransform rotationTransform(double degrees, int w, int h) {
  if (degrees == 0) return {};
  const double rad = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  const double tx = -static_cast<double>(w / 2);
  const double ty = -static_cast<double>(h / 2);
  // p' = R·(p + t) + (h div 2, w div 2)
  SchemeTransform m;
  m.m11 = c;
  m.m12 = s;
  m.m21 = -s;
  m.m22 = c;
  m.dx = c * tx - s * ty + static_cast<double>(h / 2);
  m.dy = s * tx + c * ty + static_cast<double>(w / 2);
  return m;
}

}  // namespace lir
