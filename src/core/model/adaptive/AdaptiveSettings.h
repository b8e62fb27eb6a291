#pragma once
// TAdaptiveSettings: the adaptive control of a project. Detectors report the
// traffic to the controller; each works under one of four algorithms, is bound
// to a phase (or, for the call algorithm, to the ТВП1 or ТВП2 call) and
// carries a weight. Beside them: one time parameter per algorithm and the
// link with the management system, which reports two detector groups in two
// microcycles.
//
// The page shows the detectors of one algorithm at a time, grouped in rows by
// phase number; operations that act on "a row" take the algorithm and the
// row's phase number. Every operation that changes something answers whether
// it did, so the caller knows when the project changed.

#include <cstddef>
#include <string>
#include <vector>

#include "core/common/ObjList.h"
#include "core/model/adaptive/AdaptiveAlgorithms.h"
#include "core/model/adaptive/AdaptiveError.h"
#include "core/model/adaptive/Detector.h"
#include "core/model/phases/PhaseEvents.h"

namespace lir {

class ByteReader;
class ByteWriter;
class TProject;

class TAdaptiveSettings final : public TPhaseEvents {
 public:
  static constexpr int kMaxDetectors = 128;
  static constexpr int kImageBlock1Size = 13;

  // Subscribes to the project's phase events: a destroyed phase leaves its
  // detectors without a phase.
  explicit TAdaptiveSettings(TProject& project);
  ~TAdaptiveSettings() override;
  TAdaptiveSettings(const TAdaptiveSettings&) = delete;
  TAdaptiveSettings& operator=(const TAdaptiveSettings&) = delete;

  // No detectors, no detector group used, no swap, the default parameters.
  void Clear();
  // Whether the project file gets the block: anything differs from Clear.
  bool HasSettings() const;

  // "Используются датчики 1..8", "Используются датчики 9..16".
  bool UseDetectors1to8() const { return useDetectors1to8_; }
  bool UseDetectors9to16() const { return useDetectors9to16_; }
  // False: detectors 1..8 are reported in microcycle 6 and 9..16 in 7; true:
  // the other way round.
  bool MicrocycleSwap() const { return microcycleSwap_; }
  bool SetUseDetectors1to8(bool on);
  bool SetUseDetectors9to16(bool on);
  bool SetMicrocycleSwap(bool on);

  // The time parameter of an algorithm, seconds. The setter refuses values
  // outside the algorithm's range; both throw EAdaptiveError "Unknown
  // algorithm" for an index outside 0..3.
  int AlgParam(int algorithm) const;
  bool SetAlgParam(int algorithm, int value);

  const TObjList<TDetector>& Detectors() const { return detectors_; }
  int DetectorCount() const { return detectors_.Count(); }
  TDetector* Detector(int index) const { return detectors_.Items(index); }
  bool CanAddDetector() const { return DetectorCount() < kMaxDetectors; }
  // The smallest of 1..128 no detector carries, or -1.
  int FirstFreeNumber() const;

  // A new detector with the first free number, weight 100, under the
  // algorithm, bound to the phase the row's number stands for when it is
  // above 0 (the ТВП1 row, the row without phase and no row, -1, give no
  // phase). Under the recalculation algorithm the detectors of its row share
  // 100 % afterwards. Null at kMaxDetectors or for an unknown algorithm.
  TDetector* AddDetector(int algorithm, int rowNumber);
  // Under the recalculation algorithm the others of its row share 100 %
  // first. False for a detector of other settings.
  bool DeleteDetector(TDetector& detector);
  // Every detector of the algorithm in the row; answers how many went.
  int DeleteRow(int algorithm, int rowNumber);

