#include "core/moduledevices/ConnectionConversions.h"

#include <limits>
#include <random>

#include "core/common/Format.h"

namespace lir {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::uint32_t> ipTextToNumber(std::string_view text) {
  std::uint32_t value = 0;
  int groups = 0;
  std::size_t pos = 0;
  while (true) {
    std::size_t digits = 0;
    unsigned group = 0;
    while (pos < text.size() && isDigit(text[pos])) {
      if (++digits > 3) return std::nullopt;
      group = group * 10 + static_cast<unsigned>(text[pos++] - '0');
    }
    if (digits == 0 || group > 255) return std::nullopt;
    value = value * 256 + group;
    if (++groups == 4) break;
    if (pos >= text.size() || text[pos] != '.') return std::nullopt;
    ++pos;
  }
  if (pos != text.size()) return std::nullopt;
  return value;
}

std::string ipNumberToText(std::uint32_t value) {
  if (value == 0) return {};
  return sformat("%u.%u.%u.%u", value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

TMacBytes macTextToBytes(std::string_view text) {
  TMacBytes bytes{};
  std::size_t digit = 0;
  for (const char c : text) {
    const int v = hexValue(c);
    if (v < 0) continue;
    if (digit >= 2 * bytes.size()) break;
    std::uint8_t& b = bytes[digit / 2];
    b = static_cast<std::uint8_t>(digit % 2 == 0 ? v << 4 : b | v);
    ++digit;
  }
  return bytes;
}

std::string macBytesToText(const TMacBytes& bytes) {
  if (bytes == TMacBytes{}) return {};
  return sformat("%02x-%02x-%02x-%02x-%02x-%02x", bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
}

TMacBytes localMac(TMacBytes bytes) {
  bytes[0] = static_cast<std::uint8_t>((bytes[0] & ~0x01) | 0x02);
  return bytes;
}

TMacBytes randomMac() {
  std::random_device source;
  std::uniform_int_distribution<int> byte(0, 255);
  TMacBytes bytes{};
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(source));
  return localMac(bytes);
}

std::optional<long> integerText(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  if (pos == text.size()) return std::nullopt;
  long long value = 0;
  for (; pos < text.size(); ++pos) {
    if (!isDigit(text[pos])) return std::nullopt;
    value = value * 10 + (text[pos] - '0');
    if (value > std::numeric_limits<std::int32_t>::max() + 1LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<long>(value);
}

std::uint16_t portNumber(std::string_view text, std::uint16_t fallback) {
  const auto value = integerText(text);
  if (!value || *value < 0 || *value > 65535) return fallback;
  return static_cast<std::uint16_t>(*value);
}

}  // namespace lir
