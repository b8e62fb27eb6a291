#pragma once
// The pages of a ХРЗ project: the general page (object, links, modules,
// times, the clock's source), the identifiers of its modules, and the page
// of the traffic-light-object module.

#include "gui/common/CellTree.h"
#include "gui/moduledevices/SettingsFormPage.h"

class QRadioButton;

namespace lir::gui {

class THRZGeneralPage : public TSettingsFormPage {
  Q_OBJECT

 public:
  static constexpr const char* kTimeSourceQuestion =
      "При отключении данного модуля источник коррекции часов \r\nбудет выставлен как \"Узел связи\".";

  THRZGeneralPage(TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);

 private:
  // Switching a module: off asks first when the clock is corrected from it.
  void switchModule(int module, bool on);
  QRadioButton* mainEthernet_;
  QRadioButton* mainGPRS_;
};

// «Идентификаторы» of a ХРЗ or ЯРС project: the own identifiers of the
// modules and their application identifiers, in decimal and hexadecimal.
class TModuleIdsPage : public TEditorPage {
  Q_OBJECT

 public:
  static constexpr int kNameColumn = 0;
  static constexpr int kDecColumn = 1;
  static constexpr int kHexColumn = 2;

  TModuleIdsPage(TPageHost& host, TModuleHost& modules, bool yrs, QWidget* parent = nullptr);

  TCellTree& tree() const { return *tree_; }
  void refresh() override;
  QWidget* tableWidget() const override { return tree_; }

 private:
  struct TIdRow {
    QString name;
    int module;
    bool own;  // own identifier, else the application's
  };
  std::vector<TIdRow> rows() const;
  int value(const TIdRow& row) const;
  void setValue(const TIdRow& row, int value);
  bool moduleOn(int module) const;

  TModuleHost* modules_;
  bool yrs_;
  TCellTree* tree_;
};

class THRZSOPage : public TSettingsFormPage {
  Q_OBJECT

 public:
  THRZSOPage(TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);
};

}  // namespace lir::gui
