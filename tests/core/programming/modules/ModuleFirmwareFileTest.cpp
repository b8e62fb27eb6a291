/*
 * Checks readModuleFirmwareFile against files built byte by byte with moduleFirmwareFile. A good
 * file yields one block per 13-byte record, with each data position counted from the start of the
 * file. Each kind of damage yields its own message and an emptied block list. Edited files are
 * resealed so their CRC passes, which leaves the reader's structure checks, not the CRC, to catch
 * the fault. The last test cuts a file at every length and expects no prefix to be accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programming/modules/ModuleFirmwareFile.h"
#include "tests/core/programming/modules/ModuleFirmwareBuilder.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::moduleFirmwareFile;
using test::resealModuleFirmware;

// The damaged-file message ends with the file name given to the reader, which is "fw.vff" in every
// call here.
const std::string kDamaged = "Файл поврежден или имеет неверный формат: \r\nfw.vff";

TEST(ModuleFirmwareFile, BlocksAreReadFromTheRecords) {
  const Bytes file = moduleFirmwareFile({{1, 0x100, {1, 2, 3}}, {2, 0x20, {4, 5}}});
  std::vector<TModuleFirmwareBlock> blocks;
  ASSERT_EQ(readModuleFirmwareFile(file, "fw.vff", blocks), "");
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].Kind, 1);
  // The first block's data follows the 14-byte header and the two 13-byte records: 14 + 26 = 40.
  EXPECT_EQ(blocks[0].Position, 14u + 26u);
  EXPECT_EQ(blocks[0].Address, 0x100u);
  EXPECT_EQ(blocks[0].Size, 3u);
  EXPECT_EQ(blocks[1].Kind, 2);
  // The second block's data starts right after the first block's 3 bytes, at 43.
  EXPECT_EQ(blocks[1].Position, 14u + 26u + 3u);
  EXPECT_EQ(blocks[1].Size, 2u);
  // Version 0 reads the same way, and an unknown block kind is no reason to
  // refuse the file.
  EXPECT_EQ(readModuleFirmwareFile(moduleFirmwareFile({{3, 0, {9}}}, 0), "fw.vff", blocks), "");
  EXPECT_EQ(blocks.at(0).Kind, 3);
}

TEST(ModuleFirmwareFile, RefusalsSayWhy) {
  struct TCase {
    const char* Name;
    Bytes File;
    std::string Error;
  };
  Bytes badCrc = moduleFirmwareFile({{1, 0, {1, 2, 3}}});
  // Byte 20 lies in the block record's address field, so only the now stale CRC shows the change.
  badCrc[20] ^= 0xFF;
  Bytes badSignature = moduleFirmwareFile({{1, 0, {1, 2, 3}}});
  // Byte 4 is the first signature byte; resealing keeps the CRC right, so only the signature check
  // can fail.
  badSignature[4] = 0;
  resealModuleFirmware(badSignature);
  // The count claims more records than the file holds: the CRC is right, the
  // table is cut.
  Bytes truncated = moduleFirmwareFile({{1, 0, {1, 2, 3}}});
  // Bytes 10-13 hold the record count; 9 records would need 14 + 117 bytes before any data, far
  // more than this 32-byte file.
  truncated[10] = 9;
  resealModuleFirmware(truncated);
  Bytes hugeCount = moduleFirmwareFile({{1, 0, {1, 2, 3}}});
  // The largest possible count, 0xFFFFFFFF, must be refused as damaged rather than read as a
  // table.
  hugeCount[10] = hugeCount[11] = hugeCount[12] = hugeCount[13] = 0xFF;
  resealModuleFirmware(hugeCount);
  Bytes outOfSize = moduleFirmwareFile({{1, 0, {1}}, {1, 0, {2, 3}}});
  // 14 + 13 + 9 is the low byte of the second record's size; 0x40 = 64 bytes reaches past the
  // file, and blocks are numbered from 0, so the message says "Block 1".
  outOfSize[14 + 13 + 9] = 0x40;  // the second block's size
  resealModuleFirmware(outOfSize);
  // Twelve bytes with a valid length, signature and version but no room for the count or a CRC.
  const Bytes tooShort = {0x0E, 0, 0, 0, 0xFA, 0xCE, 0x20, 0x35, 1, 0, 0, 0};

  const TCase cases[] = {
      {"crc", badCrc, kDamaged},
      {"short", tooShort, kDamaged},
      {"signature", badSignature, "Файл имеет неверную сигнатуру: \r\nfw.vff"},
      {"newer", moduleFirmwareFile({}, 2),
       "Файл более новой версии. Для его использования необходимо обновить конфигуратор."},
      {"truncated table", truncated, kDamaged},
      {"huge count", hugeCount, kDamaged},
      {"block out of size", outOfSize, "Block 1 out of size"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The list starts with one element, so the check below shows that a refusal clears what was
    // already there.
    std::vector<TModuleFirmwareBlock> blocks{{}};
    EXPECT_EQ(readModuleFirmwareFile(c.File, "fw.vff", blocks), c.Error);
    EXPECT_TRUE(blocks.empty());
  }
}

TEST(ModuleFirmwareFile, EveryCutOfAFileIsRefusedWithoutReadingPastIt) {
  const Bytes file = moduleFirmwareFile({{1, 0, Bytes(40, 7)}, {2, 8, Bytes(10, 9)}});
  for (std::size_t length = 0; length < file.size(); ++length) {
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    // Resealing lets each cut pass the CRC, so the refusal has to come from the length and table
    // checks; cuts under 2 bytes hold no CRC to reseal.
    if (cut.size() >= 2) resealModuleFirmware(cut);
    std::vector<TModuleFirmwareBlock> blocks;
    EXPECT_NE(readModuleFirmwareFile(cut, "fw.vff", blocks), "") << length;
  }
}

}  // namespace
}  // namespace lir
