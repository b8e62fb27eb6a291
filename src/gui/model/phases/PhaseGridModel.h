#pragma once
// The table behind the phase grids (dgPhases, dgCall1, dgCall2, and
// dgSpecPhases in its special layout). Column 0 holds the row labels; every
// further column is a step of the phase list (its main step, then its
// transition steps one by one or folded into one "пр." column) or, in the
// special layout, one special phase. Rows: the phase label, its Tmin (the
// step length for transitions), for special phases the phase that follows,
// then one row per direction with the direction's state in the step.

#include <QAbstractTableModel>

namespace lir {
class TPhase;
class TPhaseList;
class TProject;
class TTrend;
}  // namespace lir

namespace lir::gui {

enum class TPhaseGridLayout {
  Steps,    // main and transition steps of a work or call list
  Special,  // one column per special phase, with the row "Перейти в"
};

class TPhaseGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kPhaseRow = 0;
  static constexpr int kMinDurationRow = 1;
  static constexpr int kNextPhaseRow = 2;  // special layout only

  TPhaseGridModel(TProject& project, TPhaseList& list, TPhaseGridLayout layout, QObject* parent = nullptr);

  TProject& project() const { return *project_; }
  TPhaseList& list() const { return *list_; }
  TPhaseGridLayout layout() const { return layout_; }

  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // Marks of skipped steps are shown only to experts.
  void setExpert(bool expert);
  // The phase whose columns are shaded; null for none.
  void setSelectedPhase(const TPhase* phase);

  // The project changed: rebuild the columns.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Row 1 of a main step: the phase's Tmin.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // What a cell stands for.
  struct TCell {
    TPhase* phase = nullptr;  // null for column 0 and outside the table
    int stepInPhase = 0;      // 0 the main step, 1.. transition steps
    TTrend* trend = nullptr;  // set on direction rows
  };
  TCell cellAt(const QModelIndex& index) const;
  // The column of the phase's main step, or -1.
  int columnOf(const TPhase& phase) const;
  int firstTrendRow() const { return layout_ == TPhaseGridLayout::Special ? 3 : 2; }

  // Boundary phases of a call list are copies of work phases: they are
  // shown, never edited or selected.
  bool phaseEditable(const TPhase& phase) const;
  // Whether a click on the direction in the phase may change its state: on a
  // call list only directions outside call groups or of the list's own group.
  bool trendEditable(const TTrend& trend) const;
  // Tmin's allowed range for the phase.
  int minDurationMinimum() const;
  int minDurationMaximum(const TPhase& phase) const;

 signals:
  // An accepted change of the project through setData.
  void edited();

 private:
  // setData without the barrier.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  TCell stepCell(int column) const;
  QVariant labelData(int row, int role) const;

  TProject* project_;
  TPhaseList* list_;
  TPhaseGridLayout layout_;
  bool expanded_ = false;
  bool expert_ = false;
  const TPhase* selected_ = nullptr;
};

// A small square in the colours of a phase-grid display code (TDisplayCode).
QIcon displayCodeIcon(int code);

}  // namespace lir::gui
