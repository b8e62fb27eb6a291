/*
 * Implements the Ethernet and GPRS links on top of a shared base that owns the reporting server
 * and the registration server list. The base forwards each part's change to its own OnChange. In
 * each link, Reset and Assign first handle the base parts and then the link's own fields. Validate
 * stops at the first failed check and leaves its text in message.
 */
#include "core/moduledevices/ProtocolSettings.h"

#include "core/moduledevices/ConnectionChecks.h"

namespace lir {

TCustomProtocol::TCustomProtocol() {
  // The lambdas capture this, one reason settings objects cannot be copied; Reset and Assign of
  // the parts leave these callbacks in place.
  server_.OnChange = [this](TSettingsObject&) { Changed(); };
  regServers_.OnChange = [this](TSettingsObject&) { Changed(); };
}

void TCustomProtocol::Reset() {
  server_.Reset();
  regServers_.Reset();
}

void TCustomProtocol::AssignProtocol(const TCustomProtocol& other) {
  server_.Assign(other.server_);
  regServers_.Assign(other.regServers_);
}

void TGPRSSettings::Reset() {
  TCustomProtocol::Reset();
  pin_.clear();
  apn_.clear();
  login_.clear();
  password_.clear();
}

bool TGPRSSettings::Validate(std::string& message) const {
  if (!checkPIN(pin_, message)) return false;
  // An APN of only blanks counts as missing; login and password are not checked.
  if (trimmedSetting(apn_).empty()) {
    message = "Не задана точка доступа GPRS";
    return false;
  }
  return Server().Check(message) && checkRegServers(RegServers(), message);
}

void TGPRSSettings::Assign(const TGPRSSettings& other) {
  AssignProtocol(other);
  pin_ = other.pin_;
  apn_ = other.apn_;
  login_ = other.login_;
  password_ = other.password_;
}

void TEthernetSettings::Reset() {
  TCustomProtocol::Reset();
  canPing_ = false;
  mac_.clear();
  selfIP_.clear();
  gateIP_.clear();
  mask_.clear();
}

bool TEthernetSettings::Validate(std::string& message) const {
  // && stops at the first failure, so message holds only that check's text, in the order MAC, own
  // IP, gateway, mask, server, registration servers.
  return checkMAC(mac_, message) && checkIP(selfIP_, "IP-адрес", message) &&
         checkIP(gateIP_, "IP-адрес шлюза", message) && checkIP(mask_, "Маска подсети", message) &&
         Server().Check(message) && checkRegServers(RegServers(), message);
}

void TEthernetSettings::Assign(const TEthernetSettings& other) {
  AssignProtocol(other);
  canPing_ = other.canPing_;
  mac_ = other.mac_;
  selfIP_ = other.selfIP_;
  gateIP_ = other.gateIP_;
  mask_ = other.mask_;
}

}  // namespace lir
