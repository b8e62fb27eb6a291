#include "gui/model/plans/CycleStrip.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace lir::gui {

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kHoursPerTick = 3;
constexpr int kBarHeight = 24;
constexpr int kTickLength = 4;

}  // namespace

TCycleStrip::TCycleStrip(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TCycleStrip::setPieces(std::vector<TStripPiece> pieces) {
  pieces_ = std::move(pieces);
  update();
}

QSize TCycleStrip::sizeHint() const { return {480, minimumSizeHint().height()}; }

QSize TCycleStrip::minimumSizeHint() const { return {240, kBarHeight + kTickLength + fontMetrics().height() + 4}; }

int TCycleStrip::xOf(int minute, const QRect& bar) const {
  return bar.left() + static_cast<int>(static_cast<qint64>(bar.width()) * minute / kMinutesPerDay);
}

void TCycleStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  // Room at both ends for the hour labels under the first and last tick.
  const int margin = metrics.horizontalAdvance(QStringLiteral("24")) / 2 + 1;
  const QRect bar(margin, 1, width() - 2 * margin, kBarHeight);

  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const int from = xOf(pieces_[i].minute, bar);
    const int to = xOf(i + 1 < pieces_.size() ? pieces_[i + 1].minute : kMinutesPerDay, bar);
    const QRect piece(from, bar.top(), std::max(to - from, 1), bar.height());
    painter.fillRect(piece, pieces_[i].color);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(piece.topLeft(), piece.bottomLeft());
    const QRect room = piece.adjusted(3, 0, -2, 0);
    const QString label = metrics.elidedText(pieces_[i].label, Qt::ElideRight, room.width());
    // An ellipsis alone says nothing; a narrow piece stays a plain colour.
    if (label.size() > 1 && room.width() > 0) {
      painter.setPen(Qt::black);
      painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, label);
    }
  }
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(bar.adjusted(0, 0, -1, -1));

  painter.setPen(palette().color(QPalette::WindowText));
  for (int hour = 0; hour <= 24; hour += kHoursPerTick) {
    const int x = xOf(hour * 60, bar);
    painter.drawLine(x, bar.bottom() + 1, x, bar.bottom() + kTickLength);
    const QString text = QString::number(hour);
    const int half = metrics.horizontalAdvance(text) / 2;
    painter.drawText(x - half, bar.bottom() + kTickLength + metrics.ascent() + 1, text);
  }
}

}  // namespace lir::gui
