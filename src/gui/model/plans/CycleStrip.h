#pragma once
// A day as a bar from 00:00 to 24:00, cut where the running cycle changes,
// each piece in its cycle's colour with the cycle's name when it fits.

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace lir::gui {

struct TStripPiece {
  int minute = 0;  // where it starts; it lasts until the next piece or 24:00
  QString label;
  QColor color;
};

class TCycleStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TCycleStrip(QWidget* parent = nullptr);

  // pieces: in time order, the first at 00:00.
  void setPieces(std::vector<TStripPiece> pieces);
  const std::vector<TStripPiece>& pieces() const { return pieces_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The x of a minute of the day on the bar.
  int xOf(int minute, const QRect& bar) const;

  std::vector<TStripPiece> pieces_;
};

}  // namespace lir::gui
