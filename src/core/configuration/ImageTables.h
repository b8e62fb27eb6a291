#pragma once
// The tables of the image beside the state machine: the universal transition
// times per output bit, the trend table and smart-address section of "smart"
// traffic lights, and the street lights with their switches.

namespace lir {

class ByteWriter;
class TImageInput;
struct TImageLayout;

// Option 0x0008: 32 entries of 12 bytes, entry j for output bit j.
void writeUnivTimes(ByteWriter& image, const TImageInput& input, const TImageLayout& layout);
// Option 0x0001: the trend table, then the smart-address section, both over
// the grid trends in grid order.
void writeSmartTables(ByteWriter& image, const TImageInput& input, const TImageLayout& layout);
// Option 0x1000: one entry per street light.
void writeStreetLights(ByteWriter& image, const TImageInput& input, const TImageLayout& layout);

}  // namespace lir
