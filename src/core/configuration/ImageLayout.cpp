/*
 * Plans the image before any byte is written. TPlanner walks the sections in writing order with a
 * running offset, and Take reserves each section and returns where it starts. The order is: header
 * with checksum, adaptive blocks, start and all-red chains, work-phase chains, call chains, phase
 * table, plans, optional tables and the image checksum. The final offset becomes L. The writers
 * compare their positions with these offsets through expectPlannedAt, so any change to a section's
 * size must be made both here and in its writer. Refusals come from the phase table check and the
 * length check, before anything is written.
 */
#include "core/configuration/ImageLayout.h"

#include "core/common/Format.h"
#include "core/configuration/ImageError.h"
#include "core/configuration/ImageInput.h"
#include "core/configuration/PraSection.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

namespace {

// Phase numbers 1 to 32 are looked up for the phase table.
constexpr int kHighestTableNumber = 32;
// Day, week and year record of the extended year plan.
constexpr std::size_t kExtendedDayPlanSize = 6;
constexpr std::size_t kExtendedWeekPlanSize = 6;
constexpr std::size_t kExtendedYearPlanSize = 7;

class TPlanner {
 public:
  TPlanner(const TImageInput& input, TImageLayout& layout) : in_(input), l_(layout) {}

  void Run() {
    const TPhaseStg& phases = in_.Project().Phases();
    l_.HeaderLength = in_.HeaderLength();
    l_.StepLength = in_.StepLength();
    l_.PhaseLength = in_.PhaseRecordLength();
    // The records start after the header and its two-byte checksum.
    at_ = static_cast<std::size_t>(l_.HeaderLength) + 2;

    if (in_.Has(poAdaptive)) {
      // Block 1 has a fixed size; block 2 is sized by the project's adaptive settings.
      l_.AdaptiveAt = Take(TAdaptiveSettings::ImageBlock1Size());
      l_.Adaptive2At = Take(static_cast<std::size_t>(in_.Project().Adaptive().ImageBlock2Size()));
    }

    const TPhaseList& start = phases.StartPhases();
    // The start record takes the size of a step record (R), not a phase record.
    l_.Start = Chain(*start.Item(0), R(), transitionStepCount(*start.Item(0)));
    const TPhase& allRed = *start.Item(1);
    // Quick start removes the all-red phase's steps into the first work phase, so the all-red
    // record is followed directly by the first work-phase record.
    l_.AllRed = Chain(allRed, R(), in_.Has(poQuickStart) ? 0 : transitionStepCount(allRed));

    const TPhaseList& work = phases.WorkPhases();
    for (int i = 0; i < work.Count(); ++i) l_.Work.push_back(PhaseChain(*work.Item(i)));
    PlanCall(phases.Call1Phases(), in_.Call1(), l_.Call1);
    PlanCall(phases.Call2Phases(), in_.Call2(), l_.Call2);

    // The phase table lies after the call chains and before the plans, the order in which they are
    // written.
    if (in_.Has(poSpecPhases)) PlanPhaseTable(phases);
    PlanPlans();
    // The tables in the order they are written: universal times, smart
    // traffic lights, output blocks, street lights.
    if (in_.Has(poCalcTProm)) l_.UnivTimesAt = Take(kUnivTimesSize);
    if (in_.Has(poSmartSO)) {
      const auto trends = static_cast<std::size_t>(in_.Project().GridRowCount());
      // The trend table comes before the smart area; with 4 grid rows they take 25 and then 9
      // bytes.
      l_.TrendTableAt = Take(5 + 5 * trends);
      l_.SmartAt = Take(5 + trends);
    }
    if (in_.OutputBlocks()) {
      l_.OutputBlocksAt = Take(planPRASection(in_.Project().Pra(), in_.Model().InternalID()).Size);
    }
    if (in_.Has(poLedLight)) {
      const auto lights = static_cast<std::size_t>(in_.Project().StreetLights().Count());
      // For example, 3 lights take 1 + 7 * 3 = 22 bytes.
      l_.StreetLightsAt = Take(1 + kStreetLightEntrySize * lights);
    }
    // The checksum is reserved last, so L includes it but not the fill or the extended block.
    l_.ChecksumAt = Take(2);
    l_.Length = at_;
    CheckLength();
  }

 private:
  std::size_t R() const { return static_cast<std::size_t>(l_.StepLength); }

  // Returns the current offset and then advances it: with at_ = 38, Take(19) returns 38 and leaves
  // 57.
  std::size_t Take(std::size_t size) {
    const std::size_t here = at_;
    at_ += size;
    return here;
  }

