/*
 * Work cycles are managed in step with the phase storage, whose per-cycle durations are indexed by
 * cycle position. Each add or delete of a cycle is paired with InsertCycleDuration or
 * EraseCycleDuration, after FitPhaseDurations has matched the storage's count to the list. Under
 * the extended year plan, SwitchExpandYearPlan moves durations between the phases and the
 * programs' own positions.
 */
#include "core/model/cycles/CycleList.h"

#include <algorithm>

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/cycles/TransitionCalc.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseStorage.h"

namespace lir {

void ReleaseCycleFromPlan(TLinkedObject& plan, const TCycle& cycle, TCycle& off) {
  // Walks backwards so that Delete does not shift items still to be visited. Once one item is
  // left, each further match is relinked to off instead of deleted.
  for (int i = plan.Count() - 1; i >= 0; --i) {
    TLinkedObjItem* item = plan.Item(i);
    if (item == nullptr || item->Link() != &cycle) continue;
    if (plan.Count() < 2) {
      item->SetLink(&off);
    } else {
      plan.Delete(i);
    }
  }
}

// The subscription makes PhaseDestroying run for each destroyed phase. The destructor unsubscribes
// through the same pointer, so the project must outlive this list.
TWorkCycles::TWorkCycles(TProject& project) : project_(&project) { project.Phases().Events().Subscribe(*this); }

TWorkCycles::~TWorkCycles() { project_->Phases().Events().Unsubscribe(*this); }

TPhaseList& TWorkCycles::WorkPhases() const { return project_->Phases().WorkPhases(); }

// The fixed programs are members rather than list items, so they are matched by address before the
// list lookup.
int TWorkCycles::CycleCode(const TCycle* cycle) const {
  if (cycle == &yellowFlashing_) return kYellowFlashingCode;
  if (cycle == &off_) return kOffCode;
  return IndexOf(cycle);
}

TCycle* TWorkCycles::CycleByCode(int code) {
  if (code == kYellowFlashingCode) return &yellowFlashing_;
  if (code == kOffCode) return &off_;
  return code >= 0 && code < Count() ? Cycle(code) : nullptr;
}

int TWorkCycles::MaxCycles() const {
  const TLIRModel* model = project_->FirstModel();
  return model != nullptr ? model->MaxWorkCycles() : kMaxCyclesWithoutModel;
}

// The storage counts cycles of its own; a project read from a file may have
// set it apart from the list.
void TWorkCycles::FitPhaseDurations() {
  TPhaseStg& phases = project_->Phases();
  if (phases.CycleCount() != Count()) phases.SetCycleCount(Count());
}

TProgram* TWorkCycles::AddCycle() {
  // Fit runs first so the storage's count matches the old list. The new cycle is then last, at
  // Count()-1, and gets its duration slot there.
  if (!CanAddCycle()) return nullptr;
  FitPhaseDurations();
  TProgram& cycle = cycles_.Add(std::make_unique<TProgram>(kNewCycleName));
  project_->Phases().InsertCycleDuration(Count() - 1);
  return &cycle;
}

bool TWorkCycles::CanDeleteCycle(int index) const {
  return index >= 0 && index < Count() && Cycle(index)->RefCount() <= 0;
}

bool TWorkCycles::DeleteCycle(int index) {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  TProgram& cycle = *Cycle(index);
  if (!Releasable(cycle)) return false;
  if (DayPlans) {
    for (TLinkedObject* plan : DayPlans()) ReleaseCycleFromPlan(*plan, cycle, off_);
  }
  // Checked again after releasing. When references outside the day plans remain, the cycle stays
  // released from the plans but is not deleted.
  if (cycle.RefCount() > 0) return false;
  FitPhaseDurations();
  cycles_.Delete(index);
  // Erasing the slot at index shifts the durations of later cycles down along with their new
  // positions.
  project_->Phases().EraseCycleDuration(index);
  return true;
}

void TWorkCycles::Clear() {
  cycles_.Clear();
  project_->Phases().SetCycleCount(0);
}

TProgramPhase* TWorkCycles::AddCycleItem(TProgram& cycle, int index, TPhase& phase) {
  const int duration = phase.Owner().IsCallList() ? phase.MinDuration() : 1;
  return cycle.AddPhase(index, phase, duration);
}

bool TWorkCycles::TakesSteps(int cycle) const {
  // cycle > kReserveCycle excludes index 0, and a program already at 255 steps takes no more.
  return cycle > kReserveCycle && cycle < Count() && Cycle(cycle)->Count() < kMaxProgramSteps;
}

TProgramPhase* TWorkCycles::AddProgramStep(int cycle, int index, TPhase& phase) {
  if (!TakesSteps(cycle)) return nullptr;
  TProgramPhase* step = AddCycleItem(*Cycle(cycle), index, phase);
  // AddCycleItem gives an ordinary phase 1 s, so a phase with a Tmin of 7 starts at 7 here.
  if (step != nullptr) step->SetDuration(std::max(step->Duration(), phase.MinDuration()));
  return step;
}

int TWorkCycles::MaxStepDuration(const TProgramPhase& step) {
  const int minimum = step.Phase() != nullptr ? step.Phase()->MinDuration() : 0;
  // The largest of the three wins: Tmin 300 with duration 10 gives 300, while Tmin 5 with duration
  // 10 gives 255.
  return std::max({kMaxStepDuration, minimum, step.Duration()});
}

bool TWorkCycles::SetStepDuration(TProgramPhase& step, int seconds) {
  const int minimum = step.Phase() != nullptr ? step.Phase()->MinDuration() : 0;
  // With Tmin 5 and a maximum of 255, a request of 400 becomes 255 and a request of 2 becomes 5.
  const int duration = std::clamp(seconds, minimum, MaxStepDuration(step));
  if (duration == step.Duration()) return false;
  step.SetDuration(duration);
  return true;
}

void TWorkCycles::RemovePhaseFromCycles(const TPhase& phase) {
  for (int c = 0; c < Count(); ++c) {
    TProgram& cycle = *Cycle(c);
    for (int i = cycle.Count() - 1; i >= 0; --i) {
      if (cycle.Phase(i)->Phase() == &phase) cycle.Delete(i);
    }
  }
}

int TWorkCycles::CycleLength(const TProgram& cycle, bool useMinDurations) const {
  int length = 0;
  for (int i = 0; i < cycle.Count(); ++i) {
    const TProgramPhase& item = *cycle.Phase(i);
    // The first position's predecessor is the last, so for A, B, C the transitions counted are
    // C→A, A→B and B→C.
    const TProgramPhase& previous = *cycle.Phase(i == 0 ? cycle.Count() - 1 : i - 1);
    length += useMinDurations ? item.Phase()->MinDuration() : item.Duration();
    length += TransitionLength(*previous.Phase(), *item.Phase());
  }
  return length;
}

int TWorkCycles::OrdinaryCycleLength(int cycle) const {
  const TPhaseList& work = WorkPhases();
  int length = 0;
  for (int i = 0; i < work.Count(); ++i) {
    const TPhase& phase = *work.Item(i);
    // Each phase adds its own TransitionLength, not the pairwise one CycleLength uses. For cycle
    // -1, Tmin 10 with a transition of 3 adds 13.
    length += (cycle == -1 ? phase.MinDuration() : phase.Durations().Get(cycle)) + phase.TransitionLength();
  }
  return length;
}

std::string TWorkCycles::OrdinaryCycleLengthText(int cycle) const {
  return sformat("%d с", OrdinaryCycleLength(cycle));
}

std::unique_ptr<TProgram> TWorkCycles::ProgramFromCycle(int index) const {
  const bool valid = index >= 0 && index < Count();
  auto program = std::make_unique<TProgram>(valid ? Cycle(index)->Name() : std::string(kMinimalCycleName));
  const TPhaseList& work = WorkPhases();
  for (int i = 0; i < work.Count(); ++i) {
    TPhase& phase = *work.Item(i);
    program->AppendPhase(phase, valid ? phase.Durations().Get(index) : phase.MinDuration());
  }
  return program;
}

std::unique_ptr<TProgram> TWorkCycles::ProgramFromList(const TPhaseList& list, const std::string& name) const {
  auto program = std::make_unique<TProgram>(name);
  for (int i = 0; i < list.Count(); ++i) program->AppendPhase(*list.Item(i), list.Item(i)->MinDuration());
  return program;
}

bool TWorkCycles::RunsAllWorkPhases(const TProgram& program) const {
  const TPhaseList& work = WorkPhases();
  if (program.Count() != work.Count()) return false;
  for (int i = 0; i < work.Count(); ++i) {
    if (program.Phase(i)->Phase() != work.Item(i)) return false;
  }
  return true;
}

bool TWorkCycles::SwitchExpandYearPlan(bool on) {
  FitPhaseDurations();
  const TPhaseList& work = WorkPhases();
  if (on) {
    // Each cycle's old positions and offset are replaced by the work phases with that cycle's
    // durations, read before the reserve cycle shifts the indices.
    for (int c = 0; c < Count(); ++c) {
      TProgram& cycle = *Cycle(c);
      cycle.Clear();
      cycle.SetOffset(0);
      for (int i = 0; i < work.Count(); ++i) cycle.AppendPhase(*work.Item(i), work.Item(i)->Durations().Get(c));
    }
    auto reserve = std::make_unique<TProgram>(kReserveCycleName);
    for (int i = 0; i < work.Count(); ++i) reserve->AppendPhase(*work.Item(i), work.Item(i)->MinDuration());
    cycles_.Insert(0, std::move(reserve));
    // Every other cycle moves up one place and takes its durations along.
    project_->Phases().InsertCycleDuration(0);
    return true;
  }
  // Every refusal is found before anything changes: a referenced cycle that is not a plain
  // sequence, with no DayPlans to release it, stops the switch.
  for (int c = 0; c < Count(); ++c) {
    if (!RunsAllWorkPhases(*Cycle(c)) && !Releasable(*Cycle(c))) return false;
  }
  // An unreferenced reserve cycle at 0 goes first. A referenced one is plain, so it stays as an
  // ordinary cycle.
  if (Count() > 0 && Cycle(0)->RefCount() <= 0) DeleteCycle(0);
  // Walks backwards since DeleteCycle shifts later cycles down. Afterwards every cycle runs all
  // work phases, so Phase(i) below exists for each.
  for (int c = Count() - 1; c >= 0; --c) {
    if (!RunsAllWorkPhases(*Cycle(c)) && !DeleteCycle(c)) return false;
  }
  for (int i = 0; i < work.Count(); ++i) {
    TPhase& phase = *work.Item(i);
    for (int c = 0; c < Count(); ++c) {
      const int duration = Cycle(c)->Phase(i)->Duration();
      // A position duration of zero falls back to the phase's Tmin.
      phase.SetDuration(c, duration != 0 ? duration : phase.MinDuration());
    }
  }
  // Without the extended year plan the phases hold the durations and the
  // cycles' own sequences are not used.
  for (int c = 0; c < Count(); ++c) Cycle(c)->Clear();
  return true;
}

TProgram& TWorkCycles::InsertReserveCycle() {
  FitPhaseDurations();
  auto reserve = std::make_unique<TProgram>(kReserveCycleName);
  const TPhaseList& work = WorkPhases();
  for (int i = 0; i < work.Count(); ++i) reserve->AppendPhase(*work.Item(i), work.Item(i)->MinDuration());
  TProgram& added = cycles_.Insert(0, std::move(reserve));
  project_->Phases().InsertCycleDuration(0);
  return added;
}

void TWorkCycles::AlignReserveCycle() {
  if (Count() == 0 || RunsAllWorkPhases(*Cycle(kReserveCycle))) return;
  TProgram& reserve = *Cycle(kReserveCycle);
  const TPhaseList& work = WorkPhases();
  std::vector<int> durations;
  for (int i = 0; i < work.Count(); ++i) {
    int duration = work.Item(i)->MinDuration();
    for (int s = 0; s < reserve.Count(); ++s) {
      // Only the first step of a phase counts. Further steps of that phase, and steps of phases no
      // longer in the work list, are dropped by the rebuild.
      if (reserve.Phase(s)->Phase() == work.Item(i)) {
        duration = reserve.Phase(s)->Duration();
        break;
      }
    }
    durations.push_back(duration);
  }
  reserve.Clear();
  for (int i = 0; i < work.Count(); ++i) reserve.AppendPhase(*work.Item(i), durations[static_cast<std::size_t>(i)]);
}

void TWorkCycles::PrepareReserveCycle() {
  if (!project_->HasOption(poExpandYearPlan)) return;
  if (Count() == 0 || !RunsAllWorkPhases(*Cycle(0))) throw ECycleError("Invalid reserv program.");
  FitPhaseDurations();
  const TProgram& reserve = *Cycle(0);
  // Each work phase's cycle-0 slot is overwritten with the reserve's step duration, once Fit has
  // matched the slots to the list.
  for (int i = 0; i < reserve.Count(); ++i) reserve.Phase(i)->Phase()->SetDuration(0, reserve.Phase(i)->Duration());
}

}  // namespace lir
