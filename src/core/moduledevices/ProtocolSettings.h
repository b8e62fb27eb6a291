#pragma once
// The two links of a communication controller to its server, Ethernet and
// GPRS. Each owns the server it reports to and its list of registration
// servers (which the link's page shows and edits); a change of either fires
// the link's own OnChange.

#include <string>
#include <string_view>

#include "core/moduledevices/ServerSettings.h"
#include "core/moduledevices/SettingsObject.h"

namespace lir {

class TCustomProtocol : public TSettingsObject {
 public:
  TCustomProtocol();

  TSelfServer& Server() { return server_; }
  const TSelfServer& Server() const { return server_; }
  TRegServerList& RegServers() { return regServers_; }
  const TRegServerList& RegServers() const { return regServers_; }

  // The server's defaults and the two default registration servers.
  void Reset() override;
  // The first failure's message.
  virtual bool Validate(std::string& message) const = 0;

 protected:
  void AssignProtocol(const TCustomProtocol& other);

 private:
  TSelfServer server_;
  TRegServerList regServers_;
};

class TGPRSSettings : public TCustomProtocol {
 public:
  TGPRSSettings() { TGPRSSettings::Reset(); }

  const std::string& PIN() const { return pin_; }
  const std::string& APN() const { return apn_; }
  const std::string& Login() const { return login_; }
  const std::string& Password() const { return password_; }
  void SetPIN(std::string_view v) { Change(pin_, v); }
  void SetAPN(std::string_view v) { Change(apn_, v); }
  void SetLogin(std::string_view v) { Change(login_, v); }
  void SetPassword(std::string_view v) { Change(password_, v); }

  void Reset() override;
  // The PIN, the access point, the server, the registration servers.
  bool Validate(std::string& message) const override;
  void Assign(const TGPRSSettings& other);

 private:
  std::string pin_;
  std::string apn_;
  std::string login_;
  std::string password_;
};

class TEthernetSettings : public TCustomProtocol {
 public:
  TEthernetSettings() { TEthernetSettings::Reset(); }

  bool CanPing() const { return canPing_; }
  const std::string& MAC() const { return mac_; }
  const std::string& SelfIP() const { return selfIP_; }
  const std::string& GateIP() const { return gateIP_; }
  const std::string& Mask() const { return mask_; }
  void SetCanPing(bool v) { Change(canPing_, v); }
  void SetMAC(std::string_view v) { Change(mac_, v); }
  void SetSelfIP(std::string_view v) { Change(selfIP_, v); }
  void SetGateIP(std::string_view v) { Change(gateIP_, v); }
  void SetMask(std::string_view v) { Change(mask_, v); }

  void Reset() override;
  // The MAC, the own address, the gateway, the mask, the server, the
  // registration servers.
  bool Validate(std::string& message) const override;
  void Assign(const TEthernetSettings& other);

 private:
  bool canPing_ = false;
  std::string mac_;
  std::string selfIP_;
  std::string gateIP_;
  std::string mask_;
};

}  // namespace lir
