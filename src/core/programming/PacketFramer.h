#pragma once
// Cuts the received byte stream into packets. The bytes arrive in chunks of
// any size; a packet may be split over chunks or share one with others, and
// junk may stand between packets. Each whole packet with the right magic,
// length and CRC-8 is handed on once, in place, in the order received.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/programming/Packet.h"

namespace lir {

class TPacketFramer {
 public:
  using TPacketHandler = std::function<void(const TPacketView&)>;

  TPacketFramer();

  // Empties the buffer. Called from a packet handler it also ends the scan of
  // the chunk being fed: what was left of it belonged to the old link.
  void Reset();

  // Takes a chunk and hands every packet now complete to onPacket. Bytes that
  // do not fit into the buffer are dropped.
  void Feed(std::span<const std::uint8_t> chunk, const TPacketHandler& onPacket);

  // The bytes kept but not consumed (junk seen so far and a packet begun).
  std::size_t Pending() const { return end_ - start_; }

 private:
  // A packet standing at pos: its whole size, or 0 when there is none (yet).
  std::size_t PacketAt(std::size_t pos) const;

  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;  // the first byte not yet consumed
  std::size_t end_ = 0;    // just past the last byte received
  std::uint64_t resets_ = 0;
};

}  // namespace lir
