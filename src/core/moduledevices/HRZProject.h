#pragma once
// A ХРЗ project: the controller's settings and its two links, and the check
// that runs before its image is built or written.

#include <functional>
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

// The sensors module's check, supplied by the sensors' owner: answers false
// with the message when it fails.
using THRZSensorsCheck = std::function<bool(std::string& message)>;

// The settings, then Ethernet and GPRS when they are used, then the sensors
// when the КД module is on and a sensors check is given.
THRZCheckResult checkHrzProject(const THRZProject& project, const THRZSensorsCheck& sensorsCheck = {});

}  // namespace lir
