#pragma once
// The НАВ project file ".nav". Little-endian. Texts are kept in a string
// area near the end as UTF-16LE without terminators; a text is referred to by
// a 32-bit descriptor: the low 16 bits its offset in the string area, the
// high 16 bits its length in bytes (an empty text is the descriptor 0).
//
// Header, 50 bytes:
//   bytes 0-2    "nav"
//   bytes 3-4    header size, 50
//   byte  5      format version, 1
//   bytes 6-9    flags: bit 0 the object is number 2 in the management system
//   bytes 10-33  descriptors of the title, password, own number, operator,
//                SMS centre and PIN
//   bytes 34-37  offset of the string area
//   bytes 38-41  offset of the phone table
//   bytes 42-45  offset of the message table
//   bytes 46-49  offset of the recipient table
// From 50: the phone table (a count, then per phone the descriptors of its
// name and number), the message table (a count, then per message: the
// record's size (2) = 9 + its parameter bytes, code, period (2), the
// descriptor of its text, its parameter values), the recipient table (a count
// of pairs, then per pair the message code and the phone's place in the
// list), the string area, and the CRC-16/KERMIT of every byte before it (2).
//
// Older writers may have written a shorter header: its missing bytes read as
// 0.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/moduledevices/nav/NAVDevice.h"

namespace lir {

inline constexpr std::uint8_t kNAVProjectVersion = 1;
inline constexpr std::size_t kNAVProjectHeaderSize = 50;

inline constexpr const char* kNAVProjectChecksumText = "Данные повреждены - check sum error at [file].";
inline constexpr const char* kNAVStringRangeText = "String ptr out of stream.";
// A message record shorter than its head (the record's offset).
inline constexpr const char* kNAVMessageRecordText = "Message record at %d is too short";
// A recipient pair naming a phone the file does not have (the phone's place,
// the message code).
inline constexpr const char* kNAVRecipientRangeText = "Recipient %d of message %d out of range";

// The file's bytes. Answers an error text, empty on success.
std::string buildNavProject(const TNAVDevice& device, std::vector<std::uint8_t>& bytes);
// Builds and saves the file atomically. Answers an error text, empty on
// success. Remembering the numbers is the caller's next step.
std::string writeNavProject(const std::string& fileName, const TNAVDevice& device);

// Reads into a fresh device and swaps it in only when all was read; on
// failure device is untouched. Answers an error text, empty on success.
std::string readNavProject(std::span<const std::uint8_t> bytes, TNAVDevice& device);

}  // namespace lir
