#pragma once
// The state machine of the image: the yellow-flashing start record, the
// start-up steps into КК and on into the first work phase, the work phases
// with their transition steps going round, and the ТВП1 and ТВП2 calls that
// leave the round after the last work phase and come back to the first.

#include <cstddef>

#include "core/configuration/ImageRecord.h"

namespace lir {

class ByteWriter;
class TImageInput;
struct TImageLayout;

// Writes every record from the start record to the last call step at the
// offsets of the layout.
void writeStateMachine(ByteWriter& image, const TImageInput& input, const TImageLayout& layout);

// The links of the record of work phase `index`; the phase table repeats them.
TRecordLinks workPhaseLinks(const TImageInput& input, const TImageLayout& layout, int index);

// The offset of the work- or call-phase record carrying the number; the КК
// record's offset when none does.
std::size_t phaseRecordOf(const TImageLayout& layout, int number);

}  // namespace lir
