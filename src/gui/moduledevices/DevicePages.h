#pragma once
// The pages of the ПЕЛ device, of the ЯРС device (general and password), and
// of the devices that only take firmware (РЕЛЗ, ЖЛМ, ЗИН).

#include "gui/moduledevices/SettingsFormPage.h"

class QPushButton;
class QSpinBox;

namespace lir::gui {

class TPELPage : public TSettingsFormPage {
  Q_OBJECT

 public:
  TPELPage(TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);
};

class TYRSPage : public TSettingsFormPage {
  Q_OBJECT

 public:
  TYRSPage(TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);
};

class TYRSPasswordPage : public TSettingsFormPage {
  Q_OBJECT

 public:
  TYRSPasswordPage(TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);
};

// One group box with the device's description and «Перепрошить устройство»;
// the ЗИН page also the block to address.
class TFirmwarePage : public TSettingsFormPage {
  Q_OBJECT

 public:
  TFirmwarePage(TNavigationPage id, TPageHost& host, TModuleHost& modules, QWidget* parent = nullptr);
  QPushButton& firmwareButton() const { return *button_; }

 private:
  QPushButton* button_;
};

}  // namespace lir::gui
