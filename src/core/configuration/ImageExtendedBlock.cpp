/*
 * Builds the extended block in two passes. Plan lays the block out from the counts alone, giving
 * every year-plan, week-plan, day-plan, directory and cycle record its offset, and the total size.
 * The Write functions then emit the same parts in the same order, writing references as those
 * planned offsets. A final sum8 byte ends the block, and a position or size other than planned
 * throws kImageSizeMismatch. cyclePairs turns a work cycle's steps into start seconds and phase
 * numbers for the cycle records.
 */
#include "core/configuration/ImageExtendedBlock.h"

#include <algorithm>
#include <string>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/common/DayTime.h"
#include "core/common/Format.h"
#include "core/configuration/ImageError.h"
#include "core/configuration/ImageInput.h"
#include "core/model/Project.h"
#include "core/model/cycles/TransitionCalc.h"

namespace lir {

namespace {

// The cycle length is written in one byte.
constexpr int kMaxCycleLength = 255;
// The fixed programs run a single pseudo-phase: 14 yellow flashing, 15 off.
constexpr int kYellowFlashingPhase = 14;
constexpr int kOffPhase = 15;
// The head: total size (2 bytes), the bytes 1 and 0, the head size (2) and the directory offset
// (2).
constexpr std::size_t kBlockHeadSize = 8;
// The directory holds at least its count byte and one offset's worth of bytes, padded with zeros
// when fewer cycles are listed.
constexpr std::size_t kMinDirectorySize = 3;

// A cycle of the block: a work cycle, or one of the fixed programs.
struct TListedCycle {
  const TCycle* Cycle = nullptr;
  // Also decides the record size: a fixed program has one step, a work cycle one per phase.
  int FixedPhase = 0;  // 14 or 15 for the fixed programs, 0 for a work cycle
  std::size_t At = 0;
};

// Compares the cycle code of each item of each day plan with `code`.
bool usedByDayPlans(const TProject& project, int code) {
  const TDayPlans& days = project.DayPlans();
  for (int p = 0; p < days.Count(); ++p) {
    const TDayPlan& plan = *days.Plan(p);
    for (int i = 0; i < plan.Count(); ++i) {
      if (project.Cycles().CycleCode(plan.DayItem(i)->Cycle()) == code) return true;
    }
  }
  return false;
}

// The fixed programs have no object of their own in a const project; they
// are found through the day-plan items that use them.
const TCycle* fixedProgram(const TProject& project, int code) {
  const TDayPlans& days = project.DayPlans();
  for (int p = 0; p < days.Count(); ++p) {
    const TDayPlan& plan = *days.Plan(p);
    for (int i = 0; i < plan.Count(); ++i) {
      if (project.Cycles().CycleCode(plan.DayItem(i)->Cycle()) == code) return plan.DayItem(i)->Cycle();
    }
  }
  return nullptr;
}

// The reserve cycle only when some day plan runs it; every other work cycle;
// the fixed programs only when some day plan runs them.
std::vector<TListedCycle> listedCycles(const TProject& project) {
  const TWorkCycles& cycles = project.Cycles();
  std::vector<TListedCycle> listed;
  for (int c = 0; c < cycles.Count(); ++c) {
    // Only the reserve cycle is left out when no day plan uses it; every other work cycle is
    // listed even when unused.
    if (c == TWorkCycles::kReserveCycle && !usedByDayPlans(project, c)) continue;
    listed.push_back({cycles.Cycle(c), 0, 0});
  }
  // The fixed programs come after all work cycles, yellow flashing before off, and this list order
  // is the directory order and the index byte of each cycle record.
  if (const TCycle* yellow = fixedProgram(project, TWorkCycles::kYellowFlashingCode)) {
    listed.push_back({yellow, kYellowFlashingPhase, 0});
  }
  if (const TCycle* off = fixedProgram(project, TWorkCycles::kOffCode)) listed.push_back({off, kOffPhase, 0});
  return listed;
}

// A step without a phase throws, naming the cycle and the 1-based step.
const TPhase& stepPhase(const TProgram& cycle, int index) {
  const TPhase* phase = cycle.Phase(index)->Phase();
  if (phase == nullptr) {
    throw EImageError(sformat("Конфигурация не может быть построена: в цикле «%s» шаг %d без фазы.",
                              cycle.Name().c_str(), index + 1));
  }
  return *phase;
}

// Into 0..length, the length itself staying as it is.
int reduceInto(int start, int length) {
  // The length must be positive. With length 60, -5 becomes 55, 130 becomes 10, and 120 becomes
  // 60, not 0, because values equal to the length are left alone.
  if (start < 0) start += (-start + length - 1) / length * length;
  if (start > length) start -= (start - length + length - 1) / length * length;
  return start;
}

class TBlockWriter {
 public:
  explicit TBlockWriter(const TImageInput& input) : in_(input), project_(input.Project()) {}

