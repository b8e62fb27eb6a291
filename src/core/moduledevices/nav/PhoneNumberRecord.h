#pragma once
// How the НАВ image stores a phone number for the GSM module, 14 bytes:
//   byte  0      the number of digits: the characters 0-9 of the text as
//                typed, in order, every other character skipped
//   byte  1      0x91, the international type of address
//   bytes 2-11   the digits as semi-octets, two a byte, the first of each
//                pair in the low nibble; an odd count pads the last high
//                nibble with 0xF; when fewer than ten bytes are used the next
//                one is 0xFF and the rest are 0x46
//   bytes 12-13  the offset of the number's text as typed (the image fills
//                it in)

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lir {

inline constexpr std::size_t kPhoneRecordSize = 14;
inline constexpr std::size_t kPhoneDigitBytes = 12;  // bytes 0-11
inline constexpr std::size_t kPhoneMaxDigits = 19;
inline constexpr std::uint8_t kPhoneInternational = 0x91;
// A number with more than 19 digits (the text as typed).
inline constexpr const char* kPhoneTooLongText = "Слишком длинный телефонный номер: %s";

// Bytes 0-11 of the record. Throws EModuleImageError with the too-long text.
std::array<std::uint8_t, kPhoneDigitBytes> phoneNumberDigits(const std::string& typed);

}  // namespace lir
