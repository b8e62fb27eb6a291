#pragma once
// The module devices as facts, one per line, for lirconf dump and diff: the
// same shape as a project's facts, so the same differ compares two devices.
// Every value the project file holds is told, texts in UTF-8.

#include <vector>

#include "core/documents/ProjectFacts.h"
#include "core/shell/DeviceKinds.h"

namespace lir {

class THRZProject;
class TNAVMessagesModel;
class TSensorsSettings;
struct TPELDevice;
class TYRSSettings;
struct TModuleFileContext;

// The ХРЗ controller: its general settings and identifiers, the Ethernet and
// GPRS links with their registration servers, the sensors module with the
// names its document holds (directions, blocks and their detectors), and the
// НАВ monitoring messages.
std::vector<TProjectFact> hrzFacts(const THRZProject& project, const TSensorsSettings& sensors,
                                   const TNAVMessagesModel& messages);
// The ПЕЛ device: the object, the server, the current ratio, the SIM cards and
// the registration servers.
std::vector<TProjectFact> pelFacts(const TPELDevice& device);
// The ЯРС device: title, module, identifiers and password.
std::vector<TProjectFact> yrsFacts(const TYRSSettings& settings);
// The НАВ device (from its project file or its image): NAVFacts.h.

// The facts of the objects the kind's file fills in the window's context;
// none for a kind whose files are not registered with the context.
std::vector<TProjectFact> moduleFacts(DeviceKind kind, const TModuleFileContext& context);

}  // namespace lir
