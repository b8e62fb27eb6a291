#pragma once
// The item model behind the plan trees: plan rows with their items as children
// (day and week plans), or the items of one plan as a flat list (the year
// plan). Column 0 holds a plan's number or an item's start, column 1 a plan's
// name or what the item links to. The derived models say what a cell shows and
// how it is edited; the model writes accepted edits to the project and
// announces them with edited().

#include <QAbstractItemModel>

namespace lir {
class TLinkedObject;
class TProject;
}  // namespace lir

namespace lir::gui {

// Where a row of a plan tree is: a plan (item -1) or an item of a plan.
struct TPlanPos {
  int plan = -1;
  int item = -1;

  bool valid() const { return plan >= 0; }
  bool isItem() const { return plan >= 0 && item >= 0; }
  bool operator==(const TPlanPos&) const = default;
};

// How a cell is edited.
enum class TPlanCell {
  Plain,    // not at all
  Name,     // an edit box for the plan's name
  DayTime,  // the time picker of a day-plan item
  Date,     // the date picker of a year-plan item
  Menu,     // a menu dropped below the cell
};

class TPlanTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  static constexpr int kStartColumn = 0;
  static constexpr int kLinkColumn = 1;
  static constexpr int kColumnCount = 2;
  // The bounds of a cell's picker (QDate or minutes of the day).
  static constexpr int kMinimumRole = Qt::UserRole + 1;
  static constexpr int kMaximumRole = Qt::UserRole + 2;

  TProject& project() const { return *project_; }
  bool flat() const { return flat_; }

  TPlanPos posOf(const QModelIndex& index) const;
  QModelIndex indexOf(TPlanPos pos, int column = kStartColumn) const;
  virtual TPlanCell cellKind(TPlanPos pos, int column) const = 0;
  // The plan of a row (the year plan for a flat list).
  virtual TLinkedObject* planObject(int plan) const = 0;
  TPlanCell cellKind(const QModelIndex& index) const { return cellKind(posOf(index), index.column()); }

  // The project changed elsewhere: every row anew.
  void reload();
  // The texts of one row changed.
  void rowChanged(TPlanPos pos);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // An edit made in a cell was accepted into the project.
  void edited();

 protected:
  // flat: the items of plan 0 are the top-level rows.
  TPlanTreeModel(TProject& project, bool flat, QObject* parent);

  virtual int planCount() const = 0;
  virtual int itemCount(int plan) const = 0;
  virtual QString cellText(TPlanPos pos, int column) const = 0;
  // The value and bounds a picker starts from (EditRole, kMinimumRole,
  // kMaximumRole).
  virtual QVariant pickerData(TPlanPos, int, int) const { return {}; }
  // Writes a picker's value; false when the project refused it.
  virtual bool writePicker(TPlanPos, int, const QVariant&) { return false; }

 private:
  // setData without the barrier.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  TProject* project_;
  bool flat_;
};

}  // namespace lir::gui
