#include "core/scheme/Arrow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/scheme/ArrowOutline.h"
#include "core/scheme/SchemeError.h"

namespace lir {

std::uint8_t TvxArrow::HitTest(SchemePoint at) const {
  if (const std::uint8_t zone = points_.HandleAt(at); zone != 0) return zone;
  if (Selected() && points_.FindPoint(at) != nullptr) return szPoint;
  return szNone;
}

bool TvxArrow::Covers(SchemePoint at) const {
  const SchemePointF p = toPointF(at);
  const SchemePolyline line = trajectoryCentreLine(points_);
  const double halfPen = std::max(points_.PenWidth(), 1) / 2.0;
  if (line.size() == 1 && distance(p, line[0]) <= halfPen) return true;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (pointSegmentDistance(p, line[i - 1], line[i]) <= halfPen) return true;
  }
  for (const SchemePolygon& head : trajectoryArrowheads(points_)) {
    if (polygonContains(head, p)) return true;
  }
  if (!Selected()) return false;
  if (points_.HandleAt(at) != 0) return true;
  for (int i = 0; i < points_.Count(); ++i) {
    const TvxArrowPoint& point = points_.Items(i);
    const SchemeRect mark = pointMarkRect(point.Position(), point.HandleSize());
    if (distance(p, toPointF(point.Position())) <= mark.width() / 2.0) return true;
  }
  return false;
}

void TvxArrow::SetSelected(bool value) {
  if (!value) points_.SetCurrentPoint(nullptr);
  TvxSchemeObject::SetSelected(value);
}

void TvxArrow::Assign(const TvxSchemeObject& source) {
  const auto* arrow = dynamic_cast<const TvxArrow*>(&source);
  if (arrow == nullptr) throwAssignError(source);
  points_.Assign(arrow->points_);
}

bool TvxArrow::LoadFromStream(ByteReader& in) {
  const std::uint8_t flags = in.u8();
  const std::int32_t count = in.i32();
  if (count < 0) throw ESchemeError(sformat("Траектория схемы хранит отрицательное число точек (%d).", count));
  // Ten bytes a point, then the arrowhead byte.
  const std::uint64_t rest = static_cast<std::uint64_t>(count) * 10 + 1;
  if (count > kMaxStoredPoints) {
    // Too long to be read, but skipping it keeps the objects after it readable.
    if (rest > in.remaining()) {
      throw ESchemeError(sformat("Траектория схемы из %d точек обрывается раньше конца своей записи.", count));
    }
    in.skip(static_cast<std::size_t>(rest));
    points_.Clear();
    setFlags(flags);
    return false;
  }
  struct Stored {
    std::int32_t x, y;
    std::int16_t radius;
  };
  std::vector<Stored> stored(static_cast<std::size_t>(count));
  for (Stored& s : stored) {
    s.x = in.i32();
    s.y = in.i32();
    s.radius = in.i16();
  }
  const std::uint8_t arrowheads = in.u8();
  // Read whole before anything changes.
  points_.Clear();
  setFlags(flags);
  for (const Stored& s : stored) points_.Add(s.x, s.y, s.radius);
  points_.SetEndArrowhead((arrowheads & TvxArrowPoints::kEndArrowheadBit) != 0);
  points_.SetStartArrowhead((arrowheads & TvxArrowPoints::kStartArrowheadBit) != 0);
  return true;
}

void TvxArrow::SaveToStream(ByteWriter& out) const {
  out.i16(skArrow);
  out.u8(Flags());
  out.i32(points_.Count());
  for (int i = 0; i < points_.Count(); ++i) {
    const TvxArrowPoint& p = points_.Items(i);
    out.i32(p.X());
    out.i32(p.Y());
    out.i16(static_cast<std::int16_t>(p.Radius()));
  }
  out.u8(points_.ArrowheadFlags());
}

bool TvxArrow::InsertPoint() {
  const TvxArrowPoint* current = points_.CurrentPoint();
  if (current == nullptr || points_.Count() < 2 || points_.Count() >= kMaxStoredPoints) return false;
  const int c = current->Index();
  const int neighbour = c == 0 ? 1 : c - 1;
  const int at = c == 0 ? 1 : c;
  const SchemePoint from = current->Position();
  const SchemePoint to = points_.Items(neighbour).Position();
  TvxArrowPoint& added = points_.Insert(at, from.x + (to.x - from.x) / 2, from.y + (to.y - from.y) / 2, 0);
  points_.SetCurrentPoint(&added);
  raise(OnChanged);
  return true;
}

bool TvxArrow::DeleteCurrentPoint() {
  const TvxArrowPoint* current = points_.CurrentPoint();
  if (current == nullptr || points_.Count() <= 2) return false;
  const int index = current->Index();
  points_.SetCurrentPoint(nullptr);
  points_.Delete(index);
  points_.SetCurrentPoint(&points_.Items(std::min(index, points_.Count() - 1)));
  raise(OnChanged);
  return true;
}

void TvxArrow::FlipVertical() {
  points_.FlipVertically();
  raise(OnChanged);
}

void TvxArrow::FlipHorizontal() {
  points_.FlipHorizontally();
  raise(OnChanged);
}

void TvxArrow::Reverse() {
  points_.Reverse();
  raise(OnChanged);
}

void TvxArrow::stepChange() {
  if (Changing()) {
    ChangeStep();
  } else {
    BeginChange();
  }
}

void TvxArrow::MoveCurrentPointTo(SchemePoint to, SchemeRect client) {
  TvxArrowPoint* current = points_.CurrentPoint();
  if (current == nullptr) return;
  stepChange();
  const int h = current->HandleSize() / 2;
  // The lower bound wins when the client is too small for the range.
  const int x = std::max(std::min(to.x, client.right - h), client.left + h);
  const int y = std::max(std::min(to.y, client.bottom - h), client.top + h);
  if (x == current->X() && y == current->Y()) return;
  current->SetX(x);
  current->SetY(y);
  DrawDragOutline();
}

void TvxArrow::ChangeCurrentRadius(int step) {
  TvxArrowPoint* current = points_.CurrentPoint();
  if (current == nullptr) return;
  stepChange();
  current->SetRadius(current->Radius() + step);
  DrawDragOutline();
}

void TvxArrow::SetCurrentRadiusTo(SchemePoint to) {
  TvxArrowPoint* current = points_.CurrentPoint();
  if (current == nullptr) return;
  stepChange();
  current->SetRadius(roundEven(distance(toPointF(to), toPointF(current->Position()))));
  DrawDragOutline();
}

void TvxArrow::PickPoint(SchemePoint at) {
  if (!Selected()) return;
  points_.SetCurrentPoint(points_.FindPoint(at));
  Paint();
}

}  // namespace lir
