#pragma once
// The table behind the signal-group grid (dgTrends). Row 0 holds the captions,
// row 1 the lamp and state labels, then one row per direction. Columns: the
// direction's label, its kind, the seven output slots, red and green lamp
// monitoring, the transition times of states 2, 3, 4, 7 and 8 and, while
// universal transition intervals are on, the same five universal times.

#include <QAbstractTableModel>

#include "core/model/groups/Trend.h"

namespace lir {
class TProject;
}  // namespace lir

namespace lir::gui {

class TSignalGroupsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kCaptionRow = 0;
  static constexpr int kLabelRow = 1;
  static constexpr int kFirstTrendRow = 2;

  static constexpr int kNameColumn = 0;
  static constexpr int kKindColumn = 1;
  static constexpr int kFirstSlotColumn = 2;  // slots к ж з л в п н
  static constexpr int kRedControlColumn = 9;
  static constexpr int kGreenControlColumn = 10;
  static constexpr int kFirstTimeColumn = 11;
  static constexpr int kFirstUnivTimeColumn = 16;
  static constexpr int kColumnCount = 16;
  static constexpr int kUnivColumnCount = 21;
  // The states whose times the duration columns hold, in column order.
  static constexpr int kTimeStates[] = {2, 3, 4, 7, 8};
  static constexpr int kTimeColumnCount = 5;

  explicit TSignalGroupsModel(TProject& project, QObject* parent = nullptr);

  TProject& project() const { return *project_; }

  // The project changed: rows and columns are taken anew.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A duration cell takes its new time (0..255) through the trend's setter.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The grid row of a table row, and back; -1 / the first trend row - 1
  // outside the directions.
  static int gridRow(int tableRow) { return tableRow - kFirstTrendRow; }
  static int tableRow(int gridRow) { return gridRow + kFirstTrendRow; }
  TTrend* trendAt(const QModelIndex& index) const;

  // What a column holds: the output slot, the state of a duration (with
  // whether it is universal), or nothing (-1).
  static int slotOf(int column);
  static int timeStateOf(int column);
  static bool isUnivTimeColumn(int column) { return column >= kFirstUnivTimeColumn; }

  // Whether the cell is a used output slot, a control the slot's output can
  // watch, or a time of a state the kind shows.
  bool isOutputCell(const QModelIndex& index) const;
  bool isControlCell(const QModelIndex& index) const;
  bool isTimeCell(const QModelIndex& index) const;

  // The project has a tram group: the tram lamp columns are shown.
  bool hasTram() const;

  // Toggles the cell's monitoring switch (for a tram direction the green one
  // of every direction of its group); false when the cell has none to toggle.
  bool toggleControl(const QModelIndex& index);
  // Puts back the times (or universal times) of the cell's direction as
  // they were before an edit that is cancelled.
  void restoreTimes(const QModelIndex& index, const TTrend::TTimes& times);
  // Tells the view that the cells of a direction changed.
  void directionChanged(int tableRow);

 signals:
  // An accepted change of the project through this model.
  void edited();

 private:
  // setData without the barrier.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  QVariant captionData(int column, int role) const;
  QVariant labelData(int column, int role) const;
  QVariant trendData(const TTrend& trend, int column, int role) const;

  TProject* project_;
  int rows_ = 0;
  int columns_ = kColumnCount;
};

}  // namespace lir::gui
