#pragma once
// The street-light page: the street-light groups (vtLedLight) and the four
// switches of the selected one, stored as soon as a box is clicked.

#include <array>

#include "core/model/groups/StreetLights.h"
#include "gui/common/EditorPage.h"

class QCheckBox;
class QStandardItemModel;
class QTreeView;

namespace lir::gui {

class TStreetLightsPage : public TEditorPage {
  Q_OBJECT

 public:
  explicit TStreetLightsPage(TPageHost& host, QWidget* parent = nullptr);

  QTreeView& list() const { return *list_; }
  QCheckBox& flagBox(int flag) const { return *boxes_[static_cast<std::size_t>(flag)]; }
  // The selected row of the street-light list; -1 for none.
  int selectedRow() const;
  void selectRow(int row);

  void refresh() override;
  QWidget* tableWidget() const override;

 private:
  void showFlags();
  void flagClicked(int flag, bool on);

  QStandardItemModel* model_;
  QTreeView* list_;
  std::array<QCheckBox*, kStreetLightFlagCount> boxes_{};
};

}  // namespace lir::gui
