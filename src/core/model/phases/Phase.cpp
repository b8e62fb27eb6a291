/*
 * Implements phases: their construction with a state for every trend of the project, state lookups
 * that match trends by address, and edits that keep type, minimum duration, durations and skip
 * marks consistent with each other. Changes of state, type or minimum duration end in
 * Storage().RecomputeAll(), while a number change refreshes the start phases instead. Storage()
 * goes through the owning list, so these calls need the owner to be alive. The private helpers,
 * used by the friends TPhaseList and TPhaseStg, adjust states as groups come and go and durations
 * as cycles are added or removed, without a recompute.
 */
#include "core/model/phases/Phase.h"

#include <algorithm>

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseNumbers.h"
#include "core/model/phases/PhaseStorage.h"

namespace lir {

void CheckPhaseState(int state) {
  if (!IsPhaseState(state)) throw EPhaseError(sformat("Incorrect phase state %d", state));
}

void CheckPhaseNumber(int number) {
  if (!TPhaseNumbers::Fits(number)) throw EPhaseError(sformat("Incorrect phase number %d", number));
}

void TPhaseTrendState::SetState(int state) {
  CheckPhaseState(state);
  state_ = static_cast<TPhaseState>(state);
}

// owner_ is set before the body runs because SyncStates needs Storage(). A refused number throws
// from the constructor, so no phase with that number comes into existence.
TPhase::TPhase(TListKey, TPhaseList& owner, int number) : owner_(&owner), number_(static_cast<std::uint8_t>(number)) {
  CheckPhaseNumber(number);
  states_.SetAllowDuplicates(false);
  tpromTimes_.SetSorted(true);
  tpromTimes_.SetDuplicates(TDuplicates::Ignore);
  tpromTimes_.SetMin(1);
  tpromTimes_.SetMax(255);
  // states_ is still empty here, so every trend of the project starts red.
  SyncStates();
  nextPhase_ = Storage().StartAllRed();
}

TPhaseStg& TPhase::Storage() const { return owner_->Storage(); }

TPhaseTrendState* TPhase::FindState(const TTrend& trend) const {
  // A linear search by trend address; it answers null when no state has the trend.
  for (int i = 0; i < states_.Count(); ++i) {
    if (&states_.Items(i)->Trend() == &trend) return states_.Items(i);
  }
  return nullptr;
}

// A trend has one state at most, so the hint cannot find another one than the search.
TPhaseTrendState* TPhase::FindState(const TTrend& trend, int hint) const {
  // A hint out of range or pointing at another trend falls back to the full search, so the result
  // is the same either way.
  if (hint >= 0 && hint < states_.Count() && &states_.Items(hint)->Trend() == &trend) return states_.Items(hint);
  return FindState(trend);
}

TPhaseTrendState& TPhase::StateOf(const TTrend& trend, int hint) const {
  TPhaseTrendState* state = FindState(trend, hint);
  if (state == nullptr) throw EPhaseError("Trend not found in states of phase.");
  return *state;
}

TPhaseState TPhase::GetState(const TTrend& trend) const { return StateOf(trend).State(); }

TPhaseState TPhase::GetStateAt(const TTrend& trend, int index) const { return StateOf(trend, index).State(); }

void TPhase::SetState(const TTrend& trend, int state) {
  CheckPhaseState(state);
  TPhaseTrendState& entry = StateOf(trend);
  // An unchanged state returns before the costly recompute.
  if (entry.State() == state) return;
  entry.SetState(state);
  Storage().RecomputeAll();
}

void TPhase::ToggleState(const TTrend& trend) {
  const TPhaseState current = GetState(trend);
  // The group decides what follows the current state.
  SetState(trend, trend.Group().NextState(current));
}

void TPhase::SetPhaseType(int type) {
  // An unchanged type returns here, so states edited by hand survive setting the same type again.
  if (type < ptNormal || type > ptAllRed) throw EPhaseError(sformat("Incorrect phase type %d", type));
  if (type == type_) return;
  type_ = static_cast<TPhaseType>(type);
  // Every state is reset, not only the states of new groups.
  SetAllStates(NewGroupState());
  Storage().RecomputeAll();
}

TPhaseState TPhase::NewGroupState() const {
  // Both ptNormal and ptAllRed give red.
  switch (type_) {
    case ptYellowFlashing:
      return psYellowFlashing;
    case ptOff:
      return psOff;
    default:
      return psRed;
  }
}

void TPhase::SetMinDuration(int value) {
  if (value < 0 || value > 255) throw EPhaseError(sformat("Incorrect minimum duration %d", value));
  if (value == minDuration_) return;
  minDuration_ = static_cast<std::uint8_t>(value);
  // With a new minimum of 5, durations 3 and 7 become 5 and 7; lowering the minimum leaves the
  // durations as they are.
  for (int i = 0; i < durations_.Count(); ++i) {
    if (durations_.Get(i) < value) durations_.Put(i, value);
  }
  Storage().RecomputeAll();
}

// With a minimum of 5, a value of 2 is stored as 5; there is no recompute here.
void TPhase::SetDuration(int cycle, int value) { durations_.Put(cycle, std::max(value, int{minDuration_})); }

int TPhase::TransitionLength() const {
  // The list is sorted, so its last entry is the largest; with no change moments the length is 0.
  return tpromTimes_.Count() > 0 ? tpromTimes_.Get(tpromTimes_.Count() - 1) : 0;
}

void TPhase::SetSkipStep(int step, bool value) {
  if (step < 0 || step >= kSkipStepCount) return;
  // Rejecting steps outside 0..7 keeps the shift below 8.
  const std::uint32_t bit = 1u << step;
  skipSteps_ = value ? skipSteps_ | bit : skipSteps_ & ~bit;
}

bool TPhase::IsSkipStep(int step) const {
  return step >= 0 && step < kSkipStepCount && (skipSteps_ >> step & 1u) != 0;
}

void TPhase::TrimSkipSteps() {
  // Steps 0..n exist for n change moments; a mark on the last transition step
  // is as valid as any other.
  const int kept = std::min(tpromTimes_.Count() + 1, kSkipStepCount);
  // With 2 change moments, kept is 3 and the mask 0b111 keeps steps 0..2; from 7 moments on, kept
  // is 8 and all 8 marks stay.
  skipSteps_ &= (1u << kept) - 1u;
}

void TPhase::SetNumber(int number) {
  CheckPhaseNumber(number);
  number_ = static_cast<std::uint8_t>(number);
  // The call lists' boundary phases copy the work phases' numbers.
  Storage().RefreshStartPhases();
}

std::string TPhase::Caption() const {
  return number_ == TPhaseNumbers::kAllRed ? std::string("КК") : sformat("Ф%d", number_);
}

void TPhase::Assign(const TObject* source) {
  const auto* phase = dynamic_cast<const TPhase*>(source);
  if (phase == nullptr) {
    // The text names the source's class and this class.
    throw EConvertError(sformat("Не могу значение %s присвоить %s", ClassNameOf(source), ClassName()));
  }
  // Copying from itself would clear the very states it is about to copy.
  if (phase == this) return;
  type_ = phase->type_;
  minDuration_ = phase->minDuration_;
  states_.Clear();
  for (int i = 0; i < phase->states_.Count(); ++i) {
    const TPhaseTrendState& state = *phase->states_.Items(i);
    // The copies point at the same trends; owner_ is not copied, so the phase stays in its own
    // list.
    states_.Add(std::make_unique<TPhaseTrendState>(state.Trend(), state.State()));
  }
  tpromTimes_.Assign(&phase->tpromTimes_);
  skipSteps_ = phase->skipSteps_;
  durations_.Assign(&phase->durations_);
  number_ = phase->number_;
  // The next phase is copied as a pointer to the same phase.
  nextPhase_ = phase->nextPhase_;
}

void TPhase::AddStatesOf(const TTrendGroup& group) {
  const TPhaseState state = NewGroupState();
  for (int t = 0; t < group.Trends().Count(); ++t) {
    TTrend& trend = *group.Trends().Items(t);
    // Trends that already have a state keep it; new trends get the state that matches this phase's
    // type.
    if (FindState(trend) == nullptr) states_.Add(std::make_unique<TPhaseTrendState>(trend, state));
  }
}

void TPhase::RemoveStatesOf(const TTrendGroup& group) {
  // Walking backwards means a deletion never shifts an entry that has not been visited yet.
  for (int i = states_.Count() - 1; i >= 0; --i) {
    if (&states_.Items(i)->Trend().Group() == &group) states_.Delete(i);
  }
}

void TPhase::SyncStates() {
  // The new states are built in a separate list because FindState still reads the old states_
  // while they are built.
  TObjList<TPhaseTrendState> kept(true);
  kept.SetAllowDuplicates(false);
  const TObjList<TTrendGroup>& groups = Storage().Project().Groups();
  for (int g = 0; g < groups.Count(); ++g) {
    const auto& trends = groups.Items(g)->Trends();
    for (int t = 0; t < trends.Count(); ++t) {
      TTrend& trend = *trends.Items(t);
      const TPhaseTrendState* old = FindState(trend);
      // Trends without a state get red here, whatever the phase type.
      kept.Add(std::make_unique<TPhaseTrendState>(trend, old != nullptr ? old->State() : psRed));
    }
  }
  states_.Clear();
  while (kept.Count() > 0) states_.Add(kept.Take(kept.First()));
}

void TPhase::SetAllStates(TPhaseState state) {
  for (int i = 0; i < states_.Count(); ++i) states_.Items(i)->SetState(state);
}

void TPhase::MakeAllRed(int allRedTime) {
  type_ = ptAllRed;
  // Set directly, without the range check and recompute of SetMinDuration.
  minDuration_ = static_cast<std::uint8_t>(allRedTime);
  number_ = TPhaseNumbers::kAllRed;
  SyncStates();
  // SyncStates keeps the states the phase already held, so they are all forced to red afterwards.
  SetAllStates(psRed);
}

void TPhase::FitDurations(int count) {
  while (durations_.Count() < count) durations_.Add(minDuration_);
  while (durations_.Count() > count) durations_.Delete(durations_.Count() - 1);
}

// The inserted cycle gets the minimum duration, and the later cycles move up one index.
void TPhase::InsertDuration(int cycle) { durations_.Insert(cycle, minDuration_); }

void TPhase::EraseDuration(int cycle) { durations_.Delete(cycle); }

}  // namespace lir
