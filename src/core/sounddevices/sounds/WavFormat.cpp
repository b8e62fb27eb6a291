#include "core/sounddevices/sounds/WavFormat.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/common/ByteStream.h"

namespace lir {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kFmtSize = 16;
constexpr std::size_t kExtensibleFmtSize = 40;
constexpr std::uint16_t kExtensionSize = 22;
// KSDATAFORMAT_SUBTYPE_PCM after its first two bytes (which hold the format 1).
constexpr std::array<std::uint8_t, 14> kPcmGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool isId(std::span<const std::uint8_t> bytes, std::string_view id) {
  return std::equal(bytes.begin(), bytes.end(), id.begin(), id.end(),
                    [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
}

// The "fmt " chunk body; false for anything but PCM.
bool readFormat(ByteReader body, TWavInfo& info) {
  if (body.size() < kFmtSize) return false;
  const std::uint16_t tag = body.u16();
  info.Channels = body.u16();
  info.SampleRate = static_cast<int>(std::min<std::uint32_t>(body.u32(), 0x7FFFFFFF));
  body.skip(4);  // bytes per second: derived, not trusted
  info.BlockAlign = body.u16();
  info.BitsPerSample = body.u16();
  if (tag == kFormatPcm) return true;
  if (tag != kFormatExtensible || body.size() < kExtensibleFmtSize) return false;
  if (body.u16() < kExtensionSize) return false;
  body.skip(2 + 4);  // valid bits, channel mask
  if (body.u16() != kFormatPcm) return false;
  const std::span<const std::uint8_t> tail = body.view(kPcmGuidTail.size());
  return std::equal(tail.begin(), tail.end(), kPcmGuidTail.begin());
}

}  // namespace

std::int64_t TWavInfo::DurationMs() const {
  if (BlockAlign <= 0 || SampleRate <= 0) return 0;
  const auto frames = static_cast<std::int64_t>(DataSize / static_cast<std::size_t>(BlockAlign));
  return frames * 1000 / SampleRate;
}

std::optional<TWavInfo> ParseWav(std::span<const std::uint8_t> file) {
  ByteReader in(file);
  if (file.size() < 12 || !isId(in.view(4), "RIFF")) return std::nullopt;
  in.skip(4);  // the RIFF size: the chunks are bounded by the file instead
  if (!isId(in.view(4), "WAVE")) return std::nullopt;

  TWavInfo info;
  bool haveFormat = false;
  bool haveData = false;
  while (in.remaining() >= 8 && !(haveFormat && haveData)) {
    const std::span<const std::uint8_t> id = in.view(4);
    const std::uint64_t size = in.u32();
    const std::size_t available = in.remaining();
    if (isId(id, "fmt ") && !haveFormat) {
      if (size > available || !readFormat(ByteReader(in.view(static_cast<std::size_t>(size))), info)) {
        return std::nullopt;
      }
      haveFormat = true;
      in.seek(in.position() - static_cast<std::size_t>(size));
    } else if (isId(id, "data") && !haveData) {
      info.DataOffset = in.position();
      info.DataSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, available));
      haveData = true;
    }
    // The next chunk follows the body and its pad byte; a body that runs
    // past the file ends the walk.
    const std::uint64_t step = size + (size & 1U);
    if (step > available) break;
    in.skip(static_cast<std::size_t>(step));
  }
  if (!haveFormat || !haveData) return std::nullopt;
  if (info.Channels == 0 || info.BlockAlign == 0 || info.SampleRate == 0) return std::nullopt;
  return info;
}

}  // namespace lir
