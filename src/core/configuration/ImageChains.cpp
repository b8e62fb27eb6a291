/*
 * Writes every state-machine record of the image at the offset the layout planned for it: the
 * start record, its start-up steps, the КК record and its steps, each work phase with its
 * transition steps, then the ТВП1 and ТВП2 call lists. TChainWriter holds the writer, the input
 * and the layout, and each record goes through Put, which compares the writer's position with the
 * planned offset first. The write order therefore has to follow the layout's order. Links are
 * image offsets, with kNone where a record has no such successor. workPhaseLinks is shared with
 * the phase table so both carry the same links for a work phase.
 */
#include "core/configuration/ImageChains.h"

#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/configuration/ImageError.h"
#include "core/configuration/ImageInput.h"
#include "core/configuration/ImageLayout.h"
#include "core/configuration/ImageMasks.h"
#include "core/model/phases/Phase.h"

namespace lir {

namespace {

// The link value used wherever a record has no successor of that kind, for example a call link in
// an image without that call.
constexpr std::size_t kNone = kNoRecord;

// The flag is added before the range check, so the phase number plus the flag must still fit in
// one byte.
std::uint8_t phaseNumberByte(const TPhase& phase, std::uint8_t flag) {
  return imageByte(phase.Number() + flag, "номер фазы в записи");
}

// Per work cycle, how much longer than Tmin the phase runs.
std::vector<std::uint8_t> perCycleBytes(const TImageInput& input, const TPhase& phase) {
  std::vector<std::uint8_t> bytes;
  // One byte per work cycle, as many as PerCycleBytes says; with Durations 25 in cycle 1 and Tmin
  // 10 the byte is 15, and a duration below Tmin is negative, so imageByte rejects it with a text
  // naming the phase and the 1-based cycle.
  for (int c = 0; c < input.PerCycleBytes(); ++c) {
    const std::string what = sformat("удлинение фазы %s в цикле %d сверх Tmin, с", phase.Caption().c_str(), c + 1);
    bytes.push_back(imageByte(phase.Durations().Get(c) - phase.MinDuration(), what.c_str()));
  }
  return bytes;
}

class TChainWriter {
 public:
  TChainWriter(ByteWriter& image, const TImageInput& input, const TImageLayout& layout)
      : image_(image), in_(input), l_(layout), r_(static_cast<std::size_t>(layout.StepLength)) {}

  // This order is the order of offsets in the layout; writing a part earlier or later would leave
  // the writer at a position other than the planned one.
  void Run() {
    StartRecord();
    StartSteps();
    AllRedRecord();
    AllRedSteps();
    WorkPhases();
    CallList(l_.Call1, true);
    CallList(l_.Call2, false);
  }

 private:
  void Put(const TImageRecord& record, std::size_t at) {
    expectPlannedAt(image_.position(), at);
    writeImageRecord(image_, record, in_.Tvp2());
  }

  // Step `step` of a chain, counted from 0; with StepsAt 200 and r_ 19, step 2 lies at 238.
  std::size_t StepAt(const TPhaseChain& chain, int step) const {
    return chain.StepsAt + r_ * static_cast<std::size_t>(step);
  }

  // Marked steps are skipped by the controller, but only in a certified build.
  std::uint8_t StepType(const TPhase& phase, int step) const {
    // IsSkipStep counts steps from 1, hence step + 1.
    return in_.Certified() && phase.IsSkipStep(step + 1) ? kSkippedStepRecordType : kStepRecordType;
  }

  void PutStep(const TPhaseChain& chain, int step, std::uint8_t type, const TRecordLinks& links) {
    TImageRecord record;
    record.Type = type;
    record.Masks = transitionStepMasks(in_, *chain.Phase, step);
    record.Links = links;
    // A step lasts its own part of the transition, up to the next change.
    record.Duration = transitionStepLength(*chain.Phase, step);
    Put(record, StepAt(chain, step));
  }

  // A phase record runs the phase's Tmin; `extra` carries the per-cycle bytes after the common
  // fields.
  void PutPhase(const TPhaseChain& chain, std::uint8_t type, const TRecordLinks& links,
                std::vector<std::uint8_t> extra) {
    TImageRecord record;
    record.Type = type;
    record.Masks = mainPartMasks(in_, *chain.Phase);
    record.Links = links;
    record.Duration = chain.Phase->MinDuration();
    record.Extra = std::move(extra);
    Put(record, chain.At);
  }

