#pragma once
// Module firmware files (".vff" version 1) laid out by hand: a 14-byte
// header, 13-byte block records, the data, and the CRC-16/KERMIT.

#include <cstdint>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"

namespace lir::test {

struct TModuleFirmwareBlockSpec {
  std::uint8_t Kind = 1;  // 1 program memory, 2 EEPROM
  std::uint32_t Address = 0;
  std::vector<std::uint8_t> Data;
};

inline std::vector<std::uint8_t> moduleFirmwareFile(const std::vector<TModuleFirmwareBlockSpec>& blocks,
                                                    std::uint16_t version = 1) {
  ByteWriter out;
  out.u32(14);          // header length
  out.u32(0x3520CEFA);  // signature FA CE 20 35
  out.u16(version);
  out.u32(static_cast<std::uint32_t>(blocks.size()));
  auto position = static_cast<std::uint32_t>(14 + 13 * blocks.size());
  for (const TModuleFirmwareBlockSpec& block : blocks) {
    out.u8(block.Kind);
    out.u32(position);  // where the data lies in the file
    out.u32(block.Address);
    out.u32(static_cast<std::uint32_t>(block.Data.size()));
    position += static_cast<std::uint32_t>(block.Data.size());
  }
  for (const TModuleFirmwareBlockSpec& block : blocks) out.bytes(block.Data);
  out.u16(crc16Kermit(out.data()));
  return out.take();
}

// The file's CRC made right again after a change.
inline void resealModuleFirmware(std::vector<std::uint8_t>& file) {
  // Every file the builder makes ends in its two CRC bytes.
  if (file.size() < 2) return;
  file.erase(file.end() - 2, file.end());
  const std::uint16_t crc = crc16Kermit(file);
  file.push_back(static_cast<std::uint8_t>(crc));
  file.push_back(static_cast<std::uint8_t>(crc >> 8));
}

}  // namespace lir::test
