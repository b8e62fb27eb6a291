#pragma once
// A firmware file with two blocks and an entry point, laid out by hand, for
// the tests that update a simulated controller.

#include <cstdint>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"

namespace lir::test {

struct TFirmware {
  using Bytes = std::vector<std::uint8_t>;
  Bytes file;
  Bytes block1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Bytes block2;
  std::uint32_t address1 = 0x1000;
  std::uint32_t address2 = 0x8000;
  std::uint32_t entry = 0x1004;
};

inline TFirmware firmware() {
  TFirmware f;
  for (int i = 0; i < 700; ++i) f.block2.push_back(static_cast<std::uint8_t>(i * 13));
  ByteWriter out;
  out.u32(18);           // header length
  out.u32(0x3520CEFA);   // signature FA CE 20 35
  out.u16(2);            // version
  out.u32(18);           // block table
  out.u32(18 + 4 + 34);  // entry table
  out.u32(2);
  const std::uint32_t data = 18 + 4 + 34 + 8;
  out.u8(0);
  out.u32(data);
  out.u32(f.address1);
  out.u32(static_cast<std::uint32_t>(f.block1.size()));
  out.u32(crc32Zero(f.block1));
  out.u8(0);
  out.u32(data + static_cast<std::uint32_t>(f.block1.size()));
  out.u32(f.address2);
  out.u32(static_cast<std::uint32_t>(f.block2.size()));
  out.u32(crc32Zero(f.block2));
  out.u32(1);
  out.u32(f.entry);
  out.bytes(f.block1);
  out.bytes(f.block2);
  out.u16(crc16Kermit(out.data()));
  f.file = out.take();
  return f;
}

}  // namespace lir::test
