#pragma once
// The module devices' objects the main window holds: one of each, whichever
// kind is open, so the format registry can read into them and the pages can
// show them. A new project of a module kind puts that kind's defaults back.

#include <string>

#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/formats/ModuleFileFormats.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVMessagesModel.h"
#include "core/moduledevices/sensors/SensorsSettings.h"
#include "core/shell/DeviceKinds.h"
#include "core/shell/NavigationPage.h"

namespace lir::gui {

struct TModuleDevices {
  TModuleDevices();

  THRZProject HRZ;
  TSensorsSettings HRZSensors;
  // The ХРЗ's monitoring messages (the catalogue of its НАВ module).
  TNAVMessagesModel HRZMessages;
  TNAVDevice NAV;
  TPELDevice PEL;
  TYRSSettings YRS;
  // The ЗИН block the firmware update addresses (0..32); a new project keeps it.
  int ZinBlock = 0;

  // A new project of the kind.
  void Reset(DeviceKind kind);
  // The checks the pages run before the configuration goes to the device:
  // empty when it may go, else the message, with the page it is about.
  std::string CheckBeforeWrite(DeviceKind kind, TNavigationPage& page);
  // These objects as the module formats read and write them.
  TModuleFileContext Context();
  // The device's object name for the window's caption and the save dialog:
  // the project's title, or the model name of a firmware-only device.
  std::string ObjectName(DeviceKind kind) const;
};

// The module devices' files read into and written from these objects.
void registerModuleFormats(TProjectFormats& formats, TModuleDevices& devices);

// A side device whose objects live here (the ХРЗ, ПЕЛ, ЯРС and the
// firmware-only devices).
bool heldByModuleDevices(DeviceKind kind);

}  // namespace lir::gui
