/*
 * Keeps the five phase lists consistent. List edits come back here through ListChanged,
 * DestroyPhase and TakeFreeNumber, and a change to the work phases refreshes the call lists'
 * boundaries and the start-up sequence from them. Trend-group events from the project add or
 * remove states in every phase and then recompute. TRecomputeBatch counts open batches, so
 * Deferred can hold recomputation until the last batch closes. The used-number set is rebuilt from
 * the lists each time rather than updated step by step.
 */
#include "core/model/phases/PhaseStorage.h"

#include <memory>
#include <utility>

#include "core/common/ValueRollback.h"
#include "core/model/Project.h"

namespace lir {

TPhaseStg::TPhaseStg(TProject& project) : project_(&project) {
  // Reset never clears start_, so its three phases are created only here; later refreshes just
  // reassign their content.
  for (int i = 0; i < 3; ++i) start_.CreatePhase(i, TPhaseNumbers::kAllRed);
  project.Events().Subscribe(*this);
  Reset();
}

TPhaseStg::~TPhaseStg() { project_->Events().Unsubscribe(*this); }

void TPhaseStg::Reset() {
  {
    // The block scope ends the rollback before work_.Changed, so the Clear calls skip refreshing
    // while Changed afterwards refreshes everything once.
    const ValueRollback resetting(resetting_, true);
    for (TPhaseList* list : {&work_, &special_, &call1_, &call2_}) list->Clear();
    cycleCount_ = 0;
    // Every list is empty at this point, so the one work phase gets number 1.
    work_.CreatePhase(0, TakeFreeNumber());
  }
  work_.Changed();
}

TPhase* TPhaseStg::FindByNumber(int number) const {
  if (number == TPhaseNumbers::kAllRed) return nullptr;
  for (const TPhaseList* list : {&work_, &special_, &call1_, &call2_}) {
    for (int i = 0; i < list->Count(); ++i) {
      TPhase* phase = list->Item(i);
      // Boundary phases copy work phases, so skipping them returns the work phase itself.
      if (phase->Number() == number && !list->IsBoundary(*phase)) return phase;
    }
  }
  return nullptr;
}

int TPhaseStg::TotalCount() const {
  // Only phases between entry and exit count: a call list of 5 counts 3, and a list of 2 counts 0.
  const auto callPhases = [](const TPhaseList& list) { return list.Count() >= 3 ? list.Count() - 2 : 0; };
  return work_.Count() + special_.Count() + callPhases(call1_) + callPhases(call2_);
}

bool TPhaseStg::CanDelete(const TPhase& phase) const {
  const TPhaseList& list = phase.Owner();
  if (list.IndexOf(&phase) < 0) return false;
  switch (list.ListType()) {
    case pltWork:
      return list.Count() > 1;
    case pltSpecial:
      return true;
    case pltCall1:
    case pltCall2:
      return !list.IsBoundary(phase);
    default:
      return false;
  }
}

void TPhaseStg::DestroyPhase(TPhase& phase) {
  ForEachPhase([&](TPhase& other) {
    // Links are cleared across all five lists before the phase goes.
    if (other.NextPhase() == &phase) other.SetNextPhase(nullptr);
  });
  events_.PhaseDestroying(phase);
  TPhaseList& owner = phase.Owner();
  // Out of the list first, so the phase's destructor sees the list without it.
  owner.phases_.Take(&phase).reset();
  RecountNumbers();
}

void TPhaseStg::RefreshCallList(TPhaseList& list) {
  if (list.Count() < 2) {
    list.DeleteAll();
    list.CreatePhase(0, TPhaseNumbers::kAllRed);
    list.CreatePhase(1, TPhaseNumbers::kAllRed);
  }
  TPhase& entry = *list.First();
  // With the year-plan option, the entry is an all-red phase of the project's all-red time instead
  // of a copy of the last work phase.
  if (project_->HasOption(poExpandYearPlan)) {
    entry.MakeAllRed(project_->AllRedTime());
  } else if (work_.Count() > 0) {
    entry.Assign(work_.Last());
  }
  if (work_.Count() > 0) list.Last()->Assign(work_.First());
  list.Recompute();
}

void TPhaseStg::RefreshStartPhases() {
  RefreshCallList(call1_);
  RefreshCallList(call2_);
  if (work_.Count() > 0) {
    start_.Item(0)->Assign(work_.Last());
    start_.Item(2)->Assign(work_.First());
  }
  for (int i = 0; i < start_.Count(); ++i) {
    TPhase& phase = *start_.Item(i);
    // Assign may carry over a work phase's number; start-up phases are set back to 0.
    phase.number_ = TPhaseNumbers::kAllRed;
    phase.SyncStates();
  }
  start_.Item(1)->minDuration_ = static_cast<std::uint8_t>(project_->AllRedTime());  // 0..255 by the project
  start_.Recompute();
  RecountNumbers();
}

TPhaseStg::TRecomputeBatch::TRecomputeBatch(TPhaseStg& storage) : storage_(&storage) { ++storage.batches_; }

TPhaseStg::TRecomputeBatch::~TRecomputeBatch() {
  // A batch dropped without Close still lowers the count, and the last one discards the pending
  // recomputation instead of running it.
  if (storage_ != nullptr && --storage_->batches_ == 0) storage_->recomputePending_ = false;
}

void TPhaseStg::TRecomputeBatch::Close() {
  TPhaseStg* storage = std::exchange(storage_, nullptr);
  // Only the last of nested batches recomputes; clearing the pointer first makes the destructor do
  // nothing more.
  if (storage == nullptr || --storage->batches_ > 0) return;
  if (std::exchange(storage->recomputePending_, false)) storage->RecomputeAll();
}

bool TPhaseStg::Deferred() {
  if (batches_ == 0) return false;
  recomputePending_ = true;
  return true;
}

void TPhaseStg::RecomputeAll() {
  if (Deferred()) return;
  work_.Recompute();
  // Special phases change into others through the same trend times.
  special_.Recompute();
  RefreshStartPhases();
}

void TPhaseStg::GroupChanged(TTrendGroup& group, bool added) {
  // The start-up phases too: until their next refresh they would otherwise
  // keep states of trends that are gone.
  ForEachPhase([&](TPhase& phase) {
    if (added) {
      phase.AddStatesOf(group);
    } else {
      phase.RemoveStatesOf(group);
    }
  });
  // States change at once; only the recompute waits for an open batch.
  if (!Deferred()) ForEachList([](TPhaseList& list) { list.Recompute(); });
}

void TPhaseStg::GroupDestroyed(TTrendGroup& group) {
  for (TPhaseList* list : {&call1_, &call2_}) {
    if (list->CallGroup() == &group) list->ForgetCallGroup();
  }
  GroupChanged(group, false);
}

void TPhaseStg::ListChanged(TPhaseList& list) {
  // Work changes during Reset are refreshed once by Reset itself.
  if (resetting_) return;
  if (&list == &work_) RefreshStartPhases();
}

void TPhaseStg::RecountNumbers() {
  numbers_.Reset();
  for (const TPhaseList* list : {&work_, &special_, &call1_, &call2_}) {
    for (int i = 0; i < list->Count(); ++i) {
      const TPhase& phase = *list->Item(i);
      // 0 is shared by all КК phases and boundaries copy work numbers, so neither marks a number.
      if (phase.Number() != TPhaseNumbers::kAllRed && !list->IsBoundary(phase)) numbers_.Mark(phase.Number());
    }
  }
}

int TPhaseStg::TakeFreeNumber() {
  RecountNumbers();
  const int number = numbers_.FirstFree();
  // When nothing is free this marks kNoneFree (32), which still fits the 40-bit set.
  numbers_.Mark(number);
  return number;
}

template <class Visit>
void TPhaseStg::ForEachNumbered(Visit visit) const {
  for (int i = 0; i < work_.Count(); ++i) visit(*work_.Item(i));
  for (const TPhaseList* list : {&call1_, &call2_}) {
    // Inactive call lists are skipped, and boundary phases always are; only phases between entry
    // and exit get numbers.
    if (!list->CallActive()) continue;
    for (int i = 1; i < list->Count() - 1; ++i) visit(*list->Item(i));
  }
  for (int i = 0; i < special_.Count(); ++i) visit(*special_.Item(i));
}

void TPhaseStg::NormalizeNumbers() {
  int number = 1;
  ForEachNumbered([&](TPhase& phase) {
    // 1..12 and 16..31 give 28 numbers; every phase after the 28th gets kNoneFree.
    phase.number_ = static_cast<std::uint8_t>(number > TPhaseNumbers::kHighestGiven ? TPhaseNumbers::kNoneFree : number);
    number = TPhaseNumbers::NextGiven(number);
  });
  RefreshCallList(call1_);
  RefreshCallList(call2_);
  RecountNumbers();
}

bool TPhaseStg::NumbersNormal() const {
  int number = 1;
  bool normal = true;
  ForEachNumbered([&](const TPhase& phase) {
    normal = normal && phase.Number() == number;
    number = TPhaseNumbers::NextGiven(number);
  });
  return normal;
}

void TPhaseStg::SetCycleCount(int count) {
  if (count < 0) ThrowListIndexError(count);
  cycleCount_ = count;
  ForEachPhase([&](TPhase& phase) { phase.FitDurations(count); });
}

void TPhaseStg::InsertCycleDuration(int index) {
  if (index < 0 || index > cycleCount_) ThrowListIndexError(index);
  ForEachPhase([&](TPhase& phase) {
    // Fitting first gives every phase the full count: inserting at index 1 of 3 cycles moves
    // cycles 1 and 2 to 2 and 3.
    phase.FitDurations(cycleCount_);
    phase.InsertDuration(index);
  });
  ++cycleCount_;
}

void TPhaseStg::EraseCycleDuration(int index) {
  if (index < 0 || index >= cycleCount_) ThrowListIndexError(index);
  ForEachPhase([&](TPhase& phase) {
    phase.FitDurations(cycleCount_);
    phase.EraseDuration(index);
  });
  --cycleCount_;
}

void TPhaseStg::SetTransitionCalculator(std::unique_ptr<TTransitionCalculator> calculator) {
  // A null calculator falls back to TNoTransitions, so Transitions() always has an object to
  // return.
  transitions_ = calculator != nullptr ? std::move(calculator) : std::make_unique<TNoTransitions>();
  ForEachList([](TPhaseList& list) { list.Recompute(); });
}

}  // namespace lir