  // A record of `recordSize` bytes (0: steps only), then the steps.
  TPhaseChain Chain(const TPhase& phase, std::size_t recordSize, int steps) {
    TPhaseChain chain;
    chain.Phase = &phase;
    chain.At = Take(recordSize);
    chain.Steps = steps;
    chain.StepsAt = Take(R() * static_cast<std::size_t>(steps));
    return chain;
  }
  TPhaseChain PhaseChain(const TPhase& phase) {
    return Chain(phase, static_cast<std::size_t>(l_.PhaseLength), transitionStepCount(phase));
  }

  // An unused list reserves nothing. The entry phase gets only its steps, the loop gives each
  // middle phase a record with its steps, and the exit phase gets neither.
  void PlanCall(const TPhaseList& list, bool used, TCallChain& chain) {
    chain.Used = used;
    if (!used) return;
    chain.Entry = Chain(*list.First(), 0, transitionStepCount(*list.First()));
    for (int i = 1; i + 1 < list.Count(); ++i) chain.Middle.push_back(PhaseChain(*list.Item(i)));
  }

  // One entry per number the storage finds; a number carried twice (or one
  // beyond the table) would leave a phase out of its own table.
  void PlanPhaseTable(const TPhaseStg& phases) {
    // Only phases found by a number from 1 to 32 enter the table, in ascending number order, and
    // the count is then compared with all phases.
    for (int number = 1; number <= kHighestTableNumber; ++number) {
      if (const TPhase* phase = phases.FindByNumber(number)) l_.PhaseTable.push_back(phase);
    }
    const int total = phases.TotalCount();
    if (static_cast<int>(l_.PhaseTable.size()) != total) {
      throw EImageError(sformat("Конфигурация не может быть построена: %d из %d фаз не имеют собственного номера от 1 "
                                "до 32. Перенумеруйте фазы.",
                                total - static_cast<int>(l_.PhaseTable.size()), total));
    }
    // Each entry is a step-sized record plus one byte. For example, 10 phases with R = 19 take 1 +
    // 20 * 10 = 201 bytes.
    l_.PhaseTableEntryLength = l_.StepLength + 1;
    l_.PhaseTableAt = Take(1 + static_cast<std::size_t>(l_.PhaseTableEntryLength) * l_.PhaseTable.size());
  }

  void PlanPlans() {
    const TProject& project = in_.Project();
    // The extended plan reserves one fixed day, week and year record regardless of the project's
    // plans, and returns before the counted plans.
    if (in_.Extended()) {
      l_.DayPlanAt.push_back(Take(kExtendedDayPlanSize));
      l_.WeekPlanAt.push_back(Take(kExtendedWeekPlanSize));
      l_.YearPlanAt = Take(kExtendedYearPlanSize);
      return;
    }
    for (int i = 0; i < project.DayPlans().Count(); ++i) {
      // Each day and week plan takes a 3-byte head plus 3 bytes per entry (4 entries give 15
      // bytes); the year plan takes 3 bytes plus 4 per entry.
      l_.DayPlanAt.push_back(Take(3 + 3 * static_cast<std::size_t>(project.DayPlans().Plan(i)->Count())));
    }
    for (int i = 0; i < project.WeekPlans().Count(); ++i) {
      l_.WeekPlanAt.push_back(Take(3 + 3 * static_cast<std::size_t>(project.WeekPlans().Plan(i)->Count())));
    }
    l_.YearPlanAt = Take(3 + 4 * static_cast<std::size_t>(project.YearPlan().Count()));
  }

  // Every offset is 16-bit: an image beyond that is refused before anything
  // is written, with the model's size message when it is also too large for
  // the model.
  void CheckLength() const {
    constexpr std::size_t kOffsetLimit = 0xFFFF;
    if (l_.Length <= kOffsetLimit) return;
    // The model's size message takes precedence. Otherwise the length is passed to imageOffset,
    // the same conversion that the header's offsets go through.
    const auto excess = static_cast<long long>(l_.Length) - in_.Model().MaxRAMSize();
    if (excess > 0) throw EImageError(imageTooLargeText(excess, in_.Model()));
    imageOffset(l_.Length);
  }

  const TImageInput& in_;
  TImageLayout& l_;
  std::size_t at_ = 0;
};

}  // namespace

void expectPlannedAt(std::size_t position, std::size_t planned) {
  if (position != planned) throw EImageError(kImageSizeMismatch);
}

// Each call runs a fresh planner on an empty layout, so no offsets carry over from an earlier
// build.
TImageLayout planImage(const TImageInput& input) {
  TImageLayout layout;
  TPlanner(input, layout).Run();
  return layout;
}

}  // namespace lir
