/*
 * Turns scheme objects into QPainter calls for the panel, the hit map and drag feedback. Colours
 * arrive as 32-bit values: a top byte of 0xFF marks a system colour, which is looked up in the
 * palette by its low byte, and any other value holds red, green and blue in its low three bytes.
 * paintObjects walks schemePaintOrder and dispatches on the object's dynamic type to arrow, label
 * or pictogram drawing, each inside save/restore so pens and transforms don't leak into the next
 * object. paintHitMask reuses the same arrow geometry in one flat colour, so a hit matches what
 * was drawn.
 */
#include "gui/scheme/SchemePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgRenderer>
#include <QTransform>
#include <utility>

#include "core/scheme/Arrow.h"
#include "core/scheme/ArrowOutline.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/TrendLabel.h"
#include "gui/scheme/Pictograms.h"

namespace lir::gui {

namespace {

// Drawn under the object itself, offset one pixel right and down for arrows and two pixels for
// labels.
constexpr std::int32_t kShadowColour = 0x808080;
constexpr std::uint32_t kSystemColourFlag = 0xFF000000u;
// Low-byte indices that colour() recognises among system colours; any other index falls back to
// WindowText.
constexpr int kButtonFaceColour = 15;
constexpr int kInfoBackgroundColour = 24;

QPointF pointOf(SchemePoint p, double dx = 0, double dy = 0) { return {p.x + dx, p.y + dy}; }

QRectF rectOf(SchemeRect r) { return QRectF(r.left, r.top, r.width(), r.height()); }

QPolygonF polygonOf(const SchemePolygon& polygon, double dx = 0, double dy = 0) {
  QPolygonF result;
  for (SchemePoint p : polygon) result << pointOf(p, dx, dy);
  return result;
}

// Joins the outline pieces into one path and starts a new subpath only where a piece does not
// begin at the current end, so consecutive pieces stroke with joins rather than separate caps; dx
// and dy shift every point, as 1, 1 does for the shadow.
QPainterPath centreLine(const TvxArrowPoints& points, double dx, double dy) {
  QPainterPath path;
  bool started = false;
  for (const SchemeOutlinePiece& piece : trajectoryOutline(points)) {
    const QPointF from = pointOf(piece.points[0], dx, dy);
    if (!started || path.currentPosition() != from) path.moveTo(from);
    started = true;
    if (piece.kind == SchemeOutlinePiece::Line) {
      path.lineTo(pointOf(piece.points[1], dx, dy));
    } else {
      path.cubicTo(pointOf(piece.points[1], dx, dy), pointOf(piece.points[2], dx, dy), pointOf(piece.points[3], dx, dy));
    }
  }
  return path;
}

}  // namespace

TSchemePainter::TSchemePainter(QFont font, QPalette palette) : font_(std::move(font)), palette_(std::move(palette)) {}

// For example, 0x00332211 gives red 0x11, green 0x22, blue 0x33, while 0xFF00000F gives the
// palette's Button colour.
QColor TSchemePainter::colour(std::int32_t value) const {
  const auto bits = static_cast<std::uint32_t>(value);
  if ((bits & 0xFF000000u) == kSystemColourFlag) {
    switch (bits & 0xFF) {
      case kButtonFaceColour:
        return palette_.color(QPalette::Button);
      case kInfoBackgroundColour:
        return palette_.color(QPalette::ToolTipBase);
      default:
        return palette_.color(QPalette::WindowText);
    }
  }
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

void TSchemePainter::paintObjects(QPainter& painter, std::span<TvxSchemeObject* const> objects,
                                  const TvxSchemeObject* selected, const TvxSchemeObject* hidden) const {
  // The hidden object is skipped while the rest keep their order; selected goes only to
  // schemePaintOrder, which decides where it falls.
  for (int index : schemePaintOrder(objects, selected)) {
    const TvxSchemeObject* object = objects[static_cast<std::size_t>(index)];
    if (object != hidden) paintObject(painter, *object);
  }
}

void TSchemePainter::paintObject(QPainter& painter, const TvxSchemeObject& object) const {
  // Invisible objects draw nothing, and an object of none of the three types below is skipped as
  // well.
  if (!object.Visible()) return;
  painter.save();
  if (const auto* arrow = dynamic_cast<const TvxArrow*>(&object)) {
    paintArrow(painter, *arrow);
  } else if (const auto* label = dynamic_cast<const TvxTrendLabel*>(&object)) {
    paintLabel(painter, *label);
  } else if (const auto* image = dynamic_cast<const TvxImage*>(&object)) {
    paintImage(painter, *image);
  }
  painter.restore();
}

void TSchemePainter::paintArrowLine(QPainter& painter, const TvxArrow& arrow, QColor colour, double dx,
                                    double dy) const {
  const TvxArrowPoints& points = arrow.Points();
  // Flat caps keep the stroke from running half a pen width past the line's end points.
  QPen pen(colour, points.PenWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(centreLine(points, dx, dy));
  // Filled only: an outline of one pixel more costs a stroke per arrowhead.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (const SchemePolygon& head : trajectoryArrowheads(points)) painter.drawPolygon(polygonOf(head, dx, dy));
}

void TSchemePainter::paintArrowHandles(QPainter& painter, const TvxArrow& arrow, const QColor* only) const {
  const TvxArrowPoints& points = arrow.Points();
  for (int i = 0; i < points.Count(); ++i) {
    const TvxArrowPoint& point = points.Items(i);
    // When only is given, it replaces every handle colour, so in the hit mask the handles carry
    // the arrow's index colour and stay hittable.
    painter.setPen(QPen(only != nullptr ? *only : colour(TvxArrowPoints::kPointOutlineColor), 1));
    painter.setBrush(only != nullptr ? *only : colour(point.PointColor()));
    painter.drawEllipse(rectOf(pointMarkRect(point.Position(), point.HandleSize())));
  }
  const QColor handle = only != nullptr ? *only : QColor(Qt::black);
  // Walks the handle zones from szTopLeft through szLeft, relying on those values being
  // consecutive.
  for (int zone = szTopLeft; zone <= szLeft; ++zone) painter.fillRect(rectOf(points.HandleRect(zone)), handle);
}

void TSchemePainter::paintArrow(QPainter& painter, const TvxArrow& arrow) const {
  // The shadow is mostly hidden under the line: smoothing it costs as much as
  // the line and shows little.
  const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::Antialiasing, false);
  paintArrowLine(painter, arrow, colour(kShadowColour), 1, 1);
  // Restores the caller's hint, so the main line is smoothed only when the caller asked for it.
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  paintArrowLine(painter, arrow, colour(arrow.Points().LineColor()), 0, 0);
  // Handles appear only on the selected arrow and are drawn last, so they sit over the line.
  if (arrow.Selected()) paintArrowHandles(painter, arrow, nullptr);
}

void TSchemePainter::paintLabel(QPainter& painter, const TvxTrendLabel& label) const {
  const QRectF rect = rectOf(label.Rect());
  // The shadow is filled first so the box drawn next covers all but its offset edge.
  painter.fillRect(rect.translated(2, 2), colour(kShadowColour));
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(colour(static_cast<std::int32_t>(kSystemColourFlag | kInfoBackgroundColour)));
  // Shrinking by one pixel keeps the 1-pixel pen inside rect.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  if (label.Selected()) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The selection mark is a dotted frame inset two pixels inside the border.
    painter.drawRect(rect.adjusted(2, 2, -3, -3));
  }
  painter.setFont(font_);
  painter.setPen(Qt::black);
  painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(label.Text()));
}

