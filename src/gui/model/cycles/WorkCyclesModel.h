#pragma once
// The table behind the cycle grid (dgCycles) of a project without the
// extended year plan. Column 0 holds the row labels; every further column is
// a step of the work phases: a phase's main part, then its whole transition
// in one "пр." column. Rows: a caption, the step number, the step's start
// time, the phase labels, the phases' Tmin, then one row per work cycle with
// the phases' durations in that cycle.

#include <QAbstractTableModel>

#include <vector>

namespace lir {
class TPhase;
class TProgram;
class TProject;
}  // namespace lir

namespace lir::gui {

class TWorkCyclesModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kCaptionRow = 0;
  static constexpr int kStepRow = 1;
  static constexpr int kTimeRow = 2;
  static constexpr int kPhaseRow = 3;
  static constexpr int kMinDurationRow = 4;
  static constexpr int kFirstCycleRow = 5;
  // The project file keeps a phase's duration in a cycle in one byte.
  static constexpr int kMaxDuration = 255;
  // The project file keeps 40 characters of a cycle name.
  static constexpr int kMaxNameLength = 40;

  explicit TWorkCyclesModel(TProject& project, QObject* parent = nullptr);

  TProject& project() const { return *project_; }

  // The phases or cycles changed in number: rebuild the table.
  void reload();
  // Only values changed: every cell is shown again, the shape stays.
  void refreshValues();

  // The cycle whose durations the start times add up; -1: the phases' Tmin.
  int timedCycle() const { return timedCycle_; }
  void setTimedCycle(int cycle);

  // The cycle of a row, -1 for the rows above the cycles.
  int cycleOfRow(int row) const;
  int rowOfCycle(int cycle) const { return kFirstCycleRow + cycle; }

  // What a step column stands for; phase null for column 0 and outside.
  struct TStep {
    TPhase* phase = nullptr;
    bool transition = false;
  };
  TStep stepAt(int column) const;
  int stepCount() const { return static_cast<int>(steps_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A cycle's name, a phase's Tmin, a phase's duration in a cycle.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // An accepted change of the project through setData.
  void edited();

 private:
  // setData without the barrier.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  QVariant labelData(int row, int role) const;
  QVariant stepData(int row, int column, int role) const;
  // Seconds of the step in the cycle (-1: with the phases' Tmin).
  int stepDuration(const TStep& step, int cycle) const;
  int startTime(int column, int cycle) const;
  TProgram* cycleAt(int cycle) const;

  TProject* project_;
  std::vector<TStep> steps_;
  int timedCycle_ = -1;
};

}  // namespace lir::gui
