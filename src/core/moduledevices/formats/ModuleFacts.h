#pragma once
// The module devices as facts, one per line, for lirconf dump and diff: the
// same shape as a project's facts, so the same differ compares two devices.
// Every value the project file holds is told, texts in UTF-8.

#include <vector>

#include "core/documents/ProjectFacts.h"

namespace lir {

class THRZProject;
class TSensorsSettings;
struct TPELDevice;
class TYRSSettings;

// The ХРЗ controller: its general settings and identifiers, the Ethernet and
// GPRS links with their registration servers, and the sensors module with the
// names its document holds (directions, blocks and their detectors).
std::vector<TProjectFact> hrzFacts(const THRZProject& project, const TSensorsSettings& sensors);
// The ПЕЛ device: the object, the server, the current ratio, the SIM cards and
// the registration servers.
std::vector<TProjectFact> pelFacts(const TPELDevice& device);
// The ЯРС device: title, module, identifiers and password.
std::vector<TProjectFact> yrsFacts(const TYRSSettings& settings);

}  // namespace lir
