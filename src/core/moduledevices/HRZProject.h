#pragma once
// A ХРЗ project: the controller's settings and its two links, and the check
// that runs before its image is built or written.

#include <string>

#include "core/moduledevices/HRZSettings.h"
#include "core/moduledevices/ProtocolSettings.h"

namespace lir {

class THRZProject {
 public:
  THRZProject() = default;
  THRZProject(const THRZProject&) = delete;
  THRZProject& operator=(const THRZProject&) = delete;

  THRZSettings Settings;
  TEthernetSettings Ethernet;
  TGPRSSettings GPRS;

  void Reset();
  // Copies every value; no change callback fires.
  void Assign(const THRZProject& other);
};

// The page that shows what a failed check is about.
enum class THRZPage { General, Identifiers, Ethernet, GPRS, Sensors };

struct THRZCheckResult {
  std::string Message;  // empty when the project passes; ends in ".", "!" or "?"
  THRZPage Page = THRZPage::General;

  bool Ok() const { return Message.empty(); }
};

// The settings, then Ethernet and GPRS when they are used. The sensors
// module's check joins here when the sensors are part of the project.
THRZCheckResult checkHrzProject(const THRZProject& project);

}  // namespace lir
