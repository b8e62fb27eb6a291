#pragma once
// The servers and SIM values a new module-device project starts with, in one
// place. The maker runs the registration and monitoring servers; the values
// here are placeholders of the same kind (documentation addresses and hosts)
// that a deployment replaces.

#include <cstdint>

namespace lir {

// The two registration servers of a new ХРЗ project: an address and the
// request made of the registration host's name and the service path.
inline constexpr const char* kRegServer1IP = "192.0.2.11";
inline constexpr const char* kRegServer1Request = "reg1.lir-service.example/cgi-bin/svc.cgi";
inline constexpr const char* kRegServer2IP = "192.0.2.12";
inline constexpr const char* kRegServer2Request = "reg2.lir-service.example/cgi-bin/svc.cgi";
inline constexpr const char* kRegServerPort = "80";

// ПЕЛ: the monitoring server it polls, its registration servers and the SIM
// card of a new project.
inline constexpr const char* kPelServerIP = "192.0.2.20";
inline constexpr std::uint16_t kPelServerPort = 10002;
inline constexpr const char* kPelRegServerIP = "192.0.2.11";
inline constexpr const char* kPelRegServerRequest = "http://svc.lir-service.example/cgi-bin/svc.cgi";
inline constexpr const char* kPelSecondRegServerRequest = "/cgi-bin/svc.exe";
inline constexpr std::uint16_t kPelRegServerPort = 80;
inline constexpr const char* kPelSimPIN = "0000";
inline constexpr const char* kPelSimAPN = "internet.operator.example";
inline constexpr const char* kPelSimLogin = "operator";
inline constexpr const char* kPelSimPassword = "operator";

}  // namespace lir
