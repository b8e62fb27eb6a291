#pragma once
// The firmware file (".vff", format version 2): a header, a table of data
// blocks with their target addresses and CRC-32s, a table of entry points, and
// a CRC-16/KERMIT of everything before its last two bytes. The programming
// window writes the blocks into the device's buffer and checks them there.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lir {

// The 32-bit value at offset 4 (bytes FA CE 20 35).
inline constexpr std::uint32_t kFirmwareSignature = 0x3520CEFA;
inline constexpr std::uint16_t kFirmwareVersion = 2;

struct TFirmwareBlock {
  std::uint8_t Kind = 0;  // not used by the programming window
  std::uint32_t Position = 0;  // of the block's data in the file
  std::uint32_t Address = 0;   // in the device
  std::uint32_t Size = 0;
  std::uint32_t Crc32 = 0;  // of the data, as the verify command takes it

  // The block's bytes inside the file it was read from.
  std::span<const std::uint8_t> Data(std::span<const std::uint8_t> file) const { return file.subspan(Position, Size); }
};

struct TFirmwareFile {
  std::vector<TFirmwareBlock> Blocks;
  std::vector<std::uint32_t> EntryPoints;  // none or one

  // Where the new program starts: the entry point, or the first block's
  // address when the file names none. Only for a file with blocks.
  std::uint32_t StartAddress() const { return EntryPoints.empty() ? Blocks.front().Address : EntryPoints.front(); }
};

// Checks the file and reads its tables into firmware; answers the error text,
// empty on success. The checks go in a fixed order, the file's CRC first, and
// every table and block must lie inside the file. Nothing is read past the
// end of the bytes, whatever the tables claim.
std::string readFirmwareFile(std::span<const std::uint8_t> file, TFirmwareFile& firmware);

}  // namespace lir
