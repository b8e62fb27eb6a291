#pragma once
// The image header: what the controller reads first (its length, "LIR", the
// model revision, the image length, where the start record, the start-up
// steps and the year plan lie, the phase count, the lamp-monitoring masks,
// the option flags) and, by header length, the offsets of the optional
// tables. Every value is known from the layout, so the header is written
// whole, checksum included, before the records.

#include <cstdint>

namespace lir {

class ByteWriter;
class TImageInput;
struct TImageLayout;

void writeImageHeader(ByteWriter& image, const TImageInput& input, const TImageLayout& layout);

// Header byte 15: work phases and call phases, numbers 13..15 never given
// to a phase counted as well once there are more than 12.
int imagePhaseCount(const TImageInput& input);
// Header byte 35.
std::uint8_t imageFlags(const TImageInput& input);

}  // namespace lir