  // Plan must run before any Write function, because they write the offsets it stores in weekAt_,
  // dayAt_, directoryAt_ and each cycle's At.
  std::vector<std::uint8_t> Build() {
    cycles_ = listedCycles(project_);
    Plan();
    ByteWriter block;
    block.u16(imageOffset(size_));
    block.u8(1);
    block.u8(0);
    block.u16(static_cast<std::uint16_t>(kBlockHeadSize));
    block.u16(imageOffset(directoryAt_));
    WriteYearPlan(block);
    WriteWeekPlans(block);
    WriteDayPlans(block);
    WriteDirectory(block);
    WriteCycles(block);
    // The last byte is sum8 over every byte written before it; Plan reserved exactly one byte for
    // it.
    block.u8(sum8(block.data()));
    if (block.size() != size_) throw EImageError(kImageSizeMismatch);
    return block.take();
  }

 private:
  // Returns where the part starts and moves the end past it.
  std::size_t Take(std::size_t size) {
    const std::size_t here = at_;
    at_ += size;
    return here;
  }

  void Plan() {
    at_ = kBlockHeadSize;
    // The year plan has a count byte plus 4 bytes per item: day, month and the week plan's offset.
    Take(1 + 4 * static_cast<std::size_t>(project_.YearPlan().Count()));
    for (int i = 0; i < project_.WeekPlans().Count(); ++i) {
      // A week plan has a count byte plus 3 bytes per item: the weekday and the day plan's offset.
      weekAt_.push_back(Take(1 + 3 * static_cast<std::size_t>(project_.WeekPlans().Plan(i)->Count())));
    }
    for (int i = 0; i < project_.DayPlans().Count(); ++i) {
      // A day plan has a count byte plus 4 bytes per item: hour, minute and the cycle's offset.
      dayAt_.push_back(Take(1 + 4 * static_cast<std::size_t>(project_.DayPlans().Plan(i)->Count())));
    }
    directoryAt_ = Take(std::max(kMinDirectorySize, 1 + 2 * cycles_.size()));
    for (TListedCycle& listed : cycles_) {
      const std::size_t steps = listed.FixedPhase != 0 ? 1 : static_cast<std::size_t>(listed.Cycle->Count());
      // A cycle record has 3 bytes (index, length, step count) plus 2 per step; a fixed program
      // writes index, 1, 1, 0 and its phase, which is 5 bytes.
      listed.At = Take(3 + 2 * steps);
    }
    // The total size is the checksum's offset plus one: a checksum at 120 gives a block of 121
    // bytes.
    size_ = Take(1) + 1;
  }

  void WriteYearPlan(ByteWriter& block) const {
    const TYearPlan& plan = project_.YearPlan();
    block.u8(imageByte(plan.Count(), "число элементов годового плана", TYearPlan::kMaxItems));
    for (int i = 0; i < plan.Count(); ++i) {
      const TYearPlanItem& item = *plan.YearItem(i);
      const auto date = dayMonthOf(item.Day());
      if (!date) throw EImageError("Конфигурация не может быть построена: в годовом плане неверная дата.");
      // Day and month are written counted from 0.
      block.u8(static_cast<std::uint8_t>(date->day - 1));
      block.u8(static_cast<std::uint8_t>(date->month - 1));
      // A year item whose week plan is not among the project's week plans throws through Index.
      block.u16(imageOffset(weekAt_.at(Index(project_.WeekPlans().IndexOf(item.WeekPlan()), "недельный план"))));
    }
  }

  void WriteWeekPlans(ByteWriter& block) const {
    for (int p = 0; p < project_.WeekPlans().Count(); ++p) {
      const TWeekPlan& plan = *project_.WeekPlans().Plan(p);
      block.u8(imageByte(plan.Count(), "число элементов недельного плана", TWeekPlan::kMaxItems));
      for (int i = 0; i < plan.Count(); ++i) {
        block.u8(imageByte(plan.WeekItem(i)->Day(), "день недели", TWeekPlan::kSunday));
        const int day = project_.DayPlans().IndexOf(plan.WeekItem(i)->DayPlan());
        block.u16(imageOffset(dayAt_.at(Index(day, "суточный план"))));
      }
    }
  }

  void WriteDayPlans(ByteWriter& block) const {
    for (int p = 0; p < project_.DayPlans().Count(); ++p) {
      const TDayPlan& plan = *project_.DayPlans().Plan(p);
      block.u8(imageByte(plan.Count(), "число элементов суточного плана", TDayPlan::kMaxItems));
      for (int i = 0; i < plan.Count(); ++i) {
        const TDayPlanItem& item = *plan.DayItem(i);
        // Time is split into minutes / 60 and minutes % 60; 450 becomes 7 and 30, and an hour
        // above 23 throws.
        block.u8(imageByte(item.Time() / 60, "час элемента суточного плана", 23));
        block.u8(static_cast<std::uint8_t>(item.Time() % 60));
        block.u16(imageOffset(CycleAt(item.Cycle())));
      }
    }
  }

