#pragma once
// What the module devices' pages ask of the window beyond what every editor
// page asks: the devices it holds and the firmware update of the open kind.

#include <QString>

namespace lir::gui {

struct TModuleDevices;

class TModuleHost {
 public:
  virtual ~TModuleHost() = default;
  virtual TModuleDevices& moduleDevices() = 0;
  // «Обновить прошивку устройства» for the open kind (the firmware-only
  // pages' button).
  virtual void updateModuleFirmware() = 0;
  // The program's settings file (the НАВ page's remembered numbers live there).
  virtual QString settingsFilePath() const = 0;
};

}  // namespace lir::gui
