#pragma once
// «Линия времени»: the course of one sound program over its phase, one row
// per item, drawn from the program's timeline segments: silence in red, the
// sound in green with its name, the cut-off part of its last repetition in
// yellow, an item without sound in grey.

#include <QWidget>
#include <vector>

#include "core/sounddevices/sounds/SoundTimeline.h"

namespace lir::gui {

class TSoundTimelineView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kAxisHeight = 20;
  // Room for the first and last times of the axis.
  static constexpr int kMargin = 20;

  explicit TSoundTimelineView(QWidget* parent = nullptr);

  // The program's rows are taken now; null shows nothing.
  void showProgram(const TVN5Prog* prog);
  bool hasProgram() const { return lengthMs_ > 0; }
  const std::vector<TTimelineRow>& rows() const { return rows_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The x of a moment, within the margins.
  int xOf(std::int64_t ms) const;

  std::vector<TTimelineRow> rows_;
  std::int64_t lengthMs_ = 0;
};

// "n:ss" of whole seconds, as the axis shows them.
QString timelineAxisText(int seconds);
// The label shortened from its end until it fits width pixels (less 8), or
// empty when not even one character does.
QString fittedLabel(const QFontMetrics& metrics, const QString& label, int width);

}  // namespace lir::gui