  void WriteDirectory(ByteWriter& block) const {
    const std::size_t start = block.position();
    block.u8(imageByte(static_cast<long long>(cycles_.size()), "число циклов расширенного годового плана"));
    for (const TListedCycle& listed : cycles_) block.u16(imageOffset(listed.At));
    while (block.position() - start < kMinDirectorySize) block.u8(0);
  }

  void WriteCycles(ByteWriter& block) const {
    for (std::size_t c = 0; c < cycles_.size(); ++c) {
      const TListedCycle& listed = cycles_[c];
      // Each cycle must start exactly where Plan put it, or the directory offsets would point at
      // the wrong bytes.
      if (block.position() != listed.At) throw EImageError(kImageSizeMismatch);
      block.u8(static_cast<std::uint8_t>(c));
      if (listed.FixedPhase != 0) {
        block.u8(1);
        block.u8(1);
        block.u8(0);
        block.u8(static_cast<std::uint8_t>(listed.FixedPhase));
        continue;
      }
      // Only fixed programs are handled by the branch above, so every cycle that reaches here is
      // read as a TProgram.
      const auto& program = static_cast<const TProgram&>(*listed.Cycle);
      const int length = project_.Cycles().CycleLength(program, false);
      const std::string what = sformat("длительность цикла «%s», с", program.Name().c_str());
      block.u8(imageByte(length, what.c_str(), kMaxCycleLength));
      const std::string steps = sformat("число шагов цикла «%s»", program.Name().c_str());
      block.u8(imageByte(program.Count(), steps.c_str()));
      // Start needs no byte check: it lies in 0..length, and length has just been checked against
      // 255.
      for (const TCyclePair& pair : cyclePairs(in_, program)) {
        block.u8(static_cast<std::uint8_t>(pair.Start));
        block.u8(imageByte(pair.Phase, "номер фазы в цикле"));
      }
    }
  }

  // Matches by object identity, so an item whose cycle is not in the list throws.
  std::size_t CycleAt(const TCycle* cycle) const {
    for (const TListedCycle& listed : cycles_) {
      if (listed.Cycle == cycle) return listed.At;
    }
    throw EImageError("Конфигурация не может быть построена: элемент суточного плана ссылается на неизвестный цикл.");
  }

  // IndexOf gives a negative value for a plan that is not found; that throws with `what` in the
  // text.
  static std::size_t Index(int index, const char* what) {
    if (index < 0) throw EImageError(sformat("Конфигурация не может быть построена: %s не найден.", what));
    return static_cast<std::size_t>(index);
  }

  const TImageInput& in_;
  const TProject& project_;
  std::vector<TListedCycle> cycles_;
  std::vector<std::size_t> weekAt_;
  std::vector<std::size_t> dayAt_;
  std::size_t directoryAt_ = 0;
  std::size_t size_ = 0;
  std::size_t at_ = 0;
};

}  // namespace

// Example with Offset 2, length 54, steps A (20 s) and B (25 s), transition B→A 3 s and A→B 4 s.
// Step 0 starts at 2 − 3 = −1, reduced to 53, and A's main part ends at 22. Step 1 starts at 22,
// and its main part ends at 22 + 4 + 25 = 51. The pairs (53, A), (22, B) are rotated to (22, B),
// (53, A).
std::vector<TCyclePair> cyclePairs(const TImageInput& input, const TProgram& cycle) {
  const int count = cycle.Count();
  if (count == 0) return {};
  const int length = input.Project().Cycles().CycleLength(cycle, false);
  if (length <= 0) {
    throw EImageError(sformat("Конфигурация не может быть построена: цикл «%s» имеет нулевую длительность.",
                              cycle.Name().c_str()));
  }
  std::vector<TCyclePair> pairs;
  int mainEnd = cycle.Offset();
  for (int i = 0; i < count; ++i) {
    const TPhase& phase = stepPhase(cycle, i);
    // The first step's transition comes from the last step, since the cycle repeats.
    const TPhase& previous = stepPhase(cycle, i == 0 ? count - 1 : i - 1);
    const int transition = TransitionLength(previous, phase);
    // The first step's transition ends at the cycle's Offset; each further
    // one begins where the previous main part ends.
    const int start = i == 0 ? cycle.Offset() - transition : mainEnd;
    mainEnd = (i == 0 ? cycle.Offset() : mainEnd + transition) + cycle.Phase(i)->Duration();
    pairs.push_back({reduceInto(start, length), phase.Number()});
  }
  // Among equal start seconds the earliest step in cycle order comes first.
  const auto first = std::min_element(pairs.begin(), pairs.end(),
                                      [](const TCyclePair& a, const TCyclePair& b) { return a.Start < b.Start; });
  std::rotate(pairs.begin(), first, pairs.end());
  return pairs;
}

std::vector<std::uint8_t> buildExtendedBlock(const TImageInput& input) { return TBlockWriter(input).Build(); }

}  // namespace lir