  // With the quick transition, the start-up records lead a call straight to
  // the list's first call phase.
  std::size_t QuickCallTarget(const TCallChain& call) const {
    // Reads the first call phase, so a used call list must have at least one middle phase when the
    // quick transition is on.
    return in_.Has(poQuickCall) && call.Used ? call.Middle.front().At : kNone;
  }

  // The start record shows vehicle yellow for 1 s; Next leads into КК, AltNext back to the start
  // record itself, and the call links lead straight into the call lists only under the quick
  // transition.
  void StartRecord() {
    TImageRecord record;
    record.Type = kStartRecordType;
    record.Masks = {vehicleYellowMask(in_), 0};
    record.Links = {l_.AllRed.At, l_.Start.At, QuickCallTarget(l_.Call1), QuickCallTarget(l_.Call2)};
    record.Duration = 1;
    Put(record, l_.Start.At);
  }

  void StartSteps() {
    for (int j = 0; j < l_.Start.Steps; ++j) {
      // Each step links to the offset right after it, so the last start-up step leads to whatever
      // the layout places next; the call links follow the same course only under the quick
      // transition.
      const std::size_t next = StepAt(l_.Start, j) + r_;
      const std::size_t call = in_.Has(poQuickCall) ? next : kNone;
      PutStep(l_.Start, j, kStepRecordType, {next, next, call, call});
    }
  }

  void AllRedRecord() {
    TImageRecord record;
    record.Type = kStepRecordType;
    record.Masks = mainPartMasks(in_, *l_.AllRed.Phase);
    // Next is the record right after the КК record, which carries no extra bytes and so is r_
    // long; AltNext goes back to the start record.
    record.Links = {l_.AllRed.At + r_, l_.Start.At, QuickCallTarget(l_.Call1), QuickCallTarget(l_.Call2)};
    record.Duration = l_.AllRed.Phase->MinDuration();
    Put(record, l_.AllRed.At);
  }

  void AllRedSteps() {
    for (int j = 0; j < l_.AllRed.Steps; ++j) {
      const std::size_t next = StepAt(l_.AllRed, j) + r_;
      // A call link follows the normal course only when that call exists in the image.
      PutStep(l_.AllRed, j, kStepRecordType, {next, next, in_.Call1() ? next : kNone, in_.Call2() ? next : kNone});
    }
  }

  void WorkPhases() {
    // Only the last work phase's last step closes the round back to the first work phase.
    const std::size_t last = l_.Work.size() - 1;
    for (std::size_t i = 0; i < l_.Work.size(); ++i) {
      const TPhaseChain& chain = l_.Work[i];
      PutPhase(chain, phaseNumberByte(*chain.Phase, 0), workPhaseLinks(in_, l_, static_cast<int>(i)),
               perCycleBytes(in_, *chain.Phase));
      for (int j = 0; j < chain.Steps; ++j) {
        // Header 9 still names the first work phase here: the round closes
        // on it, AltNext included.
        const std::size_t next = i == last && j == chain.Steps - 1 ? l_.FirstWorkAt() : StepAt(chain, j) + r_;
        // Transition steps of work phases may be skipped in a certified build; start-up and КК
        // steps always use kStepRecordType.
        PutStep(chain, j, StepType(*chain.Phase, j),
                {next, next, in_.Call1() ? next : kNone, in_.Call2() ? next : kNone});
      }
    }
  }

  // The list's own call link follows the normal course; the other call is
  // not served inside a call.
  static TRecordLinks CallLinks(bool first, std::size_t next, std::size_t callTarget) {
    // ТВП1 records carry the target in Call1Next, ТВП2 records in Call2Next; the other call link
    // is always kNone.
    return first ? TRecordLinks{next, next, callTarget, kNone} : TRecordLinks{next, next, kNone, callTarget};
  }

