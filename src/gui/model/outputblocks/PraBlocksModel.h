#pragma once
// The output blocks as a table: one row per block, one column per channel, each
// cell naming the controller output wired to the channel. The edit role of a
// cell is its position in the output menu (0 "[нет]", then the outputs of the
// project's controllers in order), so a combo box can edit it.

#include <QAbstractTableModel>

#include <vector>

namespace lir {
class TControllerOutput;
class TProject;
}  // namespace lir

namespace lir::gui {

class TPRABlocksModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static inline const QString kNoOutput = QStringLiteral("[нет]");

  explicit TPRABlocksModel(TProject& project, QObject* parent = nullptr);

  // The project's blocks, channels or controllers changed: shown anew.
  void reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Takes a menu position (edit role); false for one outside the menu.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The entries of the output menu after "[нет]": the outputs of the project's
  // controllers as they are now, so a deleted controller's outputs are never
  // offered nor wired.
  std::vector<TControllerOutput*> outputs() const;
  QStringList menuTexts() const;
  // The entry of the output, 0 for none (or an output no longer in the menu).
  int menuPosition(const TControllerOutput* output) const;
  // The brightness entry of the menu: the channel's mark flips between 0 and 1.
  // An empty channel has no lamps to dim: false.
  bool toggleBrightness(const QModelIndex& index);

 private:
  // setData without the barrier.
  bool writeCell(const QModelIndex& index, const QVariant& value, int role);
  // The cell of a block and channel that exist; false for an index left over
  // from before the blocks changed.
  bool holdsChannel(const QModelIndex& index) const;

  TProject* project_;
};

}  // namespace lir::gui
