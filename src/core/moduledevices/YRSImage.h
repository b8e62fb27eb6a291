#pragma once
// The ЯРС configuration image "YRS1": the project file (".yrs") and what the
// device stores. Little-endian; offsets 16-bit from the start of the image.
//
// Header, 16 bytes: signature "YRS1", size, header size 16, byte 8 = 0,
// byte 9 the format version (1), the title's reference in the wide pool,
// module bits (2 bytes: bit 0 the meter-reading module), the offset of the
// ЯРС section (16).
//
// ЯРС section, 12 bytes: flags (2: bit 0 default password), own identifier,
// application identifier, the password's reference in the byte pool, 4 zero
// bytes. Then the byte pool, the wide pool and the check byte.
//
// Version 0 has no module bits (the module is on) and keeps the title in the
// byte pool.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/moduledevices/ModuleImageReader.h"
#include "core/moduledevices/YRSSettings.h"

namespace lir {

inline constexpr TModuleImageFormat kYRSImageFormat{"YRS1", 16, 1};

// Answers an error text, empty on success.
std::string buildYrsImage(const TYRSSettings& settings, std::vector<std::uint8_t>& image);
// Reads into fresh settings and copies them over only when all was read (no
// change callback fires); on failure settings are untouched.
std::string readYrsImage(std::span<const std::uint8_t> image, TYRSSettings& settings);

}  // namespace lir
