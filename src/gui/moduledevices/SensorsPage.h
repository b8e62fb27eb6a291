#pragma once
// «Датчики» of a ХРЗ project: the directions the detectors watch, and the
// detector processing blocks (ЗИН) with their detectors, each detector
// watching one direction.

#include "gui/common/CellTree.h"
#include "gui/common/EditorPage.h"
#include "gui/moduledevices/ModuleHost.h"

class QLabel;
class QTabWidget;

namespace lir {
class TSensorsSettings;
}  // namespace lir

namespace lir::gui {

class TSensorsPage : public TEditorPage {
  Q_OBJECT

 public:
  static constexpr int kTrendNumberColumn = 0;
  static constexpr int kTrendNameColumn = 1;
  static constexpr int kIdColumn = 0;
  static constexpr int kNameColumn = 1;
  static constexpr int kDistanceColumn = 2;

  TSensorsPage(TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);

  TCellTree& trends() const { return *trends_; }
  TCellTree& blocks() const { return *blocks_; }
  QTabWidget& tabs() const { return *tabs_; }

  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override;
  QString deleteBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;
  QWidget* tableWidget() const override;

  // "Добавить ЗИН" and "Добавить датчик (детектор)".
  void addBlock();
  void addDetector();
  bool canAddDetector() const;

 private:
  TSensorsSettings& sensors() const;
  bool blocksShown() const;
  // The block of the current row of the blocks tree and the detector's index
  // (-1 on a block row); -1 when there is none.
  int currentBlock(int* detector = nullptr) const;
  void write(QTreeWidgetItem* item, int column, const QVariant& value, bool blocksTree);
  void chooseTrend(QTreeWidgetItem* item, const QPoint& position);
  void edited();

  TModuleHost* modules_;
  QLabel* note_;
  QTabWidget* tabs_;
  TCellTree* trends_;
  TCellTree* blocks_;
};

}  // namespace lir::gui
