#include "gui/documents/TimingDiagramPainter.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace lir::gui {

namespace {

using lir::TBarStyle;
using lir::TDiagramBox;

QColor ToColor(lir::TRgb rgb) { return QColor(rgb.R, rgb.G, rgb.B); }

QRect TextRect(const TDiagramBox& box) { return QRect(box.Left, box.Top, box.Width, box.Height); }

// The texts come in two sizes: the painter's font is replaced only when the
// size changes, not for every text.
void DrawText(QPainter& painter, QFont& font, const lir::TDiagramText& text) {
  if (font.pointSize() != text.PointSize) {
    font.setPointSize(text.PointSize);
    painter.setFont(font);
  }
  painter.drawText(TextRect(text.Box), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::fromStdString(text.Text));
}

// Every line of the diagram runs along an axis and is filled as a rectangle
// one pixel wide: the raster engine copies such a fill straight into the
// picture, while a pen goes span by span, which made painting the largest
// diagrams take tens of milliseconds. The pixels are those of a cosmetic pen.
void DrawLine(QPainter& painter, int x1, int y1, int x2, int y2) {
  if (x1 != x2 && y1 != y2) {
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(x1, y1, x2, y2);
    return;
  }
  painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
                   Qt::black);
}

// The outline covers Left..Left+Width and Top..Top+Height.
void OutlineBox(QPainter& painter, const TDiagramBox& box) {
  const int right = box.Left + box.Width;
  const int bottom = box.Top + box.Height;
  DrawLine(painter, box.Left, box.Top, right, box.Top);
  DrawLine(painter, box.Left, bottom, right, bottom);
  DrawLine(painter, box.Left, box.Top, box.Left, bottom);
  DrawLine(painter, right, box.Top, right, bottom);
}

// What lies within the outline.
QRect Inside(const TDiagramBox& box) { return QRect(box.Left + 1, box.Top + 1, box.Width - 1, box.Height - 1); }

void FilledBar(QPainter& painter, const TDiagramBox& box, const QColor& fill) {
  painter.fillRect(Inside(box), fill);
  OutlineBox(painter, box);
}

// White inside, then the hatch lines over it.
void HatchedBar(QPainter& painter, const TDiagramBox& box, const QColor& lines) {
  painter.fillRect(Inside(box), Qt::white);
  painter.fillRect(Inside(box), QBrush(lines, Qt::DiagCrossPattern));
  OutlineBox(painter, box);
}

// Yellow with the red triangle over it; the outline last, over the triangle's edges.
void RedYellowBar(QPainter& painter, const lir::TDiagramBar& bar) {
  painter.fillRect(Inside(bar.Box), ToColor(lir::kDiagramYellow));
  QPolygon triangle;
  for (const lir::TDiagramPoint& p : bar.Triangle) triangle << QPoint(p.X, p.Y);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToColor(lir::kDiagramRed));
  painter.drawPolygon(triangle);
  OutlineBox(painter, bar.Box);
}

void DrawBar(QPainter& painter, const lir::TDiagramBar& bar) {
  const TDiagramBox& box = bar.Box;
  switch (bar.Style) {
    case TBarStyle::Green:
      FilledBar(painter, box, ToColor(lir::kDiagramGreen));
      break;
    case TBarStyle::GreenBlinking:
      HatchedBar(painter, box, ToColor(lir::kDiagramGreen));
      break;
    case TBarStyle::Yellow:
      FilledBar(painter, box, ToColor(lir::kDiagramYellow));
      break;
    case TBarStyle::Red:
      FilledBar(painter, box, ToColor(lir::kDiagramRed));
      break;
    case TBarStyle::YellowFlashing:
      HatchedBar(painter, box, ToColor(lir::kDiagramYellow));
      break;
    case TBarStyle::RedYellow:
      RedYellowBar(painter, bar);
      break;
  }
}

}  // namespace

QImage PaintTimingDiagram(const lir::TTimingDiagram& diagram) {
  if (diagram.Empty()) return {};
  QImage image(diagram.Width, diagram.Height, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  OutlineBox(painter, diagram.Frame);
  for (const lir::TDiagramLine& line : diagram.Lines) DrawLine(painter, line.X1, line.Y1, line.X2, line.Y2);
  QFont font(QString::fromLatin1(lir::TDiagramGeometry::kFontFamily));
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (const lir::TDiagramText& number : diagram.Numbers) DrawText(painter, font, number);
  for (const lir::TDiagramRow& row : diagram.Rows) {
    painter.setPen(Qt::black);
    DrawText(painter, font, row.Label);
    for (const lir::TDiagramBar& bar : row.Bars) DrawBar(painter, bar);
  }
  return image;
}

}  // namespace lir::gui
