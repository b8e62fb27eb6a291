/*
 * Resets and copies a ХРЗ project part by part, and checks it in a fixed order, stopping at the
 * first failure and naming the page that shows it.
 */
#include "core/moduledevices/HRZProject.h"

#include "core/common/MessageText.h"

namespace lir {

void THRZProject::Reset() {
  Settings.Reset();
  Ethernet.Reset();
  GPRS.Reset();
}

void THRZProject::Assign(const THRZProject& other) {
  Settings.Assign(other.Settings);
  Ethernet.Assign(other.Ethernet);
  GPRS.Assign(other.GPRS);
}

THRZCheckResult checkHrzProject(const THRZProject& project, const THRZSensorsCheck& sensorsCheck) {
  std::string message;
  THRZPage page = THRZPage::General;
  if (!project.Settings.Check(message)) {
    // Only the uniqueness message, matched by its exact text, sends the user to the Identifiers
    // page; every other settings failure stays on General.
    page = message == kHRZUniqueIdsText ? THRZPage::Identifiers : THRZPage::General;
  } else if (project.Settings.UsesEthernet() && !project.Ethernet.Validate(message)) {
    page = THRZPage::Ethernet;
  } else if (project.Settings.UsesGPRS() && !project.GPRS.Validate(message)) {
    page = THRZPage::GPRS;
  } else if (project.Settings.ModuleOn(hmCD) && sensorsCheck && !sensorsCheck(message)) {
    page = THRZPage::Sensors;
  } else {
    return {};
  }
  return {withFullStop(message), page};
}

}  // namespace lir
