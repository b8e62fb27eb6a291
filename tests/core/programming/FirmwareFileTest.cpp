// The firmware file reader against files laid out by hand: a good file with
// two blocks and one entry point, and one change per case that each check
// must catch, in the order the checks run.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/Checksums.h"
#include "core/programming/FirmwareFile.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes the CRC-16 of all bytes but the last two into the last two.
void seal(Bytes& bytes) {
  const std::uint16_t crc = crc16Kermit(std::span<const std::uint8_t>(bytes).first(bytes.size() - 2));
  bytes[bytes.size() - 2] = static_cast<std::uint8_t>(crc);
  bytes[bytes.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
}

// 74 bytes: header 0-17, block table at 18 (2 records), entry table at 56,
// block data at 64 (5 bytes) and 69 (3 bytes), CRC at 72.
Bytes goodFile() {
  Bytes f = {
      0x12, 0x00, 0x00, 0x00,  // header length (not read)
      0xFA, 0xCE, 0x20, 0x35,  // signature
      0x02, 0x00,              // format version 2
      0x12, 0x00, 0x00, 0x00,  // block table at 18
      0x38, 0x00, 0x00, 0x00,  // entry-point table at 56
      // block table: count 2
      0x02, 0x00, 0x00, 0x00,
      // block 0: kind 1, data at 64, address 0x08004000, size 5, CRC-32 0xA1B2C3D4
      0x01, 0x40, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x08, 0x05, 0x00, 0x00, 0x00, 0xD4, 0xC3, 0xB2, 0xA1,
      // block 1: kind 0, data at 69, address 0x08010000, size 3, CRC-32 0x01020304
      0x00, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01,
      // entry-point table: count 1, address 0x08004100
      0x01, 0x00, 0x00, 0x00, 0x00, 0x41, 0x00, 0x08,
      // block data
      0x10, 0x11, 0x12, 0x13, 0x14, 0x20, 0x21, 0x22,
      // CRC-16
      0x00, 0x00};
  seal(f);
  return f;
}

TEST(FirmwareFileTest, AGoodFileGivesItsBlocksAndEntryPoint) {
  const Bytes file = goodFile();
  ASSERT_EQ(file.size(), 74u);
  TFirmwareFile firmware;
  ASSERT_EQ(readFirmwareFile(file, firmware), "");
  ASSERT_EQ(firmware.Blocks.size(), 2u);
  EXPECT_EQ(firmware.Blocks[0].Kind, 1);
  EXPECT_EQ(firmware.Blocks[0].Position, 64u);
  EXPECT_EQ(firmware.Blocks[0].Address, 0x08004000u);
  EXPECT_EQ(firmware.Blocks[0].Size, 5u);
  EXPECT_EQ(firmware.Blocks[0].Crc32, 0xA1B2C3D4u);
  EXPECT_EQ(firmware.Blocks[1].Address, 0x08010000u);
  EXPECT_EQ(firmware.Blocks[1].Crc32, 0x01020304u);
  const auto data = firmware.Blocks[1].Data(file);
  EXPECT_EQ(Bytes(data.begin(), data.end()), (Bytes{0x20, 0x21, 0x22}));
  EXPECT_EQ(firmware.EntryPoints, std::vector<std::uint32_t>{0x08004100u});
  EXPECT_EQ(firmware.StartAddress(), 0x08004100u);
}

TEST(FirmwareFileTest, WithoutEntryPointsTheProgramStartsAtTheFirstBlock) {
  Bytes file = goodFile();
  put32(file, 56, 0);  // entry-point count 0
  seal(file);
  TFirmwareFile firmware;
  ASSERT_EQ(readFirmwareFile(file, firmware), "");
  EXPECT_TRUE(firmware.EntryPoints.empty());
  EXPECT_EQ(firmware.StartAddress(), 0x08004000u);
}

struct TBadFile {
  const char* what;
  std::function<void(Bytes&)> change;  // applied to the good file, which is then sealed
  bool reseal;
  std::string message;
};

class FirmwareFileRefusal : public ::testing::TestWithParam<TBadFile> {};

TEST_P(FirmwareFileRefusal, GivesItsMessageAndNoBlocks) {
  Bytes file = goodFile();
  GetParam().change(file);
  if (GetParam().reseal) seal(file);
  TFirmwareFile firmware;
  firmware.Blocks.resize(3);
  EXPECT_EQ(readFirmwareFile(file, firmware), GetParam().message);
  EXPECT_TRUE(firmware.Blocks.empty());
  EXPECT_TRUE(firmware.EntryPoints.empty());
}

const std::string kDamaged = "Файл поврежден или не является файлом прошивки: ";

INSTANTIATE_TEST_SUITE_P(
    Checks, FirmwareFileRefusal,
    ::testing::Values(
        // The CRC goes first: a wrong trailer is refused for it even when the
        // signature and the size are wrong as well.
        TBadFile{"trailer", [](Bytes& f) { f.back() ^= 0x01; }, false, kDamaged + "file CRC error."},
        TBadFile{"trailer of a bad file", [](Bytes& f) { f.resize(10); f[4] = 0; }, false,
                 kDamaged + "file CRC error."},
        TBadFile{"one byte", [](Bytes& f) { f.resize(1); }, false, kDamaged + "file CRC error."},
        TBadFile{"18 bytes", [](Bytes& f) { f.resize(18); }, true, kDamaged + "invalid size (18)"},
        TBadFile{"signature", [](Bytes& f) { f[7] = 0x36; }, true, kDamaged + "invalid signature (fa ce 20 36 )"},
        TBadFile{"version 3", [](Bytes& f) { f[8] = 3; }, true,
                 "Файл более новой версии. Для его использования необходимо обновить программатор."},
        TBadFile{"version 0x0102", [](Bytes& f) { f[9] = 1; }, true,
                 "Файл более новой версии. Для его использования необходимо обновить программатор."},
        TBadFile{"version 1", [](Bytes& f) { f[8] = 1; }, true,
                 "Версия формата файла 1. Для работы с ним необходимо использовать конфигуратор ЛИР."},
        TBadFile{"block table at the end", [](Bytes& f) { put32(f, 10, 74); }, true,
                 "Blocks table pointer out of size"},
        TBadFile{"block table at 0xFFFFFFFF", [](Bytes& f) { put32(f, 10, 0xFFFFFFFF); }, true,
                 "Blocks table pointer out of size"},
        TBadFile{"block count cut by the end", [](Bytes& f) { put32(f, 10, 72); }, true, "Blocks table out of size"},
        TBadFile{"four blocks", [](Bytes& f) { put32(f, 18, 4); }, true, "Blocks table out of size"},
        // 17 times the count wraps to 17 in 32 bits.
        TBadFile{"block count 0xF0F0F0F1", [](Bytes& f) { put32(f, 18, 0xF0F0F0F1); }, true,
                 "Blocks table out of size"},
        TBadFile{"second block reaches the end", [](Bytes& f) { f[22 + 17 + 9] = 5; }, true, "Block 1 out of size"},
        // Position plus size wraps to 0x10 in 32 bits.
        TBadFile{"first block wraps", [](Bytes& f) { put32(f, 23, 0xFFFFFFF0); put32(f, 31, 0x20); }, true,
                 "Block 0 out of size"},
        TBadFile{"entry table at the end", [](Bytes& f) { put32(f, 14, 74); }, true,
                 "Executions table pointer out of size"},
        TBadFile{"entry count cut by the end", [](Bytes& f) { put32(f, 14, 71); }, true,
                 "Executions table out of size"},
        // 4 times the count wraps to 4 in 32 bits.
        TBadFile{"entry count 0x40000001", [](Bytes& f) { put32(f, 56, 0x40000001); }, true,
                 "Executions table out of size"},
        TBadFile{"two entry points", [](Bytes& f) { put32(f, 56, 2); }, true,
                 "В файле больше одной точки входа в программу - неизвестно, какую из них записывать."}),
    [](const ::testing::TestParamInfo<TBadFile>& row) { return "case" + std::to_string(row.index); });

TEST(FirmwareFileTest, EveryCutOfAGoodFileIsRefusedWithoutReadingPastIt) {
  const Bytes file = goodFile();
  // Cut by one byte the file is still whole: its last block then runs into
  // the new trailer, which the block check allows.
  for (std::size_t n = 0; n + 1 < file.size(); ++n) {
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
    if (n >= 2) seal(cut);
    TFirmwareFile firmware;
    EXPECT_NE(readFirmwareFile(cut, firmware), "") << n;
  }
}

}  // namespace
}  // namespace lir
