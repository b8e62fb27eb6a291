#pragma once
// What the programming window keeps of a configuration it has read: the
// device answers its whole configuration memory, or as much of it as the
// image's header announced, and the image is cut back to its own length.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lir {

// The main controller's memory, and the longest image it holds.
inline constexpr std::size_t kMainConfigMemory = 2048;

// A main-controller image (byte 0, "LIR" at 1, its length b at offset 5) is
// cut to min(b, what was read) and followed by the builder's trailing fill of
// 0xFF: 16 bytes when the length is a multiple of 16, else up to the next
// multiple of 16 and 16 more, never past 2048 bytes. An image of 2048 bytes or
// more, or one without the mark, stays as read. Nothing read is no image.
std::optional<std::vector<std::uint8_t>> trimMainConfig(std::span<const std::uint8_t> read);

// An HRZ image ("HRZ1", its length at offset 4) is cut to its length when
// more was read. Nothing read is no image.
std::optional<std::vector<std::uint8_t>> trimHrzConfig(std::span<const std::uint8_t> read);

}  // namespace lir
