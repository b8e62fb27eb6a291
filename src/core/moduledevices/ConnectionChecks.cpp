#include "core/moduledevices/ConnectionChecks.h"

#include <algorithm>

#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/moduledevices/ConnectionConversions.h"
#include "core/moduledevices/ServerSettings.h"
#include "core/moduledevices/SettingsObject.h"

namespace lir {

namespace {

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) nextCodePoint(utf8, pos);
  return count;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string checkPort(std::string_view text) {
  if (text.empty()) return "Порт должен быть задан";
  const std::string typed(text);
  const auto value = integerText(text);
  if (!value) return sformat("Номер порта \"%s\" должен быть числом от 1 до %d", typed.c_str(), kMaxPort);
  if (*value < 1 || *value > kMaxPort) {
    return sformat("Номер порта %ld выходит за допустимый диапазон [1..%d]", *value, kMaxPort);
  }
  return {};
}

bool checkIP(std::string_view text, std::string_view label, std::string& message) {
  const std::string address = trimmedSetting(text);
  const std::string name(label);
  if (address.empty()) {
    message = "Не задан " + name;
    return false;
  }
  if (!ipTextToNumber(address)) {
    message = sformat("%s [%s]", name.c_str(), address.c_str()) + " задан неверно";
    return false;
  }
  return true;
}

bool checkMAC(std::string_view text, std::string& message) {
  const std::string mac = trimmedSetting(text);
  const std::size_t length = characterCount(mac);
  const bool allowed = std::all_of(mac.begin(), mac.end(), [](char c) {
    return isHexDigit(c) || c == '.' || c == '-' || c == ' ' || c == ':';
  });
  if (length < 12 || length > 17 || !allowed || std::count_if(mac.begin(), mac.end(), isHexDigit) != 12) {
    message = kMacErrorText;
    return false;
  }
  return true;
}

bool checkPIN(std::string_view text, std::string& message) {
  if (characterCount(text) != 4) {
    message = kPinErrorText;
    return false;
  }
  return true;
}

bool checkRegServers(const TRegServerList& servers, std::string& message) {
  for (int i = 0; i < servers.Count(); ++i) {
    std::string failure;
    if (!servers.Item(i).Check(failure)) {
      message = sformat("Reg Server %d: %s", i + 1, failure.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace lir
