#pragma once
// The module devices' files as the format registry knows them. For the ХРЗ
// communication controller (".hrz"), the ПЕЛ device (".pel") and the ЯРС
// device (".yrs") the project file is the device's configuration image
// itself, so each kind has one reader and one writer, in the project role.

#include <functional>

#include "core/moduledevices/HRZImage.h"

namespace lir {

class THRZProject;
class TProjectFormats;
class TSensorsSettings;
struct TPELDevice;
class TYRSSettings;

// A section that another module's owner plugs into the ХРЗ image (the НАВ
// monitoring section). Codec.Read reads into state of the owner's, set
// aside; TakeOver is called only once the whole image was read, and makes
// that state the owner's own. An empty codec leaves the section out of built
// images and unread in read ones.
struct THRZPluggedSection {
  THRZSectionCodec Codec;
  std::function<void()> TakeOver;
};

struct TModuleFileContext {
  // The window's module objects. A complete read replaces their values (no
  // change callback fires); a failed read leaves them as they were. The
  // writers write what they hold.
  THRZProject& HRZ;
  TSensorsSettings& HRZSensors;
  TPELDevice& PEL;
  TYRSSettings& YRS;
  THRZPluggedSection HRZNav = {};
};

// Registers the readers and writers of the kinds 5 (ХРЗ), 4 (ПЕЛ) and 10
// (ЯРС). A writer runs the checks the device's pages run before writing (the
// ХРЗ project with its sensors, the ЯРС title) and answers the first failure's
// message; a ПЕЛ device has no checks, only its image's own refusals.
void RegisterModuleFileFormats(TProjectFormats& formats, const TModuleFileContext& context);

}  // namespace lir
