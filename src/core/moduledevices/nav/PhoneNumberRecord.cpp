/*
 * Turns a typed phone number into the first twelve bytes of the GSM phone record: it keeps only
 * the digits, refuses more than 19, and packs them as semi-octets after the digit count and the
 * address type.
 */
#include "core/moduledevices/nav/PhoneNumberRecord.h"

#include <vector>

#include "core/common/Format.h"
#include "core/moduledevices/ModuleImageError.h"

namespace lir {

namespace {
constexpr std::size_t kSemiOctetBytes = 10;
constexpr std::uint8_t kEndByte = 0xFF;
constexpr std::uint8_t kFillByte = 0x46;
constexpr std::uint8_t kPadNibble = 0xF;
}  // namespace

std::array<std::uint8_t, kPhoneDigitBytes> phoneNumberDigits(const std::string& typed) {
  std::vector<std::uint8_t> digits;
  for (const char c : typed) {
    if (c >= '0' && c <= '9') digits.push_back(static_cast<std::uint8_t>(c - '0'));
  }
  if (digits.size() > kPhoneMaxDigits) throw EModuleImageError(sformat(kPhoneTooLongText, typed.c_str()));

  std::array<std::uint8_t, kPhoneDigitBytes> record{};
  record[0] = static_cast<std::uint8_t>(digits.size());
  record[1] = kPhoneInternational;
  std::size_t at = 2;
  // Example: "+7 (912) 345" gives the digits 7912345, so byte 0 is 7 and bytes 2-5 are 0x97 0x21
  // 0x43 0xF5, then 0xFF at byte 6 and 0x46 up to byte 11.
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const std::uint8_t high = i + 1 < digits.size() ? digits[i + 1] : kPadNibble;
    record[at++] = static_cast<std::uint8_t>(digits[i] | high << 4);
  }
  // With 19 digits all ten bytes are used, so no end byte is written.
  if (at < 2 + kSemiOctetBytes) record[at++] = kEndByte;
  while (at < kPhoneDigitBytes) record[at++] = kFillByte;
  return record;
}

}  // namespace lir
