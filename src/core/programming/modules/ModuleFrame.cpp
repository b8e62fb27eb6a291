/*
 * Builds the frames sent to a module device and cuts the frames it sends back out of a byte
 * stream. buildModuleFrame writes the wake word, length, command, payload and check byte in that
 * order. TModuleReceiveBuffer appends each arrival to data_ and asks ShapeAt, position by
 * position, whether a frame starts there; FrameSizeAt gives that frame's full length from its
 * length field. Bytes before the first complete frame are discarded, and only a tail that may
 * still become a frame is kept between calls.
 */
#include "core/programming/modules/ModuleFrame.h"

#include <algorithm>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"

namespace lir {

std::vector<std::uint8_t> buildModuleFrame(const TWakeWord& wake, std::uint8_t command,
                                           std::span<const std::uint8_t> payload) {
  ByteWriter out;
  out.bytes(wake);
  // L counts the command byte too, so an empty payload gives L = 1 and a frame of 8 bytes.
  out.u16(static_cast<std::uint16_t>(payload.size() + 1));
  out.u8(command);
  out.bytes(payload);
  // The check byte sums everything written so far, the wake word included.
  out.u8(sum8(out.data()));
  return out.take();
}

std::size_t TModuleReceiveBuffer::FrameSizeAt(std::size_t pos) const {
  // The length is little-endian in the two bytes after the wake word, so the caller must hold at
  // least 6 bytes at pos.
  return std::size_t{data_[pos + 4]} + (std::size_t{data_[pos + 5]} << 8) + kModuleFrameOverhead;
}

TModuleReceiveBuffer::TShape TModuleReceiveBuffer::ShapeAt(std::size_t pos) const {
  const std::size_t left = data_.size() - pos;
  const std::size_t compared = std::min<std::size_t>(left, wake_.size());
  // A short tail compares only the bytes it has, so a partial wake word at the end counts as
  // waiting rather than junk.
  if (!std::equal(wake_.begin(), wake_.begin() + static_cast<std::ptrdiff_t>(compared), data_.begin() + static_cast<std::ptrdiff_t>(pos))) {
    return TShape::NotFrame;
  }
  if (left < 6) return TShape::Incomplete;
  // L counts the command, so 0 is no frame; nor is one that could never fit.
  const std::size_t length = std::size_t{data_[pos + 4]} + (std::size_t{data_[pos + 5]} << 8);
  if (length == 0) return TShape::NotFrame;
  const std::size_t size = FrameSizeAt(pos);
  // With a capacity of 8192 this rejects any L above 8185.
  if (size > kCapacity) return TShape::NotFrame;
  if (left < size) return TShape::Incomplete;
  const auto frame = std::span<const std::uint8_t>(data_).subspan(pos, size);
  return sum8(frame.first(size - 1)) == frame[size - 1] ? TShape::Complete : TShape::NotFrame;
}

std::vector<TModuleFrame> TModuleReceiveBuffer::Add(std::span<const std::uint8_t> bytes) {
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  std::vector<TModuleFrame> frames;
  std::size_t pos = 0;
  for (;;) {
    // The first complete frame wins over an earlier start that is still
    // waiting: a device sends whole frames, so that start was junk.
    std::size_t firstWaiting = data_.size();
    std::size_t complete = data_.size();
    for (std::size_t p = pos; p < data_.size(); ++p) {
      const TShape shape = ShapeAt(p);
      if (shape == TShape::Complete) {
        complete = p;
        break;
      }
      if (shape == TShape::Incomplete && firstWaiting == data_.size()) firstWaiting = p;
    }
    if (complete == data_.size()) {
      // Keeps everything from the first start that is still waiting; when there is none, pos is
      // the end and every byte is dropped.
      pos = firstWaiting;
      break;
    }
    const std::size_t size = FrameSizeAt(complete);
    TModuleFrame frame;
    frame.Command = data_[complete + 6];
    frame.Payload.assign(data_.begin() + static_cast<std::ptrdiff_t>(complete + 7),
                         data_.begin() + static_cast<std::ptrdiff_t>(complete + size - 1));
    frames.push_back(std::move(frame));
    pos = complete + size;
  }
  data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(pos));
  return frames;
}

}  // namespace lir
