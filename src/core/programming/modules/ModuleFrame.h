#pragma once
// The frames of the module devices, the same both ways: the kind's wake word
// (4 bytes), the length L (u16: the command and the payload), the command, the
// payload, and a check byte, the sum modulo 256 of the L + 6 bytes before it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/programming/modules/ModuleKinds.h"

namespace lir {

inline constexpr std::size_t kModuleFrameOverhead = 7;  // wake word, length, check

std::vector<std::uint8_t> buildModuleFrame(const TWakeWord& wake, std::uint8_t command,
                                           std::span<const std::uint8_t> payload = {});

struct TModuleFrame {
  std::uint8_t Command = 0;
  std::vector<std::uint8_t> Payload;
};

// Collects what the device sends and cuts frames out of it. Bytes that cannot
// begin a frame are dropped as soon as that is clear, so junk (a device of
// another kind, line noise) never fills the buffer, and a frame is never
// larger than the buffer: a length that would not fit is no frame.
class TModuleReceiveBuffer {
 public:
  static constexpr std::size_t kCapacity = 8192;

  explicit TModuleReceiveBuffer(const TWakeWord& wake) : wake_(wake) {}

  // Adds received bytes; answers the frames they completed, in order.
  std::vector<TModuleFrame> Add(std::span<const std::uint8_t> bytes);
  // Bytes kept for a frame that is not complete yet.
  std::size_t Pending() const { return data_.size(); }
  void Clear() { data_.clear(); }

 private:
  enum class TShape { NotFrame, Incomplete, Complete };
  TShape ShapeAt(std::size_t pos) const;
  std::size_t FrameSizeAt(std::size_t pos) const;

  TWakeWord wake_;
  std::vector<std::uint8_t> data_;
};

}  // namespace lir
