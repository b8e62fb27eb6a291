#pragma once
// The in-place editor of a year-plan item's date, "dd.MM". A date picker
// checks each typed section against the date it is on: "31" typed for the day
// of 01.06 became 30 before the month 12 was typed, and the date landed as
// 30.12. Here the four digits are typed freely and read only when the date is
// taken; Up and Down step a day as a picker's arrows do.

#include <QDate>
#include <QLineEdit>

#include <optional>

namespace lir::gui {

class TDayMonthEdit : public QLineEdit {
  Q_OBJECT

 public:
  // The dates lie in a leap year, so 29.02 exists.
  static constexpr int kYear = 2000;

  explicit TDayMonthEdit(QWidget* parent = nullptr);

  void setDate(const QDate& date);

  // What the text holds, read when the date is taken.
  struct TTyped {
    QDate date;            // invalid when the text holds no day of the year
    bool dayCut = false;   // the day was beyond its month and became its last
  };
  TTyped typed() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lir::gui
