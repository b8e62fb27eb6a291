#include "core/configuration/ConfigReadBack.h"

#include <algorithm>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {
namespace {

constexpr std::uint8_t kImageHeaderMinLength = 35;  // byte 0 is above this in every image
constexpr std::uint8_t kImageSignatureLetter = 'L';
constexpr std::size_t kExtendedHeadLength = 8;

// The length of the extended block that starts at offset, or 0 when there is
// none whose length and checksum hold. A valid block holds at least its head
// and its checksum byte.
std::size_t extendedBlockLength(std::span<const std::uint8_t> read, std::size_t offset) {
  if (offset + kExtendedHeadLength >= read.size()) return 0;
  ByteReader in(read);
  in.seek(offset);
  const std::size_t length = in.u16();
  if (length <= kExtendedHeadLength || length > read.size() - offset) return 0;
  const auto block = read.subspan(offset, length);
  return sum8(block.first(length - 1)) == block[length - 1] ? length : 0;
}

}  // namespace

TReadBackImage normaliseReadBack(std::span<const std::uint8_t> read) {
  TReadBackImage result;
  result.Data.assign(read.begin(), read.end());
  if (read.size() < 7) return result;
  ByteReader in(read);
  const std::uint8_t headerLength = in.u8();
  const std::uint8_t letter = in.u8();
  in.seek(4);
  const std::uint8_t revision = in.u8();
  const std::size_t length = in.u16();
  // A stored length shorter than the header it is written in is no image
  // length; cutting to it would throw the image away.
  if (headerLength <= kImageHeaderMinLength || letter != kImageSignatureLetter || length < headerLength ||
      length > read.size()) {
    return result;
  }
  result.Recognised = true;
  result.Revision = revision;

  const std::size_t padding = (16 - length % 16) % 16;
  if (const std::size_t block = extendedBlockLength(read, length + padding); block != 0) {
    result.Data.resize(length + padding + block);
    return result;
  }
  const std::size_t fill = length % 16 == 0 ? 16 : 32 - length % 16;
  if (read.size() - length >= fill) {
    result.Data.resize(length + fill);
    std::fill(result.Data.begin() + static_cast<std::ptrdiff_t>(length), result.Data.end(), 0xFF);
  }
  return result;
}

std::string readBackFileName(const TReadBackImage& image, const TLIRModelList& models) {
  if (!image.Recognised) return {};
  const TLIRModel* model = models.FindModelByRevision(image.Revision);
  return model != nullptr ? model->Description() : std::string();
}

}  // namespace lir
