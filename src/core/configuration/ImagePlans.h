#pragma once
// The day, week and year plans of the image, each plan a record with its own
// checksum that the level above points at. Under the extended year plan the
// image keeps one fixed plan of each level (cycle 1 all year round) and the
// real plans go into the extended block.

namespace lir {

class ByteWriter;
class TImageInput;
struct TImageLayout;

void writePlans(ByteWriter& image, const TImageInput& input, const TImageLayout& layout);

// A day-plan item's cycle: the 1-based position of its work cycle, 254 for the
// ЖМ program, 255 for the ОС program.
inline constexpr int kImageYellowFlashingCode = 254;
inline constexpr int kImageOffCode = 255;

}  // namespace lir
