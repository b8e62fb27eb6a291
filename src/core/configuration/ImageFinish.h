#pragma once
// The end of a build: the image checksum, the checks of the length the
// header states against the bytes written and against the model's memory,
// and what follows the image in the controller's memory (0xFF fill, or under
// the extended year plan a 0x00 fill and the extended block).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lir {

class TLIRModel;

// The 16-bit sum of every byte before the last two, into the last two.
void closeImageChecksum(std::vector<std::uint8_t>& image);

// Throws EImageError "Ошибка подсчета размера данных." when header bytes 5..6
// differ from the image's length, and the model's size message when the
// image is longer than MaxRAMSize.
void checkImageLength(const std::vector<std::uint8_t>& image, const TLIRModel& model);

// 16 when the length is a multiple of 16, else up to the second next 16-byte
// boundary: 100 gets 28, 96 gets 16.
std::size_t ordinaryFillLength(std::size_t length);
// Up to the next 16-byte boundary (0 on one).
std::size_t extendedFillLength(std::size_t length);

// Ordinary: the 0xFF fill when it still fits the model, else nothing.
void appendOrdinaryFill(std::vector<std::uint8_t>& image, const TLIRModel& model);
// Extended: the 0x00 fill and the block; the model's size message, with the
// excess of all three, when they do not fit.
void appendExtendedBlock(std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& block,
                         const TLIRModel& model);

}  // namespace lir
