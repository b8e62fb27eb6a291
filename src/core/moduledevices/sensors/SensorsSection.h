#pragma once
// The sensors section of the ХРЗ image "HRZ1". Little-endian; offsets 16-bit
// from the start of the image.
//
// Section record, 14 bytes:
//   bytes 0-3    flags: bit 0 flag A, bit 1 flag B, bit 2 flag C
//   bytes 4-5    period
//   bytes 6-7    offset of the used-direction table
//   bytes 8-9    offset of the block table
//   bytes 10-11  size of the packed names document (0 when absent)
//   bytes 12-13  offset of the packed names document
// followed by
//   the used-direction table: a count, then per direction that a detector
//     serves its position in the directions, in list order;
//   per block, its detector list: a count, then per detector its number and
//     the position of its direction in the used-direction table (255: none);
//   the block table: a count, then per block its identifier (1 byte), its
//     distance (2, signed) and the offset of its detector list (2);
//   the names document (directions and blocks), packed in a BZX container.
//
// Reading takes the directions and blocks from the names document and their
// values from the tables. A document that cannot be read is passed over
// without a word; a table needing an entry then meets a list without it and
// fails with the list's index text, unless the document held an empty list:
// that is how one empty name is written, and it reads as one. Counts above
// the model's limits and values out of their ranges are refused.

#include <cstddef>

#include "core/moduledevices/ModuleImageReader.h"
#include "core/moduledevices/ModuleImageWriter.h"
#include "core/moduledevices/sensors/SensorsSettings.h"

namespace lir {

inline constexpr std::size_t kSensorsSectionSize = 14;
inline constexpr std::uint8_t kNoSensorTrend = 255;

// A table whose count exceeds the model's limit (the table's offset and the
// count).
inline constexpr const char* kSensorsTableCountText = "Sensors table from %d holds %d entries";
// An identifier, number or distance outside its range (the value and where
// it is stored).
inline constexpr const char* kSensorsValueRangeText = "Sensors value %d at %d out of range";

// Appends the section and its tables and document to the image; answers the
// record's offset.
std::size_t writeSensorsSection(TModuleImageWriter& image, const TSensorsSettings& settings);

// Reads the section whose record is at offset into settings, which must be
// fresh (reset). Throws with the first failure's text.
void readSensorsSection(const TModuleImageReader& image, std::size_t offset, TSensorsSettings& settings);

}  // namespace lir
