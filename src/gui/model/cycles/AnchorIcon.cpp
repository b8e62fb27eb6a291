#include "gui/model/cycles/AnchorIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lir::gui {

namespace {

// Drawn rather than taken from a font, so that it looks the same wherever the
// program runs.
QPixmap drawAnchor(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 16.0, size / 16.0);
  QPen pen(QColor(40, 60, 120), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(8, 2.6), 1.6, 1.6);  // the ring
  painter.drawLine(QPointF(8, 4.2), QPointF(8, 14.2));  // the shank
  painter.drawLine(QPointF(5, 6.5), QPointF(11, 6.5));  // the stock
  QPainterPath arms;  // the arms, curving up to both flukes
  arms.moveTo(2.5, 9.5);
  arms.quadTo(3.5, 14.5, 8, 14.5);
  arms.quadTo(12.5, 14.5, 13.5, 9.5);
  painter.drawPath(arms);
  painter.drawLine(QPointF(2.5, 9.5), QPointF(1.5, 11));
  painter.drawLine(QPointF(13.5, 9.5), QPointF(14.5, 11));
  return pixmap;
}

}  // namespace

QIcon anchorIcon() {
  static const QIcon icon = [] {
    QIcon made;
    for (int size : {16, 32}) made.addPixmap(drawAnchor(size));
    return made;
  }();
  return icon;
}

}  // namespace lir::gui