  void CallList(const TCallChain& call, bool first) {
    // An unused call list writes nothing, so the layout must reserve no bytes for it.
    if (!call.Used) return;
    const TPhaseChain& entry = call.Entry;
    // The entry steps are the transition from the last work phase into the call.
    for (int j = 0; j < entry.Steps; ++j) {
      const std::size_t next = StepAt(entry, j) + r_;
      PutStep(entry, j, StepType(*entry.Phase, j), CallLinks(first, next, next));
    }
    // Call-phase records are marked with kCallPhaseTypeFlag only in images with ТВП2.
    const std::uint8_t flag = in_.Tvp2() ? kCallPhaseTypeFlag : 0;
    const auto phaseLength = static_cast<std::size_t>(l_.PhaseLength);
    for (std::size_t m = 0; m < call.Middle.size(); ++m) {
      const TPhaseChain& chain = call.Middle[m];
      const bool lastMiddle = m + 1 == call.Middle.size();
      // The last call phase with no steps goes straight back to the first work phase; any other
      // phase goes to the record right after it, its own first step or the next call phase.
      const std::size_t next = lastMiddle && chain.Steps == 0 ? l_.FirstWorkAt() : chain.At + phaseLength;
      // Under the quick transition, a new call during the last call phase goes to КК; otherwise it
      // follows Next.
      const std::size_t callTarget = in_.Has(poQuickCall) && lastMiddle ? l_.AllRed.At : next;
      // Call phases run their Tmin in every cycle.
      PutPhase(chain, phaseNumberByte(*chain.Phase, flag), CallLinks(first, next, callTarget),
               std::vector<std::uint8_t>(static_cast<std::size_t>(in_.PerCycleBytes()), 0));
      for (int j = 0; j < chain.Steps; ++j) {
        const std::size_t stepNext =
            lastMiddle && j == chain.Steps - 1 ? l_.FirstWorkAt() : StepAt(chain, j) + r_;
        PutStep(chain, j, StepType(*chain.Phase, j), CallLinks(first, stepNext, stepNext));
      }
    }
  }

  ByteWriter& image_;
  const TImageInput& in_;
  const TImageLayout& l_;
  std::size_t r_;
};

}  // namespace

// Next is the record after the phase record, its first step or the next phase, except for a last
// phase without steps, which wraps to the first work phase. AltNext differs from Next only on the
// last work phase, where it leads to the start-up steps. Without the quick transition a call
// leaves the round only from the last work phase, into the call's entry steps; every earlier phase
// keeps its call link on the normal course. With the quick transition every work phase sends an
// existing call to КК.
TRecordLinks workPhaseLinks(const TImageInput& input, const TImageLayout& layout, int index) {
  const auto i = static_cast<std::size_t>(index);
  const TPhaseChain& chain = layout.Work[i];
  const bool last = i + 1 == layout.Work.size();
  const std::size_t after = chain.At + static_cast<std::size_t>(layout.PhaseLength);
  TRecordLinks links;
  links.Next = last && chain.Steps == 0 ? layout.FirstWorkAt() : after;
  links.AltNext = last ? layout.StartStepsAt() : links.Next;
  if (input.Has(poQuickCall)) {
    links.Call1Next = input.Call1() ? layout.AllRed.At : kNone;
    links.Call2Next = input.Call2() ? layout.AllRed.At : kNone;
  } else {
    links.Call1Next = !input.Call1() ? kNone : last ? layout.Call1.Entry.StepsAt : after;
    links.Call2Next = !input.Call2() ? kNone : last ? layout.Call2.Entry.StepsAt : after;
  }
  return links;
}

// Work phases are searched first, then ТВП1 and ТВП2 call phases; the first match wins, so a
// number used in several chains yields the earliest one.
std::size_t phaseRecordOf(const TImageLayout& layout, int number) {
  for (const TPhaseChain& chain : layout.Work) {
    if (chain.Phase->Number() == number) return chain.At;
  }
  for (const TCallChain* call : {&layout.Call1, &layout.Call2}) {
    for (const TPhaseChain& chain : call->Middle) {
      if (chain.Phase->Number() == number) return chain.At;
    }
  }
  return layout.AllRed.At;
}

void writeStateMachine(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  // The writer only lives for this call; it keeps references to the image, the input and the
  // layout.
  TChainWriter(image, input, layout).Run();
}

}  // namespace lir
