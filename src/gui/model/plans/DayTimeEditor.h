#pragma once
// The in-place editor of a day-plan item's start: a check box for absolute time
// and a time picker showing hours and minutes for an absolute time and only
// the minutes for a relative one. Any time of the day may be typed; the one
// taken is limited to the range between the item's neighbours.

#include <QMetaType>
#include <QWidget>

#include "core/common/DayTime.h"

class QCheckBox;
class QTimeEdit;

namespace lir::gui {

// What the editor starts from and gives back.
struct TDayTimeValue {
  int minutes = 0;
  bool absolute = true;
  int minimum = 0;
  int maximum = kLastMinuteOfDay;
  // The check box is offered: relative time is allowed, or the item already
  // runs on it and may be switched back.
  bool absoluteShown = true;
};

class TDayTimeEditor : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kAbsoluteHint = "Снимите галочку, чтобы выполнять каждый час.";

  explicit TDayTimeEditor(QWidget* parent = nullptr);

  void setValue(const TDayTimeValue& value);
  // What the picker shows, as typed.
  TDayTimeValue value() const;
  // What is kept: the typed time set to the nearest bound between the
  // neighbours when beyond it, and the status bar told so.
  TDayTimeValue takeValue();

  QCheckBox& absoluteBox() const { return *absolute_; }
  QTimeEdit& timeEdit() const { return *time_; }

 signals:
  // Enter, or the focus left the editor: the value is to be kept.
  void committed();
  // Esc: the item keeps what it had.
  void cancelled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showFormat();
  void finish(bool keep);

  QCheckBox* absolute_;
  QTimeEdit* time_;
  TDayTimeValue start_;
  bool finished_ = false;
};

}  // namespace lir::gui

Q_DECLARE_METATYPE(lir::gui::TDayTimeValue)
