#pragma once
// The page of "smart" traffic lights: which directions serve them and at
// which addresses (dgSmartSO). A click or Space on a cell toggles its flag.

#include <QTableView>

#include "gui/common/EditorPage.h"
#include "gui/model/groups/SmartSignalsModel.h"

namespace lir::gui {

class TSmartSignalsGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TSmartSignalsGrid(TProject& project, QWidget* parent = nullptr);
  TSmartSignalsModel& gridModel() const { return *model_; }
  void reload();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TSmartSignalsModel* model_;
};

class TSmartSignalsPage : public TEditorPage {
  Q_OBJECT

 public:
  explicit TSmartSignalsPage(TPageHost& host, QWidget* parent = nullptr);

  TSmartSignalsGrid& grid() const { return *grid_; }
  void refresh() override;
  QWidget* tableWidget() const override { return grid_; }

 private:
  TSmartSignalsGrid* grid_;
};

}  // namespace lir::gui
