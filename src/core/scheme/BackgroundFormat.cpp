/*
 * Tells a background block's picture type from its leading bytes. It tries a metafile check, then
 * GIF, bitmap and JFIF checks in a fixed order, and returns the first match or None.
 */
#include "core/scheme/BackgroundFormat.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/common/ByteStream.h"
#include "core/scheme/WmfReader.h"

namespace lir {
namespace {

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint16_t kBitmapMagic = 0x4D42;       // "BM"
constexpr std::array<std::uint8_t, 10> kJfifStart = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  ByteReader in(bytes);
  in.seek(offset);
  return in.u32();
}

bool isMetafile(std::span<const std::uint8_t> bytes) {
  // The 100-byte minimum keeps the read at offset 40 inside the block.
  if (bytes.size() >= 100 && u32At(bytes, 40) == kEmfSignature) return true;
  return bytes.size() >= 22 && isPlaceableWmf(bytes);
}

bool isGif(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4) return false;
  // Four bytes are required but only three are compared, and case is ignored, so "gif" also
  // matches.
  return std::toupper(bytes[0]) == 'G' && std::toupper(bytes[1]) == 'I' && std::toupper(bytes[2]) == 'F';
}

bool isBitmap(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 14 && ByteReader(bytes).u16() == kBitmapMagic;
}

bool isJpeg(std::span<const std::uint8_t> bytes) {
  // The JFIF bytes must match exactly, with no case folding.
  return bytes.size() >= kJfifStart.size() && std::equal(kJfifStart.begin(), kJfifStart.end(), bytes.begin());
}

}  // namespace

TBackgroundFormat DetectBackgroundFormat(std::span<const std::uint8_t> bytes) {
  // A block that matches several checks is reported as the earliest one.
  if (isMetafile(bytes)) return TBackgroundFormat::Metafile;
  if (isGif(bytes)) return TBackgroundFormat::Gif;
  if (isBitmap(bytes)) return TBackgroundFormat::Bitmap;
  if (isJpeg(bytes)) return TBackgroundFormat::Jpeg;
  return TBackgroundFormat::None;
}

}  // namespace lir
