/*
 * Opens an image by checking its frame against a format, then answers header fields from a private
 * copy of the header and reads blocks, counted tables and zero-ended texts from the span before
 * the check byte. Each of these reads is bounds-checked against that span and throws
 * EModuleImageError with the offset; the reader keeps the caller's bytes only by span.
 */
#include "core/moduledevices/ModuleImageReader.h"

#include <algorithm>

#include "core/common/Checksums.h"
#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/common/NewerVersionText.h"
#include "core/common/Utf16.h"
#include "core/moduledevices/ModuleImageError.h"

namespace lir {

namespace {

// Bytes 0-7 (signature, size, header size) are always taken: they are how the
// rest of the header is found.
constexpr std::size_t kFixedHeadBytes = 8;
constexpr std::size_t kSizeField = 4;
constexpr std::size_t kHeaderSizeField = 6;

std::uint64_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t n) {
  std::uint64_t v = 0;
  // Walks from the highest byte down, so bytes 01 02 give 0x0201; at() throws std::out_of_range
  // for an offset past the header.
  for (std::size_t i = n; i-- > 0;) v = (v << 8) | bytes.at(offset + i);
  return v;
}

}  // namespace

TModuleImageReader TModuleImageReader::Open(std::span<const std::uint8_t> bytes, const TModuleImageFormat& format) {
  if (bytes.size() < format.HeaderSize) throw EModuleImageError(kModuleImageTooSmallText);

  std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + format.HeaderSize);
  const auto field16 = [&](std::size_t at) -> std::size_t {
    return static_cast<std::size_t>(header[at]) | static_cast<std::size_t>(header[at + 1]) << 8;
  };
  const std::size_t storedHeader = field16(kHeaderSizeField);
  // Bytes past the stored header size are zeroed, so fields a shorter header lacks read as 0:
  // stored 20 against the format's 24 zeroes bytes 20-23. The lower clamp of 8 keeps the signature
  // and sizes; a stored size of 8 or 9 also zeroes byte 9, so the version reads 0.
  std::fill(header.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(storedHeader, kFixedHeadBytes,
                                                                                   header.size())),
            header.end(), std::uint8_t{0});

  const std::size_t size = field16(kSizeField);
  // The size must cover the header plus the check byte and fit the bytes given; the check byte
  // sits at size - 1 and the CRC covers everything before it.
  if (size < std::size_t{format.HeaderSize} + 1 || size > bytes.size()) {
    throw EModuleImageError(kModuleImageSizeText);
  }
  const std::span<const std::uint8_t> data = bytes.first(size - 1);
  if (crc8(data) != bytes[size - 1]) throw EModuleImageError(kModuleImageChecksumText);
  // Compared on the header copy, whose bytes 0-3 the clamp never zeroes.
  if (!std::equal(format.Signature.begin(), format.Signature.end(), header.begin())) {
    throw EModuleImageError(kModuleImageSignatureText);
  }
  if (header[9] > format.NewestVersion) throw EModuleImageError(NewerVersionText(header[9]));
  return TModuleImageReader(std::move(header), data);
}

std::uint8_t TModuleImageReader::HeaderU8(std::size_t offset) const {
  return static_cast<std::uint8_t>(littleEndian(header_, offset, 1));
}
std::uint16_t TModuleImageReader::HeaderU16(std::size_t offset) const {
  return static_cast<std::uint16_t>(littleEndian(header_, offset, 2));
}
std::uint32_t TModuleImageReader::HeaderU32(std::size_t offset) const {
  return static_cast<std::uint32_t>(littleEndian(header_, offset, 4));
}

ByteReader TModuleImageReader::Block(std::size_t offset, std::size_t length) const {
  // Compared against what is left, which cannot overflow.
  if (offset > data_.size() || length > data_.size() - offset) {
    throw EModuleImageError(sformat(kModuleImageBlockRangeText, static_cast<int>(offset)));
  }
  return ByteReader(data_.subspan(offset, length));
}

ByteReader TModuleImageReader::Table(std::size_t offset, std::size_t recordSize, std::size_t& count) const {
  count = 0;
  if (offset == 0) return ByteReader(data_.first(0));
  const std::size_t stored = Block(offset, 1).u8();
  // Count 3 with 6-byte records needs 18 bytes from offset + 1; count is set only after both
  // blocks are in range, so a throw leaves it 0.
  ByteReader records = Block(offset + 1, stored * recordSize);
  count = stored;
  return records;
}

std::string TModuleImageReader::AnsiText(std::size_t offset) const {
  if (offset == 0) return {};
  if (offset < data_.size()) {
    const auto begin = data_.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto zero = std::find(begin, data_.end(), std::uint8_t{0});
    if (zero != data_.end()) {
      return cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(&*begin),
                                           static_cast<std::size_t>(zero - begin)));
    }
  }
  throw EModuleImageError(sformat(kModuleImageAnsiTextRangeText, static_cast<int>(offset)));
}

std::string TModuleImageReader::WideText(std::size_t offset) const {
  if (offset == 0) return {};
  std::u16string units;
  // Each unit needs two whole bytes; a missing zero unit or a trailing odd byte ends the loop and
  // throws.
  for (std::size_t at = offset; at < data_.size() && data_.size() - at >= 2; at += 2) {
    const auto unit = static_cast<char16_t>(data_[at] | data_[at + 1] << 8);
    if (unit == 0) return utf16ToUtf8(units);
    units.push_back(unit);
  }
  throw EModuleImageError(sformat(kModuleImageWideTextRangeText, static_cast<int>(offset)));
}

}  // namespace lir
