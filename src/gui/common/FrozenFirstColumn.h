#pragma once
// The label column of a wide grid that stays put while the other columns
// scroll sideways, as in a spreadsheet. It is a second view of the same model
// and selection laid over the left edge of the grid, showing column 0 only,
// sized and scrolled with it. Clicks and the context menu on it are answered
// by the grid itself, through the signals below.

#include <QTableView>

namespace lir::gui {

class TFrozenFirstColumn : public QTableView {
  Q_OBJECT

 public:
  explicit TFrozenFirstColumn(QTableView& grid);

  // The grid's columns or rows changed: show column 0 only, at its widths.
  void sync();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QTableView* grid_;
  QWidget* viewport_;
};

}  // namespace lir::gui
