/*
 * Finishes a built image and checks it. The two bytes at the end receive the 16-bit sum of all
 * earlier bytes, low byte first. The length stated in the header is compared with the vector and
 * with the model's MaxRAMSize. Afterwards either 0xFF fill is added, only when it still fits, or
 * 0x00 padding to a 16-byte boundary and the extended block are added, or an error is thrown
 * before anything is appended.
 */
#include "core/configuration/ImageFinish.h"

#include <span>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/configuration/ImageError.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

namespace {

constexpr std::size_t kLengthField = 5;
constexpr std::size_t kFillUnit = 16;
constexpr std::uint8_t kOrdinaryFill = 0xFF;

// A signed difference, so an image under the limit gives a negative value instead of wrapping;
// callers refuse only when the result is above 0.
long long excessOver(std::size_t length, const TLIRModel& model) {
  return static_cast<long long>(length) - static_cast<long long>(model.MaxRAMSize());
}

}  // namespace

void closeImageChecksum(std::vector<std::uint8_t>& image) {
  // With fewer than two bytes there is no checksum slot to fill.
  if (image.size() < 2) throw EImageError(kImageSizeMismatch);
  const std::size_t at = image.size() - 2;
  const std::uint16_t sum = sum16(std::span<const std::uint8_t>(image).first(at));
  image[at] = static_cast<std::uint8_t>(sum & 0xFF);
  image[at + 1] = static_cast<std::uint8_t>(sum >> 8);
}

void checkImageLength(const std::vector<std::uint8_t>& image, const TLIRModel& model) {
  ByteReader header(image);
  // The u16 at offset 5 is the length the header states, the layout's L.
  header.seek(kLengthField);
  if (header.u16() != image.size()) throw EImageError(kImageSizeMismatch);
  if (excessOver(image.size(), model) > 0) throw EImageError(imageTooLargeText(excessOver(image.size(), model), model));
}

std::size_t ordinaryFillLength(std::size_t length) {
  // The fill is always 16 to 31 bytes and ends on a boundary: 120 (120 % 16 = 8) gets 32 - 8 = 24
  // and ends at 144.
  return length % kFillUnit == 0 ? kFillUnit : 2 * kFillUnit - length % kFillUnit;
}

// The outer % turns a full 16 into 0: 100 gets 12, 96 gets 0.
std::size_t extendedFillLength(std::size_t length) { return (kFillUnit - length % kFillUnit) % kFillUnit; }

void appendOrdinaryFill(std::vector<std::uint8_t>& image, const TLIRModel& model) {
  const std::size_t fill = ordinaryFillLength(image.size());
  // When the fill would pass MaxRAMSize it is left out silently, with no error.
  if (excessOver(image.size() + fill, model) <= 0) image.insert(image.end(), fill, kOrdinaryFill);
}

void appendExtendedBlock(std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& block,
                         const TLIRModel& model) {
  const std::size_t fill = extendedFillLength(image.size());
  const long long excess = excessOver(image.size() + fill + block.size(), model);
  // The check covers fill and block together and comes before either insert, so a refused image is
  // left unchanged.
  if (excess > 0) throw EImageError(imageTooLargeText(excess, model));
  image.insert(image.end(), fill, 0x00);
  image.insert(image.end(), block.begin(), block.end());
}

}  // namespace lir
