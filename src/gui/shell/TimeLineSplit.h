#pragma once
// The share of the main window the timing diagram gets under the pages. The
// height the user drags the splitter to is what is wanted; the box shows it
// as far as the window allows (at most the window's height less a third) and
// is set again from it on every resize, so a height chosen in a maximised
// window comes back when the window is maximised again. The pages may shrink
// far enough for the box to reach its limit.

#include <QObject>

class QSplitter;
class QWidget;

namespace lir::gui {

class TTimeLineSplit : public QObject {
  Q_OBJECT

 public:
  // The least height the pages keep above the box.
  static constexpr int kMinPagesHeight = 120;

  // splitter holds pages first and box second; window is the form whose
  // height sets the limit.
  TTimeLineSplit(QSplitter& splitter, QWidget& pages, QWidget& box, QWidget& window, int wantedHeight);

  int wantedHeight() const { return wanted_; }
  // The height for the settings file: the wanted height within the limit of
  // the window as it is now.
  int storedHeight() const;

  // After the window changed its size, or the box was shown again.
  void apply();

 private:
  void userMoved();

  QSplitter* splitter_;
  QWidget* box_;
  QWidget* window_;
  int wanted_;
};

}  // namespace lir::gui
