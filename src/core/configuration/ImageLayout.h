#pragma once
// The size computation of a configuration image: where every record and
// section lies, decided before the first byte is written. Records point
// forwards (the start record at the КК record, the last work phase at the
// ТВП entry steps), so the writers take their offsets from here, and the
// total length L in the header is the sum of the same parts.

#include <cstddef>
#include <vector>

namespace lir {

class TImageInput;
class TPhase;

// A phase record (or, for the start-up and entry phases, only the steps)
// followed by its transition steps.
struct TPhaseChain {
  const TPhase* Phase = nullptr;
  std::size_t At = 0;       // the phase record
  std::size_t StepsAt = 0;  // the first transition step
  int Steps = 0;
};

struct TCallChain {
  bool Used = false;
  TPhaseChain Entry;                // its transition steps only
  std::vector<TPhaseChain> Middle;  // the call phases
};

struct TImageLayout {
  int HeaderLength = 0;  // HL; the header takes HL + 2 bytes
  int StepLength = 0;    // R
  int PhaseLength = 0;   // R + N

  std::size_t AdaptiveAt = 0;  // option 0x0800: block 1, block 2 after it
  std::size_t Adaptive2At = 0;
  TPhaseChain Start;    // the start record, then the steps into КК
  TPhaseChain AllRed;   // the КК record, then (no quick start) the steps into the first work phase
  std::vector<TPhaseChain> Work;
  TCallChain Call1;
  TCallChain Call2;

  // Option 0x0100: the entries in ascending number order.
  std::size_t PhaseTableAt = 0;
  int PhaseTableEntryLength = 0;
  std::vector<const TPhase*> PhaseTable;

  std::vector<std::size_t> DayPlanAt;  // the one fixed record under the extended year plan
  std::vector<std::size_t> WeekPlanAt;
  std::size_t YearPlanAt = 0;
  std::size_t UnivTimesAt = 0;   // option 0x0008
  std::size_t TrendTableAt = 0;  // option 0x0001
  std::size_t SmartAt = 0;
  std::size_t OutputBlocksAt = 0;  // family 9
  std::size_t StreetLightsAt = 0;  // option 0x1000
  std::size_t ChecksumAt = 0;
  // L: everything up to the image checksum and with it; not the fill and not
  // the extended block.
  std::size_t Length = 0;

  // Header 9 while the work phases are written and header 11: the records
  // that lead back to the first work phase and into the start-up steps.
  std::size_t FirstWorkAt() const { return Work.front().At; }
  std::size_t StartStepsAt() const { return Start.StepsAt; }
};

// The section sizes in writing order. Throws EImageError for a count that the
// image cannot hold, for phase numbers the phase table cannot list one by
// one, and for an image too large for the model or for 16-bit offsets.
TImageLayout planImage(const TImageInput& input);

// The writers check that they are where the layout put them: a difference is
// a wrong size computation (EImageError "Ошибка подсчета размера данных.").
void expectPlannedAt(std::size_t position, std::size_t planned);

// Sizes of the sections whose length depends on their content alone.
inline constexpr std::size_t kUnivTimesSize = 384;
inline constexpr std::size_t kUnivTimesEntrySize = 12;
inline constexpr int kUnivTimesEntries = 32;
inline constexpr std::size_t kStreetLightEntrySize = 7;

}  // namespace lir
