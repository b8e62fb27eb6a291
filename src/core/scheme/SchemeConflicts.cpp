#include "core/scheme/SchemeConflicts.h"

#include <algorithm>
#include <cmath>

#include "core/scheme/Arrow.h"
#include "core/scheme/ArrowOutline.h"
#include "core/scheme/SchemeGeometry.h"

namespace lir {

namespace {

struct Box {
  double left, top, right, bottom;

  bool overlaps(const Box& o, double margin) const {
    return left - margin <= o.right && o.left - margin <= right && top - margin <= o.bottom && o.top - margin <= bottom;
  }
};

Box boxOf(SchemePointF a, SchemePointF b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

struct Segment {
  SchemePointF a, b;
  Box box;
  double length;
};

Segment segmentOf(SchemePointF a, SchemePointF b) { return {a, b, boxOf(a, b), distance(a, b)}; }

Box unite(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A few consecutive segments under one box: a flattened corner is a tight
// cluster of short segments, so one box test passes over all of them.
struct Chunk {
  Box box;
  std::size_t first, end;
};

// One trajectory flattened once, for every pair it is part of.
struct Track {
  int group;
  double penWidth;
  std::vector<Segment> segments;
  std::vector<Chunk> chunks;
  Box box;
  SchemePointF start, end;
};

constexpr std::size_t kChunkSize = 4;

Track trackOf(const SchemeGroupTrajectory& item) {
  const TvxArrowPoints& points = item.arrow->Points();
  Track t{item.group, static_cast<double>(std::max(points.PenWidth(), 1)), {}, {}, {}, {}, {}};
  const SchemePolyline line = trajectoryCentreLine(points, 0.5);
  if (line.empty()) return t;
  t.start = line.front();
  t.end = line.back();
  if (line.size() == 1) t.segments.push_back(segmentOf(line[0], line[0]));
  for (std::size_t i = 1; i < line.size(); ++i) t.segments.push_back(segmentOf(line[i - 1], line[i]));
  for (std::size_t first = 0; first < t.segments.size(); first += kChunkSize) {
    Chunk c{t.segments[first].box, first, std::min(first + kChunkSize, t.segments.size())};
    for (std::size_t i = first + 1; i < c.end; ++i) c.box = unite(c.box, t.segments[i].box);
    t.chunks.push_back(c);
  }
  t.box = t.chunks.front().box;
  for (const Chunk& c : t.chunks) t.box = unite(t.box, c.box);
  return t;
}

double squared(double x, double y) { return x * x + y * y; }

// Squared distance from p to the segment a–b.
double pointSegment2(SchemePointF p, SchemePointF a, SchemePointF b) {
  const double vx = b.x - a.x;
  const double vy = b.y - a.y;
  const double len2 = squared(vx, vy);
  double t = 0;
  if (len2 > 0) t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0);
  return squared(p.x - a.x - t * vx, p.y - a.y - t * vy);
}

double side(SchemePointF o, SchemePointF a, SchemePointF b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the segments cross or come closer than (strict) or as close as
// (not strict) reach. Squared distances: this is the inner loop.
bool segmentsWithin(const Segment& s, const Segment& t, double reach, bool strict) {
  const double d1 = side(t.a, t.b, s.a);
  const double d2 = side(t.a, t.b, s.b);
  const double d3 = side(s.a, s.b, t.a);
  const double d4 = side(s.a, s.b, t.b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Wholly on one side of the other's line and farther than reach from it:
  // the usual answer, found without a square root.
  const auto apart = [reach](double e1, double e2, double length) {
    return ((e1 > 0 && e2 > 0) || (e1 < 0 && e2 < 0)) && std::min(std::abs(e1), std::abs(e2)) > reach * length;
  };
  if (apart(d1, d2, t.length) || apart(d3, d4, s.length)) return false;
  const double r2 = reach * reach;
  const double d = std::min({pointSegment2(s.a, t.a, t.b), pointSegment2(s.b, t.a, t.b), pointSegment2(t.a, s.a, s.b),
                             pointSegment2(t.b, s.a, s.b)});
  return strict ? d < r2 : d <= r2;
}

// The parts of a segment farther than r from c: none, one or two.
struct Parts {
  Segment part[2];
  int count = 0;
  void add(SchemePointF a, SchemePointF b) { part[count++] = segmentOf(a, b); }
};

Parts outsideDisc(const Segment& s, SchemePointF c, double r) {
  Parts parts;
  const double dx = s.b.x - s.a.x;
  const double dy = s.b.y - s.a.y;
  const double qa = squared(dx, dy);
  const double qb = 2 * ((s.a.x - c.x) * dx + (s.a.y - c.y) * dy);
  const double qc = squared(s.a.x - c.x, s.a.y - c.y) - r * r;
  if (qa == 0) {
    if (qc > 0) parts.add(s.a, s.b);
    return parts;
  }
  const double disc = qb * qb - 4 * qa * qc;
  const double root = disc > 0 ? std::sqrt(disc) : 0;
  const double t0 = std::max((-qb - root) / (2 * qa), 0.0);
  const double t1 = std::min((-qb + root) / (2 * qa), 1.0);
  if (disc <= 0 || t0 >= t1) {
    parts.add(s.a, s.b);
    return parts;
  }
  const auto at = [&s, dx, dy](double t) { return SchemePointF{s.a.x + t * dx, s.a.y + t * dy}; };
  if (t0 > 0) parts.add(s.a, at(t0));
  if (t1 < 1) parts.add(at(t1), s.b);
  return parts;
}

bool nearPoint(const Box& box, SchemePointF c, double r) {
  return box.left - r <= c.x && c.x <= box.right + r && box.top - r <= c.y && c.y <= box.bottom + r;
}

// The segments, already within reach of each other, are so somewhere other
// than where both are still inside the disc around their own start.
bool touchOutsideStarts(const Segment& sa, const Track& a, const Segment& sb, const Track& b, double reach) {
  // Far from either start, every contact counts.
  if (!nearPoint(sa.box, a.start, reach) || !nearPoint(sb.box, b.start, reach)) return true;
  // Open sets: a touch exactly on the rim of a start disc is a start.
  const Parts aOutside = outsideDisc(sa, a.start, reach);
  for (int i = 0; i < aOutside.count; ++i) {
    if (segmentsWithin(aOutside.part[i], sb, reach, true)) return true;
  }
  const Parts bOutside = outsideDisc(sb, b.start, reach);
  for (int i = 0; i < bOutside.count; ++i) {
    if (segmentsWithin(sa, bOutside.part[i], reach, true)) return true;
  }
  return false;
}

bool endsMerge(const Track& a, const Track& b, double reach) {
  return squared(a.end.x - b.end.x, a.end.y - b.end.y) <= reach * reach;
}

bool conflict(const Track& a, const Track& b) {
  if (a.segments.empty() || b.segments.empty()) return false;
  const double reach = (a.penWidth + b.penWidth) / 2;
  if (endsMerge(a, b, reach)) return true;
  if (!a.box.overlaps(b.box, reach)) return false;
  for (const Chunk& ca : a.chunks) {
    if (!ca.box.overlaps(b.box, reach)) continue;
    for (const Chunk& cb : b.chunks) {
      if (!ca.box.overlaps(cb.box, reach)) continue;
      for (std::size_t i = ca.first; i < ca.end; ++i) {
        const Segment& sa = a.segments[i];
        if (!sa.box.overlaps(cb.box, reach)) continue;
        for (std::size_t j = cb.first; j < cb.end; ++j) {
          const Segment& sb = b.segments[j];
          if (!sa.box.overlaps(sb.box, reach)) continue;
          if (segmentsWithin(sa, sb, reach, false) && touchOutsideStarts(sa, a, sb, b, reach)) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

std::vector<SchemeGroupPair> schemeConflicts(std::span<const SchemeGroupTrajectory> items) {
  std::vector<Track> tracks;
  tracks.reserve(items.size());
  for (const SchemeGroupTrajectory& item : items) {
    if (item.arrow != nullptr) tracks.push_back(trackOf(item));
  }
  // Groups by dense index, and a square table of the pairs found so far.
  std::vector<int> groups;
  for (const Track& t : tracks) groups.push_back(t.group);
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  const std::size_t g = groups.size();
  std::vector<std::size_t> groupOf(tracks.size());
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    groupOf[t] =
        static_cast<std::size_t>(std::lower_bound(groups.begin(), groups.end(), tracks[t].group) - groups.begin());
  }
  std::vector<char> found(g * g, 0);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    for (std::size_t j = i + 1; j < tracks.size(); ++j) {
      const std::size_t gi = groupOf[i], gj = groupOf[j];
      // One crossing is enough for two groups; their other trajectories need no look.
      if (gi == gj || found[gi * g + gj]) continue;
      if (conflict(tracks[i], tracks[j])) found[gi * g + gj] = found[gj * g + gi] = 1;
    }
  }
  std::vector<SchemeGroupPair> pairs;
  for (std::size_t x = 0; x < g; ++x) {
    for (std::size_t y = x + 1; y < g; ++y) {
      if (found[x * g + y]) pairs.push_back({groups[x], groups[y]});
    }
  }
  return pairs;
}

bool hasConflict(const std::vector<SchemeGroupPair>& conflicts, int group1, int group2) {
  const SchemeGroupPair pair{std::min(group1, group2), std::max(group1, group2)};
  return std::binary_search(conflicts.begin(), conflicts.end(), pair);
}

}  // namespace lir
