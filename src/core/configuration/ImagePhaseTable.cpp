/*
 * Writes the phase table: a count byte, then one record per phase in layout.PhaseTable, in that
 * order. TPhaseTableWriter::Entry builds each record and writeImageRecord appends it. The owning
 * list decides the type byte and the links. Work phases take their number and the links from
 * workPhaseLinks. Special phases add kSpecialPhaseTypeFlag and send every path to one target, with
 * the call paths only when that call is enabled. Every other phase adds kCallPhaseTypeFlag and
 * sends all four paths to the all-red record. The writer only holds references to the input and
 * the layout, so both must outlive it.
 */
#include "core/configuration/ImagePhaseTable.h"

#include <algorithm>

#include "core/common/ByteStream.h"
#include "core/configuration/ImageChains.h"
#include "core/configuration/ImageError.h"
#include "core/configuration/ImageInput.h"
#include "core/configuration/ImageLayout.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"

namespace lir {

namespace {

class TPhaseTableWriter {
 public:
  TPhaseTableWriter(const TImageInput& input, const TImageLayout& layout) : in_(input), l_(layout) {}

  TImageRecord Entry(const TPhase& phase) const {
    TImageRecord entry;
    entry.Masks = mainPartMasks(in_, phase);
    entry.Duration = phase.MinDuration();
    // Every entry carries a single zero extra byte, which imageRecordLength counts, so an entry is
    // one byte longer than a bare record.
    entry.Extra = {0};
    switch (phase.Owner().ListType()) {
      case pltWork: {
        // The position inside the owner's own list, which is what workPhaseLinks expects, not the
        // position in the phase table.
        const int index = phase.Owner().IndexOf(&phase);
        entry.Type = imageByte(phase.Number(), "номер фазы в таблице фаз");
        entry.Links = workPhaseLinks(in_, l_, index);
        break;
      }
      case pltSpecial: {
        entry.Type = imageByte(phase.Number() + kSpecialPhaseTypeFlag, "номер спецфазы в таблице фаз");
        const std::size_t next = SpecialNext(phase);
        // Next and AltNext always lead to the same target; a call path leads there only when that
        // call is configured, and is kNoRecord otherwise.
        entry.Links = {next, next, in_.Call1() ? next : kNoRecord, in_.Call2() ? next : kNoRecord};
        break;
      }
      default:  // a call phase
        entry.Type = imageByte(phase.Number() + kCallPhaseTypeFlag, "номер фазы ТВП в таблице фаз");
        entry.Links = {l_.AllRed.At, l_.AllRed.At, l_.AllRed.At, l_.AllRed.At};
        break;
    }
    return entry;
  }

 private:
  // A special phase listed here is reached through its entry; any other
  // phase through the record carrying its number, КК when there is none.
  std::size_t SpecialNext(const TPhase& phase) const {
    const TPhase* next = phase.NextPhase();
    // A special phase with no following phase ends in the all-red record.
    if (next == nullptr) return l_.AllRed.At;
    if (next->Owner().ListType() == pltSpecial) {
      const auto found = std::find(l_.PhaseTable.begin(), l_.PhaseTable.end(), next);
      if (found != l_.PhaseTable.end()) {
        const auto index = static_cast<std::size_t>(found - l_.PhaseTable.begin());
        // The +1 skips the table's count byte. For example, PhaseTableAt 0x200, entry length 22
        // and index 2 give 0x200 + 1 + 44 = 0x22D.
        return l_.PhaseTableAt + 1 + index * static_cast<std::size_t>(l_.PhaseTableEntryLength);
      }
    }
    // A work or call phase, or a special phase absent from the table, is reached through the
    // record that carries its number.
    return phaseRecordOf(l_, next->Number());
  }

  const TImageInput& in_;
  const TImageLayout& l_;
};

}  // namespace

void writePhaseTable(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  // The table must start where the layout planned it, because other records already hold that
  // offset.
  expectPlannedAt(image.position(), layout.PhaseTableAt);
  image.u8(imageByte(static_cast<long long>(layout.PhaseTable.size()), "число фаз в таблице фаз"));
  const TPhaseTableWriter writer(input, layout);
  // The ТВП2 flag decides whether each entry gets the extra Call2Next field.
  for (const TPhase* phase : layout.PhaseTable) writeImageRecord(image, writer.Entry(*phase), input.Tvp2());
}

}  // namespace lir
