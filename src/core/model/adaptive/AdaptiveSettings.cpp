/*
 * Holds a project's adaptive-control settings: an owned list of detectors plus the group, swap and
 * per-algorithm parameter fields. Detectors are changed only through these methods, as a friend of
 * TDetector, so edits that touch several detectors at once stay consistent. Rows are not stored;
 * each row operation finds its detectors by algorithm and phase number through RowDetectors. Under
 * the recalculation algorithm, AddDetector and DeleteDetector re-share a row's weights. The
 * phase-event subscription lets PhaseDestroying unbind detectors from a phase that is going away.
 */
#include "core/model/adaptive/AdaptiveSettings.h"

#include <algorithm>
#include <utility>

#include "core/model/Project.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"

namespace lir {

TAdaptiveSettings::TAdaptiveSettings(TProject& project) : project_(&project) {
  project.Phases().Events().Subscribe(*this);
}

// Dereferences project_, so the project must still be alive when the settings are destroyed.
TAdaptiveSettings::~TAdaptiveSettings() { project_->Phases().Events().Unsubscribe(*this); }

void TAdaptiveSettings::Clear() {
  detectors_.Clear();
  useDetectors1to8_ = false;
  useDetectors9to16_ = false;
  microcycleSwap_ = false;
  algParams_ = DefaultAdaptiveParams();
}

bool TAdaptiveSettings::HasSettings() const {
  if (DetectorCount() > 0 || useDetectors1to8_ || useDetectors9to16_ || microcycleSwap_) return true;
  return algParams_ != DefaultAdaptiveParams();
}

// std::exchange stores the new value and returns the old one, so each setter answers true only on
// a real change: old false with on true gives true, and old true with on true gives false.
bool TAdaptiveSettings::SetUseDetectors1to8(bool on) { return std::exchange(useDetectors1to8_, on) != on; }
bool TAdaptiveSettings::SetUseDetectors9to16(bool on) { return std::exchange(useDetectors9to16_, on) != on; }
bool TAdaptiveSettings::SetMicrocycleSwap(bool on) { return std::exchange(microcycleSwap_, on) != on; }

int TAdaptiveSettings::AlgParam(int algorithm) const {
  // Called only for its check, which throws for an algorithm outside 0..3 before the array is
  // indexed.
  AdaptiveAlgorithmInfo(algorithm);
  return algParams_[static_cast<std::size_t>(algorithm)];
}

bool TAdaptiveSettings::SetAlgParam(int algorithm, int value) {
  const TAdaptiveAlgorithmInfo& info = AdaptiveAlgorithmInfo(algorithm);
  // The lower bound is per algorithm and the upper bound is shared by all. A refused value leaves
  // the parameter unchanged and answers false.
  if (value < info.ParamMin || value > kAdaptiveParamMax) return false;
  return std::exchange(algParams_[static_cast<std::size_t>(algorithm)], value) != value;
}

template <class Pred>
int TAdaptiveSettings::CountIf(Pred pred) const {
  int n = 0;
  for (int i = 0; i < DetectorCount(); ++i) n += pred(*Detector(i)) ? 1 : 0;
  return n;
}

int TAdaptiveSettings::FirstFreeNumber() const {
  // Each step scans every detector, so this costs up to 128 scans. It answers -1 only when every
  // number from 1 to 128 is taken.
  for (int n = TDetector::kMinNumber; n <= TDetector::kMaxNumber; ++n) {
    if (NumberUseCount(n) == 0) return n;
  }
  return -1;
}

void TAdaptiveSettings::ShareRowWeights(int algorithm, int rowNumber, int n) {
  // Under other algorithms each detector keeps its own weight.
  if (algorithm != aaPhaseRecalculation) return;
  for (TDetector* d : RowDetectors(algorithm, rowNumber)) d->weight_ = static_cast<std::uint8_t>(SharedWeight(n));
}

TDetector* TAdaptiveSettings::AddDetector(int algorithm, int rowNumber) {
  if (!CanAddDetector() || !IsAdaptiveAlgorithm(algorithm)) return nullptr;
  // Row 0 and row -1 both give no binding here, even though ByNumber would map 0 to the ТВП1 call.
  const TDetectorPhase phase =
      rowNumber > 0 ? TDetectorPhase::ByNumber(project_->Phases(), rowNumber) : TDetectorPhase();
  TDetector& detector =
      detectors_.Add(std::make_unique<TDetector>(FirstFreeNumber(), algorithm, phase, kDefaultDetectorWeight));
  // The row is read back from the detector, not from rowNumber. Row 5 with no phase 5 gives no
  // binding, so the detector lands in row -1, and that row is the one re-shared. The count
  // includes the new detector.
  const int row = detector.PhaseNumber();
  ShareRowWeights(algorithm, row, static_cast<int>(RowDetectors(algorithm, row).size()));
  return &detector;
}

bool TAdaptiveSettings::DeleteDetector(TDetector& detector) {
  if (detectors_.IndexOf(&detector) < 0) return false;
  const int algorithm = detector.Algorithm();
  const int row = detector.PhaseNumber();
  // n still counts the detector being deleted, so the share among n - 1 is set while the detector
  // is in the list. Its own weight is overwritten too, just before its removal.
  const int n = static_cast<int>(RowDetectors(algorithm, row).size());
  ShareRowWeights(algorithm, row, n - 1);
  detectors_.Remove(&detector);
  return true;
}

int TAdaptiveSettings::DeleteRow(int algorithm, int rowNumber) {
  // The row is collected into a copy before any removal, so removing does not disturb the index
  // scan. The remaining rows' weights are not re-shared.
  const std::vector<TDetector*> row = RowDetectors(algorithm, rowNumber);
  for (TDetector* d : row) detectors_.Remove(d);
  return static_cast<int>(row.size());
}

bool TAdaptiveSettings::SetDetectorPhase(TDetector& detector, TDetectorPhase phase) {
  if (detectors_.IndexOf(&detector) < 0) return false;
  // Every call detector is given the target, including this one, because the call algorithm has a
  // single target. Example: three call detectors on ТВП1, set one to ТВП2, and all three move.
  if (detector.Algorithm() != aaCall) return std::exchange(detector.phase_, phase) != phase;
  bool changed = false;
  for (int i = 0; i < DetectorCount(); ++i) {
    TDetector& d = *Detector(i);
    if (d.Algorithm() == aaCall && d.phase_ != phase) {
      d.phase_ = phase;
      changed = true;
    }
  }
  return changed;
}

int TAdaptiveSettings::RebindPhaseNumber(int number, TDetectorPhase phase) {
  int changed = 0;
  for (int i = 0; i < DetectorCount(); ++i) {
    TDetector& d = *Detector(i);
    // Matching is by number, so number -1 rebinds every unbound detector and number 0 rebinds
    // every ТВП1 caller, under any algorithm.
    if (d.PhaseNumber() == number && d.phase_ != phase) {
      d.phase_ = phase;
      ++changed;
    }
  }
  return changed;
}

bool TAdaptiveSettings::SetDetectorNumber(TDetector& detector, int number) {
  if (detectors_.IndexOf(&detector) < 0 || number < TDetector::kMinNumber || number > TDetector::kMaxNumber) {
    return false;
  }
  // The first carrier in list order may be the detector itself, and then its own comment stays.
  const TDetector* carrier = nullptr;
  for (int i = 0; i < DetectorCount() && carrier == nullptr; ++i) {
    if (Detector(i)->Number() == number) carrier = Detector(i);
  }
  // The result is computed before the comment is copied, so a new number, or a comment that
  // differs from what will be adopted, answers true.
  const bool changed = detector.number_ != number || detector.comment_ != (carrier ? carrier->comment_ : "");
  if (carrier == nullptr) {
    detector.SetCommentText({});
  } else if (carrier != &detector) {
    detector.CopyComment(*carrier);
  }
  detector.number_ = number;
  return changed;
}

bool TAdaptiveSettings::SetDetectorWeight(TDetector& detector, int value) {
  // A negative result from AcceptedWeight counts as refusal, and the refusal is checked before
  // membership.
  const int weight = AcceptedWeight(detector.Algorithm(), value);
  if (weight < 0 || detectors_.IndexOf(&detector) < 0) return false;
  return std::exchange(detector.weight_, static_cast<std::uint8_t>(weight)) != weight;
}

bool TAdaptiveSettings::SetComment(TDetector& detector, const std::string& text) {
  if (detectors_.IndexOf(&detector) < 0 || detector.comment_ == text) return false;
  detector.SetCommentText(text);
  return true;
}

bool TAdaptiveSettings::SetAllAlgorithms(int algorithm) {
  // Every detector moves, call detectors too, and each keeps its binding.
  if (algorithm != aaGapSearch && algorithm != aaGapSearchKeepCycle) return false;
  bool changed = false;
  for (int i = 0; i < DetectorCount(); ++i) {
    changed |= std::exchange(Detector(i)->algorithm_, static_cast<std::uint8_t>(algorithm)) != algorithm;
  }
  return changed;
}

bool TAdaptiveSettings::UsesPhase(const TPhase& phase) const { return DetectorsOnPhase(phase) > 0; }

bool TAdaptiveSettings::AnyPhaseBound() const {
  return CountIf([](const TDetector& d) { return !d.Phase().IsNone(); }) > 0;
}

bool TAdaptiveSettings::UsesCall1Target() const {
  return CountIf([](const TDetector& d) {
           return d.Algorithm() == aaCall && d.Phase().Kind() == TDetectorPhase::dpCall1;
         }) > 0;
}

bool TAdaptiveSettings::UsesCall2Target() const {
  return CountIf([](const TDetector& d) {
           return d.Algorithm() == aaCall && d.Phase().Kind() == TDetectorPhase::dpCall2;
         }) > 0;
}

// Only call detectors lose their target; bindings under other algorithms stay.
bool TAdaptiveSettings::ClearCallTargets() {
  bool changed = false;
  for (int i = 0; i < DetectorCount(); ++i) {
    TDetector& d = *Detector(i);
    if (d.Algorithm() == aaCall && !d.phase_.IsNone()) {
      d.phase_ = {};
      changed = true;
    }
  }
  return changed;
}

bool TAdaptiveSettings::AlgorithmUsed(int algorithm) const {
  return CountIf([&](const TDetector& d) { return d.Algorithm() == algorithm; }) > 0;
}

int TAdaptiveSettings::DetectorsOnPhase(const TPhase& phase) const {
  // The comparison is by pointer, so unbound detectors and ТВП1/ТВП2 call targets, which have a
  // null phase, never match.
  return CountIf([&](const TDetector& d) { return d.Phase().Phase() == &phase; });
}

int TAdaptiveSettings::DistinctPhases(int algorithm) const {
  // Bindings count as distinct by kind and phase pointer, and unbound detectors are skipped.
  std::vector<TDetectorPhase> seen;
  for (int i = 0; i < DetectorCount(); ++i) {
    const TDetector& d = *Detector(i);
    if (d.Algorithm() != algorithm || d.Phase().IsNone()) continue;
    if (std::find(seen.begin(), seen.end(), d.Phase()) == seen.end()) seen.push_back(d.Phase());
  }
  return static_cast<int>(seen.size());
}

bool TAdaptiveSettings::OffersPhase(int algorithm, const TPhase& phase) const {
  const TAdaptiveAlgorithmInfo& info = AdaptiveAlgorithmInfo(algorithm);
  const int carried = DetectorsOnPhase(phase);
  // carried counts detectors of every algorithm, but the phase limit counts only this algorithm's
  // targets. Example: a phase with 3 detectors and a detector limit of 4 is offered, and at 4 it
  // is not.
  if (carried > 0) return carried < info.DetectorLimit;
  return DistinctPhases(algorithm) < info.PhaseLimit;
}

int TAdaptiveSettings::NumberUseCount(int number) const {
  return CountIf([&](const TDetector& d) { return d.Number() == number; });
}

std::vector<int> TAdaptiveSettings::RowNumbers(int algorithm) const {
  std::vector<int> rows;
  for (int i = 0; i < DetectorCount(); ++i) {
    const TDetector& d = *Detector(i);
    // Unbound detectors give -1 and the calls give 0 and 32; sort and unique then leave each
    // number once, in ascending order.
    if (d.Algorithm() == algorithm) rows.push_back(d.PhaseNumber());
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

std::vector<TDetector*> TAdaptiveSettings::RowDetectors(int algorithm, int rowNumber) const {
  std::vector<TDetector*> row;
  for (int i = 0; i < DetectorCount(); ++i) {
    TDetector* d = Detector(i);
    if (d->Algorithm() == algorithm && d->PhaseNumber() == rowNumber) row.push_back(d);
  }
  return row;
}

int TAdaptiveSettings::RowWeightSum(int algorithm, int rowNumber) const {
  int sum = 0;
  for (const TDetector* d : RowDetectors(algorithm, rowNumber)) sum += d->Weight();
  return sum;
}

std::string TAdaptiveSettings::CycleEndWarning() const {
  // A gap search that keeps the cycle time cannot shorten the phase that
  // ends a cycle.
  std::vector<const TPhase*> lastPhases;
  // With poExpandYearPlan, each non-empty cycle program adds its last phase; otherwise only the
  // last work phase counts.
  if (project_->HasOption(poExpandYearPlan)) {
    const TWorkCycles& cycles = project_->Cycles();
    for (int c = 0; c < cycles.Count(); ++c) {
      const TProgram& program = *cycles.Cycle(c);
      if (program.Count() > 0) lastPhases.push_back(program.Phase(program.Count() - 1)->Phase());
    }
  } else if (project_->Phases().WorkPhases().Count() > 0) {
    lastPhases.push_back(project_->Phases().WorkPhases().Last());
  }
  std::string list;
  // A number repeats once per matching detector, so two detectors on last phase 5 give "5, 5, ".
  // The trailing separator runs into the text that follows.
  for (int i = 0; i < DetectorCount(); ++i) {
    const TDetector& d = *Detector(i);
    const TPhase* phase = d.Phase().Phase();
    if (d.Algorithm() != aaGapSearchKeepCycle || phase == nullptr) continue;
    if (std::find(lastPhases.begin(), lastPhases.end(), phase) != lastPhases.end()) {
      list += std::to_string(phase->Number()) + ", ";
    }
  }
  if (list.empty()) return {};
  return "Датчики для фазы " + list +
         "указанные для поиска разрывов с сохранением цикла, работать не будут.\r\n"
         "Всё равно продолжить создание конфигурации?";
}

std::string TAdaptiveSettings::Call2Warning() const {
  // UsesCall2Target looks only at the ТВП2 call kind, not at phases of the ТВП2 list.
  if (project_->Phases().Call2Phases().CallActive() || !UsesCall2Target()) return {};
  return "Для датчиков алгоритма вызова ТВП или фазы выбран вызов ТВП2. Однако, чтобы контроллер мог вызывать ТВП2, "
         "в конфигурации должна быть хотя бы одна фаза ТВП2.";
}

void TAdaptiveSettings::PhaseDestroying(TPhase& phase) {
  for (int i = 0; i < DetectorCount(); ++i) {
    TDetector& d = *Detector(i);
    // The detector stays in its algorithm and row list but becomes unbound, which puts it in row
    // -1.
    if (d.phase_.Phase() == &phase) d.phase_ = {};
  }
}

}  // namespace lir