void TSchemePainter::paintImage(QPainter& painter, const TvxImage& image) const {
  QSvgRenderer* renderer = pictogramRenderer(image.PictogramIndex());
  const SchemeRect r = image.Rect();
  // An unknown pictogram index or an empty rectangle draws nothing.
  if (renderer == nullptr || r.width() <= 0 || r.height() <= 0) return;
  const SchemeTransform t = image.PictureTransform(r.width(), r.height());
  painter.translate(r.left, r.top);
  // Combining t onto the translation lets the SVG render into a local box of 0..width by 0..height
  // that is then placed at the rectangle's top-left.
  painter.setTransform(QTransform(t.m11, t.m12, t.m21, t.m22, t.dx, t.dy), true);
  renderer->render(&painter, QRectF(0, 0, r.width(), r.height()));
}

void TSchemePainter::paintDragOutline(QPainter& painter, const TvxSchemeObject& object) const {
  painter.save();
  if (const auto* arrow = dynamic_cast<const TvxArrow*>(&object)) {
    // While dragging, an arrow keeps its own shape in white, and any other object shows only its
    // bounding rectangle.
    paintArrowLine(painter, *arrow, Qt::white, 0, 0);
  } else {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rectOf(object.GetBounds()).adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

void TSchemePainter::paintHitMask(QPainter& painter, const TvxSchemeObject& object, QColor colour) const {
  if (!object.Visible()) return;
  painter.save();
  if (const auto* arrow = dynamic_cast<const TvxArrow*>(&object)) {
    paintArrowLine(painter, *arrow, colour, 0, 0);
    if (arrow->Selected()) paintArrowHandles(painter, *arrow, &colour);
  } else {
    // Labels and pictograms fill their whole bounds, so a click anywhere inside the rectangle hits
    // them, whereas an arrow is hit only on its stroked line, heads and handles.
    painter.fillRect(rectOf(object.GetBounds()), colour);
  }
  painter.restore();
}

}  // namespace lir::gui
