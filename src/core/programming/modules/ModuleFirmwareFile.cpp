#include "core/programming/modules/ModuleFirmwareFile.h"

#include <algorithm>
#include <array>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/Format.h"
#include "core/programming/FirmwareFile.h"

namespace lir {
namespace {

constexpr std::size_t kHeaderRead = 14;
constexpr std::uint64_t kRecordSize = 13;

std::string damaged(const std::string& fileName) {
  return "Файл поврежден или имеет неверный формат: \r\n" + fileName;
}

}  // namespace

std::string readModuleFirmwareFile(std::span<const std::uint8_t> file, const std::string& fileName,
                                   std::vector<TModuleFirmwareBlock>& blocks) {
  blocks.clear();
  const std::uint64_t size = file.size();
  if (size <= kHeaderRead) return damaged(fileName);
  ByteReader trailer(file.subspan(file.size() - 2));
  if (crc16Kermit(file.first(file.size() - 2)) != trailer.u16()) return damaged(fileName);

  // A header shorter than 14 bytes leaves the fields after it zero, and the
  // records begin where the header ends.
  ByteReader lengthField(file);
  const std::size_t headerBytes = static_cast<std::size_t>(std::min<std::uint64_t>(lengthField.u32(), kHeaderRead));
  std::array<std::uint8_t, kHeaderRead> header{};
  std::copy_n(file.begin(), headerBytes, header.begin());
  ByteReader in(header);
  in.seek(4);
  if (in.u32() != kFirmwareSignature) return "Файл имеет неверную сигнатуру: \r\n" + fileName;
  if (in.u16() > kModuleFirmwareVersion) {
    return "Файл более новой версии. Для его использования необходимо обновить конфигуратор.";
  }
  const std::uint64_t count = in.u32();
  // The table must fit before the CRC; a truncated file has its records cut.
  if (headerBytes + count * kRecordSize > size - 2) return damaged(fileName);

  ByteReader records(file);
  records.seek(headerBytes);
  std::vector<TModuleFirmwareBlock> read;
  read.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    TModuleFirmwareBlock block;
    block.Kind = records.u8();
    block.Position = records.u32();
    block.Address = records.u32();
    block.Size = records.u32();
    // The data lies before the CRC; a block reaching into it is cut.
    if (std::uint64_t{block.Position} + block.Size > size - 2) {
      return sformat("Block %llu out of size", static_cast<unsigned long long>(i));
    }
    read.push_back(block);
  }
  blocks = std::move(read);
  return {};
}

}  // namespace lir
