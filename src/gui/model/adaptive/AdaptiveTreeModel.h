#pragma once
// The detector tree of the adaptive-control page: the detectors of one
// algorithm, under one row per phase number (ascending: without phase, ТВП1,
// the phases, ТВП2). Columns "Фаза", "Датчик", "Вес. коэфф.", "Комментарий"
// and the hidden "Т экипаж". A detector's number, weight and comment are
// edited in place; dropping a detector on another binds it to that one's phase.

#include <QAbstractItemModel>

#include <vector>

namespace lir {
class TAdaptiveSettings;
class TDetector;
class TProject;
}  // namespace lir

namespace lir::gui {

class TAdaptiveTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum TColumn { kPhaseColumn = 0, kNumberColumn, kWeightColumn, kCommentColumn, kCrewTimeColumn, kColumnCount };
  // The step of a number cell's spin box (int).
  static constexpr int kStepRole = Qt::UserRole + 10;
  static constexpr const char* kDetectorMimeType = "application/x-lir-detector";

  explicit TAdaptiveTreeModel(TProject& project, QObject* parent = nullptr);

  TAdaptiveSettings& settings() const;
  int algorithm() const { return algorithm_; }
  // Shows the detectors of another algorithm.
  void setAlgorithm(int algorithm);
  // Detectors were added, deleted or moved between rows: build the tree anew.
  void reload();
  // Only values changed: every row is shown again.
  void refreshValues();

  // The phase number of a phase row, or of a detector row's phase row; -2 for
  // an invalid index.
  static constexpr int kNoRow = -2;
  int rowNumberOf(const QModelIndex& index) const;
  // Null for a phase row, an invalid index and a detector gone since.
  TDetector* detectorOf(const QModelIndex& index) const;
  QModelIndex rowIndex(int phaseNumber, int column = kPhaseColumn) const;
  QModelIndex detectorIndex(const TDetector* detector, int column = kPhaseColumn) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  // An accepted change of the project through setData.
  void edited();
  // A dropped detector changed its phase, so it belongs under another row.
  // Sent after the drop has finished; the receiver reloads the tree.
  void detectorRebound(const TDetector* detector);

 private:
  // setData without the barrier.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  struct TRow {
    int Number;
    std::vector<TDetector*> Detectors;
  };
  QVariant rowData(const TRow& row, int column, int role) const;
  QVariant detectorData(const TDetector& detector, int column, int role) const;
  // The detector a drag carries, when it is still one of the settings.
  TDetector* draggedDetector(const QMimeData* data) const;

  TProject* project_;
  int algorithm_ = 0;
  // Rebuilt by reload; a detector is checked against the settings before use.
  std::vector<TRow> rows_;
};

}  // namespace lir::gui
