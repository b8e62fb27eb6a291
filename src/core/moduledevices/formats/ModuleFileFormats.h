#pragma once
// The module devices' files as the format registry knows them. For the ХРЗ
// communication controller (".hrz"), the ПЕЛ device (".pel") and the ЯРС
// device (".yrs") the project file is the device's configuration image
// itself, so each kind has one reader and one writer, in the project role.
// The НАВ device has both: its project file ".nav" in the project role and
// its configuration image ".n0" (the NAV1 bytes unchanged) in the image role.

#include <string>

#include "core/shell/DeviceKinds.h"

namespace lir {

class THRZProject;
class TNAVDevice;
class TNAVMessagesModel;
class TProjectFormats;
class TSensorsSettings;
struct TPELDevice;
class TYRSSettings;

struct TModuleFileContext {
  // The window's module objects. A complete read replaces their values (no
  // change callback fires); a failed read leaves them as they were. The
  // writers write what they hold.
  THRZProject& HRZ;
  TSensorsSettings& HRZSensors;
  // The ХРЗ project's monitoring messages, the catalogue of the ХРЗ module
  // (resetHrzMessages): they ride in the ХРЗ image as its НАВ section.
  TNAVMessagesModel& HRZMessages;
  TPELDevice& PEL;
  TYRSSettings& YRS;
  TNAVDevice& NAV;
};

// Registers the readers and writers of the kinds 5 (ХРЗ), 4 (ПЕЛ), 10 (ЯРС)
// and 3 (НАВ). A project file is saved as it is, unfinished work too (a ПЕЛ
// device only past its image's own refusals); the НАВ image, which only goes
// to the device or a configuration file, is written only past the PIN and
// SMS-centre checks.
void RegisterModuleFileFormats(TProjectFormats& formats, const TModuleFileContext& context);

// The checks the pages run before the configuration goes to the device: the
// ХРЗ project with its sensors, the ЯРС title and identifiers, the НАВ PIN
// and SMS centre. Empty when it may go, else the first failure's message.
std::string CheckModuleBeforeWrite(DeviceKind kind, const TModuleFileContext& context);

}  // namespace lir
