#pragma once
// The ПЕЛ configuration image "PEL1": the project file (".pel") and what the
// device stores. Little-endian; offsets 16-bit from the start of the image;
// texts are Windows-1251 with a zero byte, written where they are met, every
// empty text sharing one slot.
//
// Header, 37 bytes: signature "PEL1", size, header size 37, version word
// 0x0001 (byte 9, the format version, is 0), the references of the title,
// SID, OID and server address, the server port, the request interval, the
// local identifier (1 byte), the global identifier, the current ratio's
// numerator and denominator, the offsets of the SIM table and the server
// table, flags (4 bytes: bit 0 Flag).
//
// From 37: the title, SID, OID and server address; per SIM card its access
// point, login and password; the SIM table (count, then per card the PIN in
// 4 bytes and the references of the three texts); per server its address and
// request; the server table (count, then per server the references of its
// address and request around its port). Then the check byte.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/moduledevices/ModuleImageReader.h"
#include "core/moduledevices/PELDevice.h"

namespace lir {

inline constexpr TModuleImageFormat kPELImageFormat{"PEL1", 37, 0};
inline constexpr const char* kPELPinText = "PIN-code must containt 4 chars";

// Answers an error text, empty on success.
std::string buildPelImage(const TPELDevice& device, std::vector<std::uint8_t>& image);
// Reads into a fresh device and copies it over only when all was read; on
// failure device is untouched.
std::string readPelImage(std::span<const std::uint8_t> image, TPELDevice& device);

}  // namespace lir
