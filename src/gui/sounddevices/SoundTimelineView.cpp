/*
 * Draws a program's timeline rows as coloured bars over a seconds axis. showProgram copies the
 * rows and the length at the moment it is called, so later edits appear only after another call.
 * xOf maps milliseconds into the width between the margins, and fittedLabel trims sound names to
 * fit their bars.
 */
#include "gui/sounddevices/SoundTimelineView.h"

#include <QPainter>

namespace lir::gui {

namespace {

QColor colourOf(TTimelinePart part) {
  switch (part) {
    case TTimelinePart::Silence: return QColor(220, 60, 60);
    case TTimelinePart::Sound: return QColor(70, 170, 70);
    case TTimelinePart::Overflow: return QColor(235, 210, 60);
    case TTimelinePart::Idle: return QColor(170, 170, 170);
  }
  // Reached only for a value outside the four parts.
  return Qt::gray;
}

}  // namespace

QString timelineAxisText(int seconds) {
  // Minutes are unpadded and seconds take two digits: 75 gives "1:15" and 5 gives "0:05".
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString fittedLabel(const QFontMetrics& metrics, const QString& label, int width) {
  // Eight pixels are kept free, since the text is drawn 4 pixels into its bar.
  const int room = width - 8;
  if (room <= 0) return {};
  if (metrics.horizontalAdvance(label) <= room) return label;
  // The longest beginning that fits: a short sound repeats many times, each
  // repetition with its label, so the search halves rather than steps.
  qsizetype fits = 0;
  qsizetype tooLong = label.size();
  // fits always names a beginning that fits, and tooLong names one that does not, starting from
  // the whole label checked above. For 10 characters of which 6 fit, the middles 5, 7 and 6 leave
  // fits at 6.
  while (tooLong - fits > 1) {
    const qsizetype middle = (fits + tooLong) / 2;
    (metrics.horizontalAdvance(label.left(middle)) <= room ? fits : tooLong) = middle;
  }
  return label.left(fits);
}

TSoundTimelineView::TSoundTimelineView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("chTimeLine"));
  setMinimumHeight(kAxisHeight + 2 * kMargin + kRowHeight);
}

void TSoundTimelineView::showProgram(const TVN5Prog* prog) {
  rows_ = prog != nullptr ? ProgramTimeline(*prog) : std::vector<TTimelineRow>{};
  lengthMs_ = prog != nullptr ? TimelineLengthMs(*prog) : 0;
  updateGeometry();
  update();
}

QSize TSoundTimelineView::sizeHint() const {
  // At least one row high, so an empty view keeps its room.
  return {400, kAxisHeight + 2 * kMargin + std::max<int>(1, int(rows_.size())) * kRowHeight};
}

int TSoundTimelineView::xOf(std::int64_t ms) const {
  const int width = std::max(1, this->width() - 2 * kMargin);
  // Multiplied in 64 bits before the division: with 400 drawable pixels and a 10 000 ms program,
  // 2500 ms lands at 20 + 100 = 120.
  return kMargin + int(lengthMs_ > 0 ? ms * width / lengthMs_ : 0);
}

void TSoundTimelineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  // A null program, or one of zero length, leaves only the background.
  if (!hasProgram()) return;
  const QFontMetrics metrics = painter.fontMetrics();
  int top = kMargin;
  for (const TTimelineRow& row : rows_) {
    for (const TTimelineSegment& segment : row) {
      const QRect bar(QPoint(xOf(segment.FromMs), top + 2), QPoint(xOf(segment.ToMs) - 1, top + kRowHeight - 3));
      painter.fillRect(bar, colourOf(segment.Part));
      if (segment.Part == TTimelinePart::Sound && !segment.Label.empty()) {
        const QString label = fittedLabel(metrics, QString::fromStdString(segment.Label), bar.width());
        painter.setPen(Qt::black);
        painter.drawText(bar.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
      }
    }
    top += kRowHeight;
  }
  // The axis: a mark every second, a time every five.
  painter.setPen(palette().text().color());
  painter.drawLine(xOf(0), top + 2, xOf(lengthMs_), top + 2);
  const int seconds = int(lengthMs_ / 1000);
  // Beyond 30 seconds the times step by ten, so a 45 s program labels 0:00, 0:10 … 0:40, while the
  // marks stay one per second.
  const int every = seconds > 30 ? 10 : 5;
  for (int s = 0; s <= seconds; ++s) {
    const int x = xOf(s * 1000LL);
    painter.drawLine(x, top + 2, x, top + (s % every == 0 ? 7 : 4));
    if (s % every == 0) {
      const QString text = timelineAxisText(s);
      painter.drawText(QRect(x - 30, top + 6, 60, kAxisHeight - 4), Qt::AlignHCenter | Qt::AlignTop, text);
    }
  }
}

}  // namespace lir::gui
