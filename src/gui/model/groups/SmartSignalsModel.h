#pragma once
// The table behind the smart-signal grid (dgSmartSO): one row per direction of
// the signal-group grid; columns "*" (the direction takes part in "smart"
// traffic lights), its label, its kind and the addresses 1 to 7 it serves.
// Only vehicle and pedestrian directions take part.

#include <QAbstractTableModel>

namespace lir {
class TProject;
class TTrend;
}  // namespace lir

namespace lir::gui {

class TSmartSignalsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kSmartColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kKindColumn = 2;
  static constexpr int kFirstAddressColumn = 3;
  static constexpr int kColumnCount = 10;

  explicit TSmartSignalsModel(TProject& project, QObject* parent = nullptr);

  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  TTrend* trendAt(const QModelIndex& index) const;
  // The "*" and address cells of vehicle and pedestrian directions.
  bool isEditable(const QModelIndex& index) const;
  // "*" toggles taking part; an address toggles and taking part then follows
  // whether any address is set. False when the cell takes no click.
  bool toggle(const QModelIndex& index);

 signals:
  void edited();

 private:
  TProject* project_;
  int rows_ = 0;
};

}  // namespace lir::gui
