#pragma once
// The НАВ pages: the device page (general settings and the phones the
// messages go to) and the messages page, which also serves the ХРЗ's
// monitoring module (whose only recipient is the mark "Активен").

#include "core/moduledevices/nav/RememberedNumbers.h"
#include "gui/common/CellTree.h"
#include "gui/moduledevices/SettingsFormPage.h"

class QComboBox;

namespace lir {
class TNAVMessagesModel;
class TNAVMessage;
class TMessageParameter;
}  // namespace lir

namespace lir::gui {

class TNAVPage : public TSettingsFormPage {
  Q_OBJECT

 public:
  static constexpr int kNameColumn = 0;
  static constexpr int kNumberColumn = 1;

  TNAVPage(TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);

  TCellTree& phones() const { return *phones_; }
  void refresh() override;
  bool canAdd() const override;
  bool canDelete() const override { return phones_->currentItem() != nullptr; }
  QString addBlockedReason() const override;
  void addItem() override;
  void deleteItem() override;
  QWidget* tableWidget() const override { return phones_; }

  QComboBox& operatorBox() const { return *operator_; }
  QComboBox& smsCenterBox() const { return *smsCenter_; }

 private:
  TCellTree* phones_;
  QComboBox* operator_ = nullptr;
  QComboBox* smsCenter_ = nullptr;
  TRememberedNumbers remembered_;
};

class TNAVMessagesPage : public TEditorPage {
  Q_OBJECT

 public:
  // hrz: the ХРЗ's monitoring messages, else the НАВ device's.
  TNAVMessagesPage(bool hrz, TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);

  TCellTree& tree() const { return *tree_; }
  TNAVMessagesModel& model() const;
  void refresh() override;
  QWidget* tableWidget() const override { return tree_; }
  // A click on a message's recipient cell: the recipient is added or taken off.
  void toggle(QTreeWidgetItem* item, int column);

 private:
  // The message of a row (the row's own, or its parameter's), or null.
  TNAVMessage* messageOf(QTreeWidgetItem* item) const;
  TMessageParameter* parameterOf(QTreeWidgetItem* item) const;

  TModuleHost* modules_;
  bool hrz_;
  TCellTree* tree_;
};

}  // namespace lir::gui
