#pragma once
// The checks of connection settings before an image is built. Each answers the
// first failure's text, the one the user sees.

#include <string>
#include <string_view>

namespace lir {

class TRegServerList;

inline constexpr int kMaxPort = 65535;
inline constexpr const char* kServerIPLabel = "IP-адрес сервера";
inline constexpr const char* kMacErrorText = "MAC-адрес задан неверно";
inline constexpr const char* kPinErrorText = "PIN-код должен содержать 4 символа";

// The port as typed: empty, not a whole number, or outside 1..65535. Answers
// the message, empty when the port is good.
std::string checkPort(std::string_view text);
// The address after trimming: empty ("Не задан " and the label) or not four
// dotted groups of 0..255.
bool checkIP(std::string_view text, std::string_view label, std::string& message);
// After trimming: 12 to 17 characters, only hexadecimal digits (either letter
// case) and the separators ". - : " (blank), exactly 12 digits.
bool checkMAC(std::string_view text, std::string& message);
// Exactly 4 characters.
bool checkPIN(std::string_view text, std::string& message);
// Every entry's port and address in order; the first failure as
// "Reg Server <n>: <message>". The request is not examined.
bool checkRegServers(const TRegServerList& servers, std::string& message);

}  // namespace lir
