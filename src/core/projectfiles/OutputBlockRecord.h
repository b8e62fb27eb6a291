#pragma once
// The output-block settings in the project file. The file format left this
// section to each writer, so it is a record of our own with a tag and a
// version of its own, all little-endian:
//
//   "PRA1"   4 bytes, ASCII
//   u8       record version, 1
//   u8       channels per block, 1..32
//   u8       number of blocks n
//   n blocks, channel by channel, 3 bytes each: u8 controller index and u8
//            output index within that controller (FF FF: no output), u8
//            brightness value of the channel
//   i16      time-zone offset, minutes
//   u8       summer-time type
//   u8       blocks allowed to fail
//   i16      longitude, i16 latitude, i16 horizon correction, degrees
//   u8       brightness at night, u8 brightness by day, percent
//   u8       city length L, then L bytes of the city in Windows-1251
//
// A later version may append fields; a reader of version 1 reads its own
// fields and leaves the rest.

#include <string>

namespace lir {

class ByteReader;
class ByteWriter;
class TProject;

inline constexpr const char* kOutputBlocksUnknownWarning =
    "Настройки выносных блоков в файле не распознаны, установлены значения по умолчанию.";

void WriteOutputBlockRecord(ByteWriter& out, const TProject& project);

// Reads the record at the reader's position into the project's output-block
// settings, which stay as they are unless the whole record is sound. A record
// without the tag is no failure: the settings keep their defaults and
// `warning` gets kOutputBlocksUnknownWarning. Answers a failure text, empty
// when the record was read or skipped.
std::string ReadOutputBlockRecord(ByteReader& in, TProject& project, std::string& warning);

}  // namespace lir
