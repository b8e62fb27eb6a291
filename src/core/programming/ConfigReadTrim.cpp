/*
 * Cuts an image read back from a device to the length its own header records, so the rest of the
 * configuration memory the device answered is dropped. A main-controller image then gets its 0xFF
 * tail back; an HRZ image is only shortened.
 */
#include "core/programming/ConfigReadTrim.h"

#include <algorithm>

#include "core/common/ByteStream.h"

namespace lir {
namespace {

constexpr std::uint8_t kFill = 0xFF;

// False when the mark would run past the end of bytes, so the comparison never reads outside the
// span.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view mark) {
  if (bytes.size() < at + mark.size()) return false;
  return std::equal(mark.begin(), mark.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Callers check the size first (7 and 6 bytes), so both bytes of the length exist.
std::uint16_t lengthAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  ByteReader in(bytes);
  in.seek(at);
  return in.u16();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> trimMainConfig(std::span<const std::uint8_t> read) {
  if (read.empty()) return std::nullopt;
  std::vector<std::uint8_t> image(read.begin(), read.end());
  // Bytes 1-3 hold "LIR" and bytes 5-6 the image's length.
  if (read.size() < 7 || !startsWith(read, 1, "LIR")) return image;
  const std::size_t length = lengthAt(read, 5);
  if (length >= kMainConfigMemory) return image;
  // A device that answered less than the header says keeps only what came.
  const std::size_t kept = std::min(length, read.size());
  // Example: kept 100 leaves 100 % 16 = 4, so fill is 28 and the image ends at 128, the next
  // multiple of 16 (112) plus 16; kept 96 gets 16, ending at 112.
  const std::size_t fill = kept % 16 == 0 ? 16 : 32 - kept % 16;
  // Shrinking first makes every byte the next resize adds 0xFF, instead of keeping whatever the
  // device sent past the length.
  image.resize(kept);
  image.resize(std::min(kept + fill, kMainConfigMemory), kFill);
  return image;
}

std::optional<std::vector<std::uint8_t>> trimHrzConfig(std::span<const std::uint8_t> read) {
  if (read.empty()) return std::nullopt;
  std::vector<std::uint8_t> image(read.begin(), read.end());
  // "HRZ1", then the image's length at offset 4.
  if (read.size() < 6 || !startsWith(read, 0, "HRZ1")) return image;
  const std::size_t length = lengthAt(read, 4);
  // A read shorter than the length stays as it came, with no padding.
  if (image.size() > length) image.resize(length);
  return image;
}

}  // namespace lir
