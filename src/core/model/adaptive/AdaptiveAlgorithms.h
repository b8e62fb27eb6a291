#pragma once
// The four adaptive-control algorithms: what the page shows of them, the
// range of their time parameter, how many phases and detectors per phase the
// page offers, and how a detector's weight is entered and shared.

#include <array>
#include <cstdint>

namespace lir {

enum TAdaptiveAlgorithm : std::uint8_t {
  aaGapSearch = 0,            // "Поиск разрывов"
  aaGapSearchKeepCycle = 1,   // "Поиск разрывов с сохранением времени цикла"
  aaCall = 2,                 // "Вызов ТВП или фазы"
  aaPhaseRecalculation = 3,   // "Пересчет времени фаз"
};

struct TAdaptiveAlgorithmInfo {
  const char* Name;
  const char* ParamCaption;
  const char* ParamHint;  // empty when the field has none
  int ParamMin;
  int ParamDefault;
  bool ParamEditable;
  // Distinct phases the page offers for detectors of the algorithm, and
  // detectors it lets one phase carry.
  int PhaseLimit;
  int DetectorLimit;
  // The largest weight; algorithms with the step 100 know only 0 and 100.
  int MaxWeight;
  int WeightStep;
};

constexpr int kAdaptiveAlgorithmCount = 4;
constexpr int kAdaptiveParamMax = 255;
constexpr int kDefaultDetectorWeight = 100;

constexpr bool IsAdaptiveAlgorithm(int index) { return index >= 0 && index < kAdaptiveAlgorithmCount; }

// One time parameter per algorithm, in algorithm order.
using TAdaptiveParams = std::array<int, kAdaptiveAlgorithmCount>;

// Throws EAdaptiveError "Unknown algorithm" for an index outside 0..3.
const TAdaptiveAlgorithmInfo& AdaptiveAlgorithmInfo(int algorithm);

// Every algorithm's ParamDefault: the parameters of new settings and of a
// file block that leaves them out.
const TAdaptiveParams& DefaultAdaptiveParams();

// The weight the entry becomes under the algorithm: where only 0 and 100 are
// known any value below 100 is 0. -1 when the algorithm does not accept it.
int AcceptedWeight(int algorithm, int value);

// Detectors sharing one phase under the recalculation algorithm split 100 %
// between them, truncated: three get 33 each. 100 for n below 1.
constexpr int SharedWeight(int n) { return n < 1 ? 100 : 100 / n; }

// The weight sum of a phase row as the page shows it: rounded to the nearest
// multiple of 100, halves to even (50 gives 0, 150 gives 200).
int RoundedWeightSum(int sum);

}  // namespace lir
