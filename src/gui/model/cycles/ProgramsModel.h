#pragma once
// The tree behind the program page of the extended year plan: one row per
// work cycle (a program; the reserve cycle is number 0) with its steps below
// it. Columns "№", "Цикл/Фаза", "Tmin (с)", "Смещ./Длит. (с)": a program
// row shows its name with its length, its length with the phases' Tmin and
// its offset; a step row its position, its phase, the phase's Tmin and the
// step's duration. The offset, the duration and the Tmin are edited in place.

#include <QAbstractItemModel>

namespace lir {
class TPhase;
class TProgram;
class TProgramPhase;
class TProject;
}  // namespace lir

namespace lir::gui {

class TProgramsModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum TColumn { kNumberColumn = 0, kNameColumn, kMinDurationColumn, kValueColumn, kColumnCount };
  // The project file keeps the offset as a signed 16-bit number.
  static constexpr int kMaxOffset = 32767;

  explicit TProgramsModel(TProject& project, QObject* parent = nullptr);

  TProject& project() const { return *project_; }

  // Programs or steps were added or removed: rebuild the tree.
  void reload();
  // Only values changed: every row is shown again.
  void refreshValues();

  // The cycle index of a program row, or of the program of a step row; -1
  // for an invalid index.
  int cycleOf(const QModelIndex& index) const;
  // The position of a step row in its program, -1 for a program row.
  int stepOf(const QModelIndex& index) const;
  QModelIndex programIndex(int cycle, int column = kNumberColumn) const;
  QModelIndex stepIndex(int cycle, int step, int column = kNumberColumn) const;

  // "Ф3", "Ф5 (спецфаза)", "Ф7 (ТВП1)": a phase as the tree and the add
  // menu name it.
  static QString phaseCaption(const TPhase& phase);
  // The largest Tmin of a phase that leaves every step running it at least
  // that long.
  int minDurationMaximum(const TPhase& phase) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A program's offset, a step's duration, a step's phase's Tmin.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // An accepted change of the project through setData.
  void edited();

 private:
  // setData without the barrier.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  TProgram* programAt(int cycle) const;
  QVariant programData(const TProgram& program, int cycle, int column, int role) const;
  QVariant stepData(const TProgramPhase& step, int position, int column, int role) const;

  TProject* project_;
};

}  // namespace lir::gui
