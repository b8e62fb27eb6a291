#pragma once
// The byte layout of one step record, phase record or phase-table entry: a
// state of the controller's state machine with its lamps, its duration and
// the records that follow it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/configuration/ImageMasks.h"

namespace lir {

class ByteWriter;

// Where the state machine goes from a record; kNoRecord (0xFFFF) for none.
struct TRecordLinks {
  std::size_t Next = 0;
  std::size_t AltNext = 0;    // when the cycle is left
  std::size_t Call1Next = 0;  // when a ТВП1 call is served
  std::size_t Call2Next = 0;  // when a ТВП2 call is served (ТВП2 variant only)

  bool operator==(const TRecordLinks&) const = default;
};

struct TImageRecord {
  std::uint8_t Type = 0;
  TStepMasks Masks;
  TRecordLinks Links;
  // Seconds of a step, Tmin of a phase.
  int Duration = 0;
  // A phase record's per-cycle bytes; a phase-table entry's zero byte.
  std::vector<std::uint8_t> Extra;
};

// Appends the record: length, type, the two masks, Next, AltNext, Call1Next,
// the duration, the extra bytes, Call2Next in the ТВП2 variant, and the
// checksum over all of it. Throws EImageError for a duration beyond its byte
// or an offset beyond 16 bits.
void writeImageRecord(ByteWriter& image, const TImageRecord& record, bool tvp2);

// The length writeImageRecord gives the record.
std::size_t imageRecordLength(const TImageRecord& record, bool tvp2);

}  // namespace lir
