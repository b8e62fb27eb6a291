#pragma once
// The module devices' firmware file (".vff" of format version 1 and below):
// a header whose first 14 bytes are read (u32 header length, the signature
// FA CE 20 35, u16 version, u32 block count), the block records right after
// those bytes (13 bytes each: kind, data position, target address, size), the
// blocks' data, and the CRC-16/KERMIT of everything before the last two bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lir {

inline constexpr std::uint16_t kModuleFirmwareVersion = 1;

struct TModuleFirmwareBlock {
  // 1 program memory, 2 EEPROM; any other kind is refused when the blocks are
  // queued, not when the file is read.
  std::uint8_t Kind = 0;
  std::uint32_t Position = 0;  // of the data in the file
  std::uint32_t Address = 0;   // in the device's memory
  std::uint32_t Size = 0;
};

// Reads the block table; answers the error text (empty on success). The
// file's name is part of the texts. Every record and every block must lie
// inside the file; nothing is read past its end.
std::string readModuleFirmwareFile(std::span<const std::uint8_t> file, const std::string& fileName,
                                   std::vector<TModuleFirmwareBlock>& blocks);

}  // namespace lir
