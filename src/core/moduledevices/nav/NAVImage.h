#pragma once
// The НАВ configuration image "NAV1": what the device stores, and the
// configuration file ".n0" byte for byte. Little-endian; offsets 16-bit from
// the start of the image. Byte texts are Windows-1251 with a zero byte, wide
// texts UTF-16LE with a zero unit, each written where it is met; every empty
// text of a kind shares one slot.
//
// Header, 56 bytes:
//   bytes 0-3    "NAV1"
//   bytes 4-5    image size, the check byte included
//   bytes 6-7    header size, 56
//   byte  8      1
//   byte  9      format version, 0
//   bytes 10-11  title (wide)
//   bytes 12-13  password (wide)
//   bytes 14-27  the device's own number, a phone record (PhoneNumberRecord.h)
//   bytes 28-41  the SMS centre, a phone record
//   bytes 42-43  operator (wide)
//   bytes 44-47  PIN, its first four characters, zero-padded
//   bytes 48-51  flags: bit 0 the object is number 2 in the management system
//   bytes 52-53  offset of the message table
//   bytes 54-55  offset of the phone table
// From 56: the title, password, own number, SMS centre and operator texts;
// per phone its number (byte text) and name (wide); the phone table; per
// message its text (wide), its parameter values (when it has parameters) and
// its recipient list (when it has recipients; equal lists are written once);
// the message table; the check byte.
//
// Phone table: a count, then per phone 16 bytes: the phone record, the
// reference of its name (wide).
// Recipient list: a count, then per recipient the offset of its phone's
// record in the phone table.
// Message table: a count, then per message 9 bytes: code, period (2), text
// (2), offset of the parameter values (2, 0: none), offset of the recipient
// list (2, 0: none).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/moduledevices/ModuleImageReader.h"
#include "core/moduledevices/nav/NAVDevice.h"

namespace lir {

inline constexpr TModuleImageFormat kNAVImageFormat{"NAV1", 56, 0};
// The device's memory for its configuration.
inline constexpr std::size_t kNAVImageMaxSize = 7936;

inline constexpr const char* kNAVPhoneMissingText = "internal error: phone is missing";
// A recipient list that runs past the image (the list's offset).
inline constexpr const char* kNAVUserListRangeText = "User combination from %d out of size";
// A recipient that is no phone record (the entry, the list's offset).
inline constexpr const char* kNAVUnknownUserText = "Unknown user address %d from combination at %d";
// A phone table of more phones than the device has (its offset, the count).
inline constexpr const char* kNAVPhoneCountText = "Phone table from %d holds %d entries";

// Builds the image; an image above kNAVImageMaxSize is refused. Answers an
// error text, empty on success. Remembering the numbers is the caller's next
// step (RememberedNumbers.h), and only after a build that went through.
std::string buildNavImage(const TNAVDevice& device, std::vector<std::uint8_t>& image);

// Reads into a fresh device and swaps it in only when all was read; on
// failure device is untouched. Answers an error text, empty on success.
std::string readNavImage(std::span<const std::uint8_t> image, TNAVDevice& device);

// For the firmware check: bit n % 8 of byte n / 8 is set for each message
// code n that has recipients in the image. An image that does not read (its
// check byte first of all) gives the empty set.
using TNAVMessageSet = std::array<std::uint8_t, 32>;
TNAVMessageSet navUsedMessages(std::span<const std::uint8_t> image);

}  // namespace lir
