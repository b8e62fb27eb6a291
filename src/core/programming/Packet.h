#pragma once
// A packet of the programming protocol, the same in both directions:
//
//   offset  size   field
//   0       4      magic 0xAA55A55A (bytes 5A A5 55 AA)
//   4       4      L = 1 + the number of data bytes (unsigned)
//   8       1      command
//   9       L - 1  data
//   8 + L   1      CRC-8 of bytes 0 .. 7 + L
//
// so a packet occupies L + 9 bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lir {

inline constexpr std::uint32_t kPacketMagic = 0xAA55A55A;
// Magic, length and check: what a packet holds besides its command and data.
inline constexpr std::size_t kPacketOverhead = 9;
// The offset of the data in a packet.
inline constexpr std::size_t kPacketDataOffset = 9;

// The host receives into 16384 bytes and sends from 16393, so a packet it can
// take has L of at most 16384 and one it sends at most 16393 - 9.
inline constexpr std::size_t kReceiveBufferSize = 16384;
inline constexpr std::size_t kSendBufferSize = 16393;
inline constexpr std::uint32_t kLargestPacketLength = 16384;

// The largest piece a write request can carry: its data are address, count
// and the piece, and the whole request must fit the send buffer.
inline constexpr std::uint32_t kLargestWritePiece = kSendBufferSize - kPacketOverhead - 1 - 8;
// The largest piece a read reply can carry into the receive buffer: offset,
// count and the piece.
inline constexpr std::uint32_t kLargestReadPiece = kReceiveBufferSize - kPacketOverhead - 1 - 8;

// A whole validated packet, viewed where it lies.
struct TPacketView {
  std::uint8_t Command = 0;
  std::span<const std::uint8_t> Data;   // L - 1 bytes after the command
  std::span<const std::uint8_t> Bytes;  // the whole packet, magic to check
};

// The bytes of one packet with its length and check filled in.
std::vector<std::uint8_t> buildPacket(std::uint8_t command, std::span<const std::uint8_t> data = {});

}  // namespace lir
