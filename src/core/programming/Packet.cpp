/*
 * Builds an outgoing packet in the layout Packet.h gives.
 */
#include "core/programming/Packet.h"

#include <stdexcept>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"

namespace lir {

std::vector<std::uint8_t> buildPacket(std::uint8_t command, std::span<const std::uint8_t> data) {
  // L counts the command too, so data can be at most 16383 bytes.
  if (data.size() + 1 > kLargestPacketLength) throw std::length_error("packet data too long");
  ByteWriter out;
  out.u32(kPacketMagic);
  out.u32(static_cast<std::uint32_t>(data.size() + 1));
  out.u8(command);
  out.bytes(data);
  // The CRC-8 covers every byte written so far, magic through data, and closes the packet.
  out.u8(crc8(out.data()));
  return out.take();
}

}  // namespace lir
