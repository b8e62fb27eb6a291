/*
 * Serializes one state record and reports its length. imageRecordLength must match what
 * writeImageRecord emits, since record offsets are planned from that length before any byte is
 * written.
 */
#include "core/configuration/ImageRecord.h"

#include <span>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/configuration/ImageError.h"

namespace lir {

namespace {

// Length, type, masks, three links, duration and checksum.
constexpr std::size_t kBaseLength = 1 + 1 + 4 + 4 + 2 + 2 + 2 + 1 + 2;
// Call2Next exists only in the ТВП2 variant.
constexpr std::size_t kCall2Length = 2;

}  // namespace

std::size_t imageRecordLength(const TImageRecord& record, bool tvp2) {
  // For example, a phase-table entry with one extra byte in the ТВП2 variant takes 19 + 1 + 2 = 22
  // bytes.
  return kBaseLength + record.Extra.size() + (tvp2 ? kCall2Length : 0);
}

void writeImageRecord(ByteWriter& image, const TImageRecord& record, bool tvp2) {
  const std::size_t start = image.position();
  // The length byte counts the whole record, its checksum included, and must fit one byte.
  image.u8(imageByte(static_cast<long long>(imageRecordLength(record, tvp2)), "длина записи шага"));
  image.u8(record.Type);
  image.u32(record.Masks.On);
  image.u32(record.Masks.Steady);
  image.u16(imageOffset(record.Links.Next));
  image.u16(imageOffset(record.Links.AltNext));
  image.u16(imageOffset(record.Links.Call1Next));
  image.u8(imageByte(record.Duration, "длительность шага, с"));
  image.bytes(record.Extra);
  if (tvp2) image.u16(imageOffset(record.Links.Call2Next));
  // The checksum covers everything from the length byte through Call2Next.
  image.u16(sum16(std::span<const std::uint8_t>(image.data()).subspan(start)));
}

}  // namespace lir
