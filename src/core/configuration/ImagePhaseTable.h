#pragma once
// The phase table (option "Спецфазы"): every numbered phase once, in number
// order, so the controller can jump to a phase by its number: work phases as
// in their own records, call phases back to КК, and special phases into the
// phase their NextPhase names.

namespace lir {

class ByteWriter;
class TImageInput;
struct TImageLayout;

void writePhaseTable(ByteWriter& image, const TImageInput& input, const TImageLayout& layout);

}  // namespace lir
