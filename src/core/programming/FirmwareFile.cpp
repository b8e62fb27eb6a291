/*
 * Checks a firmware file step by step and fills firmware only after every check passes, so an
 * error return always leaves it empty. Tables are read through ByteReader at positions the file
 * gives, each bounds-checked before the seek.
 */
#include "core/programming/FirmwareFile.h"

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Format.h"

namespace lir {
namespace {

constexpr const char* kDamaged = "Файл поврежден или не является файлом прошивки: ";
// The header up to the entry-point table position, and the CRC after it.
constexpr std::uint64_t kMinimumSize = 18;
constexpr std::uint64_t kBlockRecordSize = 17;

}  // namespace

std::string readFirmwareFile(std::span<const std::uint8_t> file, TFirmwareFile& firmware) {
  // Emptied first, since every error return below leaves it untouched.
  firmware = {};
  // All sums in 64 bits: positions and counts come from the file and may be
  // anything up to 0xFFFFFFFF.
  const std::uint64_t size = file.size();
  if (size < 2) return std::string(kDamaged) + "file CRC error.";
  ByteReader trailer(file.subspan(file.size() - 2));
  // The CRC covers everything before the last two bytes, which hold it.
  if (crc16Kermit(file.first(file.size() - 2)) != trailer.u16()) return std::string(kDamaged) + "file CRC error.";
  // More than 18 bytes guarantees the header reads below, which end at offset 18, stay inside the
  // file.
  if (size <= kMinimumSize) return sformat("%sinvalid size (%llu)", kDamaged, static_cast<unsigned long long>(size));

  ByteReader in(file);
  // Signature at 4, version at 8, the block table position at 10 and the entry table position at
  // 14.
  in.seek(4);
  const std::uint32_t signature = in.u32();
  if (signature != kFirmwareSignature) {
    return sformat("%sinvalid signature (%02x %02x %02x %02x )", kDamaged, file[4], file[5], file[6], file[7]);
  }
  const std::uint16_t version = in.u16();
  if (version > kFirmwareVersion) return "Файл более новой версии. Для его использования необходимо обновить программатор.";
  if (version == 1) return "Версия формата файла 1. Для работы с ним необходимо использовать конфигуратор ЛИР.";
  const std::uint64_t blocksAt = in.u32();
  const std::uint64_t entriesAt = in.u32();

  TFirmwareFile read;
  // The count itself must lie inside the file as well as the records after it.
  if (blocksAt >= size) return "Blocks table pointer out of size";
  if (blocksAt + 4 > size) return "Blocks table out of size";
  in.seek(blocksAt);
  const std::uint64_t blockCount = in.u32();
  if (blockCount > 0) {
    // Each record is 17 bytes: kind, then position, address, size and CRC-32. Example: a table at
    // 100 with 2 blocks ends at 100 + 4 + 34 = 138, so size must exceed 138.
    if (blocksAt + 4 + kBlockRecordSize * blockCount >= size) return "Blocks table out of size";
    read.Blocks.reserve(blockCount);
    for (std::uint64_t i = 0; i < blockCount; ++i) {
      TFirmwareBlock block;
      block.Kind = in.u8();
      block.Position = in.u32();
      block.Address = in.u32();
      block.Size = in.u32();
      block.Crc32 = in.u32();
      // The sum is widened to 64 bits so a huge Size cannot wrap to a small end.
      if (std::uint64_t{block.Position} + block.Size >= size) {
        return sformat("Block %llu out of size", static_cast<unsigned long long>(i));
      }
      read.Blocks.push_back(block);
    }
  }

  if (entriesAt >= size) return "Executions table pointer out of size";
  if (entriesAt + 4 > size) return "Executions table out of size";
  in.seek(entriesAt);
  const std::uint64_t entryCount = in.u32();
  if (entryCount > 0) {
    // Entry points are 4 bytes each; the bounds are checked before the count is limited to one.
    if (entriesAt + 4 + 4 * entryCount >= size) return "Executions table out of size";
    if (entryCount > 1) return "В файле больше одной точки входа в программу - неизвестно, какую из них записывать.";
    read.EntryPoints.push_back(in.u32());
  }
  // Reached only when every check passed.
  firmware = std::move(read);
  return {};
}

}  // namespace lir