  // Under the call algorithm all its detectors get the target (the call has
  // one target); under the others only this one.
  bool SetDetectorPhase(TDetector& detector, TDetectorPhase phase);
  // Every detector of any algorithm whose phase number is `number` gets the
  // target; answers how many changed.
  int RebindPhaseNumber(int number, TDetectorPhase phase);
  // 1..128. The comment of the first detector that carried the number before
  // (possibly this one) comes along; none carried it: the comment is cleared.
  bool SetDetectorNumber(TDetector& detector, int number);
  // 0..100 in steps of 100 for the algorithms 0..2 (below 100 is 0), 0..200
  // for the recalculation algorithm; anything else is refused.
  bool SetDetectorWeight(TDetector& detector, int value);
  bool SetComment(TDetector& detector, const std::string& text);
  // The two gap-search algorithms only: every detector moves to it.
  bool SetAllAlgorithms(int algorithm);

  // Queries of the phase editors, the project checks and the page.
  bool UsesPhase(const TPhase& phase) const;
  bool IsPhaseFree(const TPhase* phase) const { return phase == nullptr || !UsesPhase(*phase); }
  bool AnyPhaseBound() const;
  // Some detector of the call algorithm calls ТВП1 / ТВП2.
  bool UsesCall1Target() const;
  bool UsesCall2Target() const;
  // Every detector of the call algorithm loses its target.
  bool ClearCallTargets();
  bool AlgorithmUsed(int algorithm) const;
  // Detectors of any algorithm bound to the phase.
  int DetectorsOnPhase(const TPhase& phase) const;
  // Distinct targets the algorithm's detectors are bound to.
  int DistinctPhases(int algorithm) const;
  // Whether the page's phase menu offers the phase under the algorithm: one
  // carrying detectors while below the detector limit, a free one while the
  // algorithm is below its phase limit.
  bool OffersPhase(int algorithm, const TPhase& phase) const;
  // How many detectors carry the input number.
  int NumberUseCount(int number) const;
  // The page's rows under the algorithm: the distinct phase numbers,
  // ascending (-1, 0, the phases, 32), and the detectors of one, in list order.
  std::vector<int> RowNumbers(int algorithm) const;
  std::vector<TDetector*> RowDetectors(int algorithm, int rowNumber) const;
  // The plain sum of the row's weights.
  int RowWeightSum(int algorithm, int rowNumber) const;

  // The texts the project checks show before a configuration is built; empty
  // when there is nothing to say.
  std::string CycleEndWarning() const;
  std::string Call2Warning() const;

  // The project-file block at the writer's position, which is taken as its
  // position in the file. Comments are cut so that every record length fits
  // 16 bits.
  void SaveToStream(ByteWriter& out) const;
  // Reads the block at the reader's position (positions in the block are
  // positions in the reader's input); the phases must be read already. The
  // settings change only when the whole block is sound; answers an error
  // text, empty on success.
  std::string LoadFromStream(ByteReader& in);

  // The two blocks of the configuration image. Block 1 points at block 2;
  // block 2's own offsets are image offsets: the writer's position is taken
  // as the block's offset in the image unless one is given. Offsets beyond
  // 16 bits throw EAdaptiveError.
  static constexpr int ImageBlock1Size() { return kImageBlock1Size; }
  int ImageBlock2Size() const;
  void WriteImageBlock1(ByteWriter& out, int block2Offset) const;
  void WriteImageBlock2(ByteWriter& out) const;
  void WriteImageBlock2(ByteWriter& out, std::size_t imageOffset) const;

  void PhaseDestroying(TPhase& phase) override;

 private:
  template <class Pred>
  int CountIf(Pred pred) const;
  // The recalculation algorithm's detectors of a row share 100 % among n.
  void ShareRowWeights(int algorithm, int rowNumber, int n);

  TProject* project_;
  TObjList<TDetector> detectors_{true};
  bool useDetectors1to8_ = false;
  bool useDetectors9to16_ = false;
  bool microcycleSwap_ = false;
  TAdaptiveParams algParams_ = DefaultAdaptiveParams();
};

}  // namespace lir
