#pragma once
// The device's sound memory is written in blocks of 264 bytes: each sound
// starts where the previous one's last block ended.

#include <cstdint>

namespace lir {

inline constexpr std::uint32_t kFlashBlockSize = 264;

// The bytes of flash a sound of `length` bytes occupies (a whole number of
// blocks).
constexpr std::uint64_t flashSpan(std::uint64_t length) {
  return (length + kFlashBlockSize - 1) / kFlashBlockSize * kFlashBlockSize;
}

}  // namespace lir
