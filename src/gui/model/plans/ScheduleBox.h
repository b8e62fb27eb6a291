#pragma once
// "Что работает в…": a folding box under a plan page's tree. A moment picked
// with a date-and-time editor gives what the controller runs then (year-plan
// item, week plan, day plan and item, cycle, with the reasons where a rule
// decided) and a strip of that day's cycle changes. It reads the project
// again whenever the moment or the project changes.

#include <QWidget>

class QDateTime;
class QDateTimeEdit;
class QLabel;
class QToolButton;

namespace lir::gui {

class TCycleStrip;
class TPageHost;

class TScheduleBox : public QWidget {
  Q_OBJECT

 public:
  explicit TScheduleBox(TPageHost& host, QWidget* parent = nullptr);

  bool isOpen() const;
  void setOpen(bool open);
  void setMoment(const QDateTime& moment);

  // Reads the project again; nothing while the box is folded.
  void refresh();

  QDateTimeEdit& momentEdit() const { return *moment_; }
  // One fact per line, "Цикл: Утро (#2)".
  QString readingText() const;
  const TCycleStrip& strip() const { return *strip_; }

 private:
  TPageHost* host_;
  QToolButton* toggle_;
  QWidget* body_;
  QDateTimeEdit* moment_;
  QLabel* reading_;
  TCycleStrip* strip_;
};

}  // namespace lir::gui
