#pragma once
// The ХРЗ configuration image "HRZ1": the project file (".hrz") and what the
// device stores. Little-endian; offsets 16-bit from the start of the image.
//
// Header, 24 bytes: signature "HRZ1", size, header size 24, byte 8 = 0, byte
// 9 the format version (2), flags (4 bytes), then the offsets of the general,
// Ethernet, GPRS, НАВ and sensors sections. Flags: bit 0 Ethernet used, 1
// GPRS used, 2 Ethernet is the main link, 3 phase changes sent, 4 КД module
// on, 5 СО module on, 6 НАВ module on, 7 tamper sensor.
//
// General section, 31 bytes: the title (wide pool), SID and OID (byte pool),
// the own identifiers of the node, СО, НАВ and КД, the application
// identifiers of СО, НАВ and КД, the minimum and maximum connection times,
// the largest package, the retention time, the clock correction interval, the
// time source (1 byte).
//
// Ethernet section, 30 bytes: MAC (6), own address, gateway, mask and server
// address (4 each), server port, the offset of its registration table, flags
// (4: bit 0 server address fixed, bit 1 answers ping); the table follows.
//
// GPRS section, 14 bytes: the offset of the SIM record, server address (4),
// server port, the offset of its registration table, flags (4: bit 0 server
// address fixed); the SIM record (count 1, PIN in 4 bytes, references of APN,
// login and password) and the table follow.
//
// Registration table: a count (at most 7), then per server the reference of
// its address text, its port and the reference of its request.
//
// Then the byte pool, the wide pool and the check byte.
//
// Versions 0 and 1 read too: version 0 keeps the title in the byte pool, has
// no module bits (КД and СО on, НАВ off) and numbers the КД time source 2.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/ModuleImageReader.h"
#include "core/moduledevices/ModuleImageWriter.h"

namespace lir {

inline constexpr TModuleImageFormat kHRZImageFormat{"HRZ1", 24, 2};

// The sections that ride in the image beside the settings: the НАВ
// monitoring section and the sensors section with their compressed name
// documents. Their owners plug them in here; an image built without them
// records their offsets as 0 (absent), and reading without them leaves
// present sections unread.
struct THRZSectionCodec {
  // Appends the section record and its blocks at the end of the image;
  // answers the record's offset.
  std::function<std::size_t(TModuleImageWriter& image)> Write;
  // Reads the section whose record is at offset (never 0) into state of its
  // owner's, which the owner takes over only when the whole read succeeded.
  // A failure throws with its text.
  std::function<void(const TModuleImageReader& image, std::size_t offset)> Read;
};

struct THRZImageSections {
  THRZSectionCodec NAV;      // read from images of version 1 and on
  THRZSectionCodec Sensors;
};

// Builds the image. Answers an error text, empty on success.
std::string buildHrzImage(const THRZProject& project, std::vector<std::uint8_t>& image,
                          const THRZImageSections& sections = {});

// Reads an image into a fresh project and, only when all of it was read,
// copies it into project (no change callback fires). Answers an error text,
// empty on success; on failure project is untouched.
std::string readHrzImage(std::span<const std::uint8_t> image, THRZProject& project,
                         const THRZImageSections& sections = {});

}  // namespace lir
