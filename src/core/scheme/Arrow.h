#pragma once
// TvxArrow: a trajectory, one movement of a signal group drawn as a polyline
// with rounded corners and arrowheads (ArrowPoints.h holds the geometry).
// These are the edits the editor and the panel make on it.

#include <cstdint>

#include "core/scheme/ArrowPoints.h"
#include "core/scheme/SchemeObject.h"

namespace lir {

class TvxArrow : public TvxSchemeObject {
  LIR_CLASS(TvxArrow, TvxSchemeObject)

  // The most points a stored trajectory may have and still be read.
  static constexpr int kMaxStoredPoints = 76;

  TvxArrow() = default;

  TvxArrowPoints& Points() { return points_; }
  const TvxArrowPoints& Points() const { return points_; }

  std::int16_t GetKind() const override { return skArrow; }
  SchemeRect GetBounds() const override { return points_.Bounds(); }
  void SetBounds(SchemeRect bounds) override { points_.SetBounds(bounds); }
  void MoveBy(int dx, int dy) override { points_.MoveBy(dx, dy); }
  // A resize handle (4..11, whether selected or not), else a point of a
  // selected trajectory (2), else 0.
  std::uint8_t HitTest(SchemePoint at) const override;
  // The stroke of the line, the arrowheads, and when selected the point
  // circles and the handles.
  bool Covers(SchemePoint at) const override;
  // Deselecting also forgets the current point.
  void SetSelected(bool value) override;
  // Copies the points and their drawing only; flags and link stay.
  void Assign(const TvxSchemeObject& source) override;
  // False, with nothing added, for a record of more than kMaxStoredPoints
  // points; its bytes are skipped when they are there. A negative count is an
  // ESchemeError.
  bool LoadFromStream(ByteReader& in) override;
  void SaveToStream(ByteWriter& out) const override;

  // A new point halfway to the neighbour of the current point — after it when
  // it is the first point, else before it — becomes current. False, changing
  // nothing, without a current point, with a single point, or when the
  // trajectory could then no longer be stored: the window beeps.
  bool InsertPoint();
  // Deletes the current point; the one at its place (or the new last) becomes
  // current. False, changing nothing, with two points or fewer or without a
  // current point: the window beeps.
  bool DeleteCurrentPoint();
  // Each raises OnChanged.
  void FlipVertical();
  void FlipHorizontal();
  void Reverse();

  // Drag steps on the current point (none: nothing). Each starts the change
  // or takes a step of it, and draws the drag outline when something moved.
  // The current point moves to `to`, kept HandleSize div 2 inside `client`.
  void MoveCurrentPointTo(SchemePoint to, SchemeRect client);
  // The radius changes by `step` (not below 0).
  void ChangeCurrentRadius(int step);
  // The radius becomes the rounded distance from the current point to `to`.
  void SetCurrentRadiusTo(SchemePoint to);
  // The point at `at` (or none) becomes current, only while selected; the
  // trajectory repaints.
  void PickPoint(SchemePoint at);

 private:
  // Starts an interactive change, or takes its next step.
  void stepChange();

  TvxArrowPoints points_;
};

}  // namespace lir
