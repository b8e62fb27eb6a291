#pragma once
// The Ethernet and GPRS pages of a ХРЗ project: the link's own settings, the
// server it connects to, and beside them the registration servers through
// which the device learns the server's address.

#include "gui/moduledevices/SettingsFormPage.h"

class QGroupBox;
class QSpinBox;

namespace lir {
class TCustomProtocol;
class TRegServerList;
}  // namespace lir

namespace lir::gui {

// `TRegsFrame`: the number of entries, the defaults button, and a group per
// entry with its address, port and request.
class TRegServersBox : public QWidget {
  Q_OBJECT

 public:
  explicit TRegServersBox(QWidget* parent = nullptr);

  void show(TRegServerList& list);
  QSpinBox& countBox() const { return *count_; }

 signals:
  void changed();

 private:
  void rebuild();

  TRegServerList* list_ = nullptr;
  QSpinBox* count_;
  QWidget* entries_;
  bool showing_ = false;
};

class TLinkPage : public TSettingsFormPage {
  Q_OBJECT

 public:
  // ethernet: the Ethernet page, else the GPRS page.
  TLinkPage(bool ethernet, TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);
  void refresh() override;
  TRegServersBox& regServers() const { return *regs_; }

 private:
  TCustomProtocol& protocol() const;
  bool ethernet_;
  TRegServersBox* regs_;
};

}  // namespace lir::gui
