#pragma once
// The text forms of connection settings (what the user types) and the numbers
// and bytes that images store.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lir {

using TMacBytes = std::array<std::uint8_t, 6>;

// Four groups of 1 to 3 decimal digits, each at most 255, joined by single
// dots, nothing else ("010" is 10). Answers a·2^24 + b·2^16 + c·2^8 + d, or
// nothing for any other text.
std::optional<std::uint32_t> ipTextToNumber(std::string_view text);
// The four bytes from the most significant, in decimal, joined by "."; 0 is
// the empty text.
std::string ipNumberToText(std::uint32_t value);

// Every hexadecimal digit (either letter case) in order, each second one
// completing the next byte, first digit high; other characters are skipped,
// bytes without digits stay 0.
TMacBytes macTextToBytes(std::string_view text);
// Six two-digit lower-case groups joined by "-"; six zero bytes are the empty
// text.
std::string macBytesToText(const TMacBytes& bytes);
// The bytes as an individual (bit 0 of the first byte clear), locally
// administered (bit 1 set) address.
TMacBytes localMac(TMacBytes bytes);
// A random individual, locally administered address.
TMacBytes randomMac();

// A whole decimal number with an optional sign and nothing else, within the
// 32-bit range; nothing otherwise.
std::optional<long> integerText(std::string_view text);
// The port of a text for an image: the number when it is one from 0 to 65535,
// else fallback.
std::uint16_t portNumber(std::string_view text, std::uint16_t fallback);

}  // namespace lir
