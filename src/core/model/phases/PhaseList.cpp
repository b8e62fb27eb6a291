/*
 * Edits a phase list through its storage, which grants free numbers, enforces the phase limit and
 * destroys removed phases. Each edit ends in Changed. Changed recomputes the list's transitions
 * unless a storage batch defers them, lets the storage refresh lists that mirror the work phases,
 * then fires OnChange. A call list also holds a call group in the project: SetCallActive creates
 * it and Clear drops it.
 */
#include "core/model/phases/PhaseList.h"

#include <algorithm>
#include <memory>

#include "core/model/Project.h"
#include "core/model/phases/PhaseStorage.h"

namespace lir {

TPhase* TPhaseList::PhaseByNumber(int number) const {
  // Every all-red phase carries 0, so 0 cannot identify a single phase.
  if (number == TPhaseNumbers::kAllRed) return nullptr;
  for (int i = 0; i < Count(); ++i) {
    if (Item(i)->Number() == number) return Item(i);
  }
  return nullptr;
}

bool TPhaseList::IsBoundary(const TPhase& phase) const {
  return IsCallList() && Count() > 0 && (&phase == First() || &phase == Last());
}

TPhase* TPhaseList::CreatePhase(int index, int number) {
  TPhase& added =
      phases_.Insert(std::clamp(index, 0, Count()), std::make_unique<TPhase>(TPhase::TListKey(), *this, number));
  if (OnPhaseAdded) OnPhaseAdded(*this, added);
  return &added;
}

TPhase* TPhaseList::InsertPhase(int index) {
  if (type_ == pltStart || !storage_->CanAddPhase()) return nullptr;
  // New call phases go between the entry and the exit phase.
  if (IsCallList() && Count() >= 2) index = std::clamp(index, 1, Count() - 1);
  TPhase* phase = CreatePhase(index, storage_->TakeFreeNumber());
  Changed();
  return phase;
}

TPhase* TPhaseList::DuplicatePhase(const TPhase& phase) {
  const int index = IndexOf(&phase);
  if (index < 0 || type_ == pltStart || !storage_->CanAddPhase()) return nullptr;
  // In a call list the copy stays before the exit phase: with 4 phases, duplicating the exit
  // (index 3) gives place 4, which is clamped to 3.
  const int place = IsCallList() ? std::clamp(index + 1, 1, std::max(1, Count() - 1)) : index + 1;
  auto copy = std::make_unique<TPhase>(TPhase::TListKey(), *this, storage_->TakeFreeNumber());
  const int number = copy->Number();
  // Assign may overwrite the number along with the rest, so the copy's own number is saved
  // beforehand and restored here.
  copy->Assign(&phase);
  copy->number_ = static_cast<std::uint8_t>(number);
  TPhase& added = phases_.Insert(place, std::move(copy));
  if (OnPhaseAdded) OnPhaseAdded(*this, added);
  Changed();
  return &added;
}

bool TPhaseList::DeletePhase(int index) {
  if (index < 0 || index >= Count()) return false;
  return RemovePhase(*Item(index));
}

bool TPhaseList::RemovePhase(TPhase& phase) {
  if (IndexOf(&phase) < 0 || !storage_->CanDelete(phase)) return false;
  storage_->DestroyPhase(phase);
  Changed();
  return true;
}

// Ignores CanDelete, so boundary phases and the last work phase go too; it does not call Changed,
// which is left to the caller.
void TPhaseList::DeleteAll() {
  while (Count() > 0) storage_->DestroyPhase(*Last());
}

void TPhaseList::Clear() {
  DeleteAll();
  if (callGroup_ != nullptr) {
    TCall& group = *callGroup_;
    // The pointer is nulled before the project removes the group, so anything called back during
    // the removal already sees the list as inactive.
    callGroup_ = nullptr;
    storage_->Project().RemoveCallGroup(group, *this);
  }
  // Skipped during Reset, whose closing work_.Changed refreshes both call lists once.
  if (IsCallList() && !storage_->resetting_) storage_->RefreshCallList(*this);
  Changed();
}

void TPhaseList::Recompute() {
  const TTransitionCalculator& calculator = storage_->Transitions();
  for (int i = 0; i < Count(); ++i) {
    TPhase& phase = *Item(i);
    // With 3 phases, phase 2 transitions into phase 0; a single phase transitions into itself.
    const TPhase& next = *Item((i + 1) % Count());
    phase.TPromTimes().Clear();
    calculator.Compute(phase, next, phase.TPromTimes());
    phase.TrimSkipSteps();
    phase.FitDurations(storage_->CycleCount());
  }
}

bool TPhaseList::SetCallActive(bool active) {
  if (!IsCallList() || active == CallActive()) return IsCallList();
  if (active) {
    TCall* group = storage_->Project().AddCallGroup(*this);
    if (group == nullptr) return false;
    callGroup_ = group;
    storage_->RefreshCallList(*this);
    // RefreshCallList has already recomputed the list, so only OnChange is fired.
    if (OnChange) OnChange(*this);
  } else {
    Clear();
  }
  return true;
}

void TPhaseList::SetCallGroup(TCall* group) {
  if (!IsCallList()) return;
  callGroup_ = group;
  if (group != nullptr) group->SetCallList(this);
}

void TPhaseList::Changed() {
  if (!storage_->Deferred()) {
    Recompute();
    storage_->ListChanged(*this);
  }
  if (OnChange) OnChange(*this);
}

}  // namespace lir
