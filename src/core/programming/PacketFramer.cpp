#include "core/programming/PacketFramer.h"

#include <algorithm>
#include <cstring>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"

namespace lir {

TPacketFramer::TPacketFramer() : buffer_(kReceiveBufferSize, 0) {}

void TPacketFramer::Reset() {
  std::fill(buffer_.begin(), buffer_.end(), std::uint8_t{0});
  start_ = 0;
  end_ = 0;
  ++resets_;
}

std::size_t TPacketFramer::PacketAt(std::size_t pos) const {
  ByteReader head(std::span<const std::uint8_t>(buffer_).subspan(pos, end_ - pos));
  if (head.u32() != kPacketMagic) return 0;
  const std::uint32_t length = head.u32();
  // L counts the command byte, so 0 is no packet; anything longer than the
  // buffer could never be completed and would only stall the scan.
  if (length == 0 || length > kLargestPacketLength) return 0;
  const std::uint64_t size = std::uint64_t{length} + kPacketOverhead;
  if (size > end_ - pos) return 0;
  const auto checked = std::span<const std::uint8_t>(buffer_).subspan(pos, static_cast<std::size_t>(size) - 1);
  if (crc8(checked) != buffer_[pos + checked.size()]) return 0;
  return static_cast<std::size_t>(size);
}

void TPacketFramer::Feed(std::span<const std::uint8_t> chunk, const TPacketHandler& onPacket) {
  if (chunk.empty()) return;
  if (end_ + chunk.size() > buffer_.size() && start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  // A buffer full of bytes that never form a packet takes nothing more; the
  // link watchdog closes such a link and the next connection starts empty.
  const std::size_t taken = std::min(chunk.size(), buffer_.size() - end_);
  std::copy_n(chunk.begin(), taken, buffer_.begin() + static_cast<std::ptrdiff_t>(end_));
  end_ += taken;

  const std::uint64_t resets = resets_;
  std::size_t pos = start_;
  while (end_ - pos >= kPacketOverhead) {
    const std::size_t size = PacketAt(pos);
    if (size == 0) {
      ++pos;
      continue;
    }
    const auto bytes = std::span<const std::uint8_t>(buffer_).subspan(pos, size);
    onPacket(TPacketView{bytes[8], bytes.subspan(kPacketDataOffset, size - kPacketOverhead - 1), bytes});
    if (resets_ != resets) return;
    // The magic is wiped, so the packet is never found a second time.
    std::fill_n(buffer_.begin() + static_cast<std::ptrdiff_t>(pos), 4, std::uint8_t{0});
    pos += size;
    start_ = pos;
  }
}

}  // namespace lir
