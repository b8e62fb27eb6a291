#pragma once
// The largest project the rules allow, built in code for the benchmarks of the
// project model and the timing diagram: three controllers of the sample model
// that allows several of them with the most work cycles, every output used by
// a signal group, as many work phases as the numbering gives out, and the
// model's maximum of work cycles, with phase states and durations that make
// every transition and every cycle differ; every plan list filled to what the
// model and the file allow, and all 128 detectors.

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/ProgramFolder.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/groups/SignalStates.h"

namespace lir::bench {

class TLargestProject {
 public:
  TLargestProject() {
    // lir_bench lives in the program folder beside the sample plug-ins.
    models_.LoadModels(programFolder());
    model_ = pickModel();
    while (project_.CanAddController(*model_)) project_.AddController(*model_);

    // Vehicle, pedestrian and arrow groups in turn until no output is free.
    const TGroupClass classes[] = {TGroupClass::Transport, TGroupClass::Walkman, TGroupClass::Arrow};
    for (int g = 0; project_.CanAddGroup(); ++g) {
      if (project_.AddGroupOfClass(classes[g % 3]) == nullptr) break;
    }

    // Transition times that differ between groups, so that a phase change
    // has a step at nearly every second of its transition.
    for (int g = 0; g < project_.GroupCount(); ++g) {
      const TTrendGroup& group = *project_.Groups().Items(g);
      for (int t = 0; t < group.Trends().Count(); ++t) {
        TTrend& trend = *group.Trends().Items(t);
        trend.SetTime(ssGreenBlinking, 4 + g % 3);
        trend.SetTime(ssYellow, 3);
        trend.SetTime(ssAdvanceRed, 1 + g % 2);
        trend.SetTime(ssRedYellow, 2);
        trend.SetTime(ssAdvanceGreen, 1);
      }
    }

    TPhaseList& work = project_.Phases().WorkPhases();
    while (project_.Phases().CanAddPhase()) work.AddPhase();
    // Each group is green in every third phase, shifted by its position, so
    // at every phase change some groups close and others open.
    for (int p = 0; p < work.Count(); ++p) {
      TPhase& phase = *work.Item(p);
      phase.SetMinDuration(5 + p % 7);
      for (int g = 0; g < project_.GroupCount(); ++g) {
        const TTrendGroup& group = *project_.Groups().Items(g);
        for (int t = 0; t < group.Trends().Count(); ++t) {
          phase.SetState(*group.Trends().Items(t), (g + p) % 3 == 0 ? psGreen : psRed);
        }
      }
    }

    while (project_.Cycles().CanAddCycle()) project_.Cycles().AddCycle();
    for (int c = 0; c < project_.Cycles().Count(); ++c) {
      for (int p = 0; p < work.Count(); ++p) work.Item(p)->SetDuration(c, 10 + (p * 7 + c * 3) % 40);
    }
    for (int c = 0; c < project_.Cycles().Count(); ++c) {
      if (project_.Cycles().OrdinaryCycleLength(c) > project_.Cycles().OrdinaryCycleLength(longestCycle_)) {
        longestCycle_ = c;
      }
    }
    fillPlans();
    fillDetectors();
  }

  // Outputs no signal group uses; 0 when the project is as large as it gets.
  int freeOutputs() const {
    int free = 0;
    for (int c = 0; c < project_.ControllerCount(); ++c) {
      const auto& outputs = project_.Controllers().Items(c)->Outputs();
      for (int o = 0; o < outputs.Count(); ++o) free += outputs.Items(o)->Group() == nullptr ? 1 : 0;
    }
    return free;
  }

  TProject& project() { return project_; }
  const TLIRModel& model() const { return *model_; }
  const TLIRModelList& models() const { return models_; }
  int longestCycle() const { return longestCycle_; }

  // "ЛИР-3.3У: 3 controllers, 72 outputs, 36 groups, 28 phases, 32 cycles, ...".
  std::string summary() const {
    int outputs = 0;
    for (int c = 0; c < project_.ControllerCount(); ++c) outputs += project_.Controllers().Items(c)->Outputs().Count();
    return model_->Description() + ": " + std::to_string(project_.ControllerCount()) + " controllers, " +
           std::to_string(outputs) + " outputs, " + std::to_string(project_.GroupCount()) + " groups, " +
           std::to_string(project_.Phases().WorkPhases().Count()) + " phases, " +
           std::to_string(project_.Cycles().Count()) + " cycles, " + std::to_string(project_.DayPlans().Count()) +
           " day plans, " + std::to_string(project_.WeekPlans().Count()) + " week plans, " +
           std::to_string(project_.YearPlan().Count()) + " year items, " +
           std::to_string(project_.Adaptive().DetectorCount()) + " detectors";
  }

 private:
  // Of the models that allow several controllers (composite ones never do),
  // the one with the most work cycles, then the most outputs.
  TLIRModel* pickModel() const {
    TLIRModel* best = nullptr;
    for (int i = 0; i < models_.Count(); ++i) {
      TLIRModel* model = &models_.Items(i);
      if (!model->AllowsSeveralControllers() || model->Composite()) continue;
      if (best == nullptr || model->MaxWorkCycles() > best->MaxWorkCycles() ||
          (model->MaxWorkCycles() == best->MaxWorkCycles() && model->Outputs().size() > best->Outputs().size())) {
        best = model;
      }
    }
    if (best == nullptr) throw std::runtime_error("no sample model allows several controllers");
    return best;
  }

  // Day plans with every item the model allows, each item on a cycle of its
  // own turn; week plans over seven day plans each; a year plan with every
  // item the model allows.
  void fillPlans() {
    TDayPlans& days = project_.DayPlans();
    const TWorkCycles& cycles = project_.Cycles();
    while (days.CanAddDayPlan()) {
      TDayPlan& plan = *days.NewDayPlan();
      for (int i = plan.Count() - 1; plan.CanAddItem(i) && plan.Count() < plan.MaxItems(); ++i) plan.InsertItemAfter(i);
      for (int i = 0; i < plan.Count(); ++i) plan.SetItemCycle(i, cycles.Cycle((i + days.Count()) % cycles.Count()));
    }
    TWeekPlans& weeks = project_.WeekPlans();
    while (weeks.CanAddWeekPlan()) {
      TWeekPlan& plan = *weeks.NewWeekPlan();
      for (int i = 0; plan.CanAddItem(i) && plan.InsertItemAfter(i) != nullptr; ++i) {
      }
      for (int i = 0; i < plan.Count(); ++i) plan.Item(i)->SetLink(days.Plan((i * 31 + weeks.Count()) % days.Count()));
    }
    TYearPlan& year = project_.YearPlan();
    if (year.Count() == 0) year.AddFirstItem(*weeks.Plan(0));
    for (int i = 0; year.Count() < year.MaxItems() && year.CanAddItem(i) && year.InsertItemAfter(i) != nullptr; ++i) {
    }
    for (int i = 0; i < year.Count(); ++i) year.Item(i)->SetLink(weeks.Plan(i % weeks.Count()));
  }

  // 128 detectors under the four algorithms in turn, on the work phases.
  void fillDetectors() {
    TAdaptiveSettings& adaptive = project_.Adaptive();
    const TPhaseList& work = project_.Phases().WorkPhases();
    for (int d = 0; adaptive.CanAddDetector(); ++d) {
      if (adaptive.AddDetector(d % 4, work.Item(d % work.Count())->Number()) == nullptr) break;
    }
  }

  // Declared first: the project's controllers point into the models.
  TLIRModelList models_;
  TLIRModel* model_ = nullptr;
  TProject project_;
  int longestCycle_ = 0;
};

// The phase-state tables of every phase list copied once into flat bytes: the
// least any recomputation of them could cost, the floor the benchmarks of the
// model are shown against.
inline void copyPhaseStates(const TProject& project, std::vector<std::uint8_t>& out) {
  out.clear();
  const TPhaseStg& phases = project.Phases();
  for (const TPhaseList* list : {&phases.WorkPhases(), &phases.SpecialPhases(), &phases.Call1Phases(),
                                 &phases.Call2Phases(), &phases.StartPhases()}) {
    for (int p = 0; p < list->Count(); ++p) {
      const auto& states = list->Item(p)->States();
      for (int s = 0; s < states.Count(); ++s) out.push_back(static_cast<std::uint8_t>(states.Items(s)->State()));
    }
  }
}

// Microseconds of one copyPhaseStates, averaged, for printing beside a result.
inline double phaseStateCopyMicros(const TProject& project) {
  constexpr int kRuns = 2000;
  std::vector<std::uint8_t> out;
  copyPhaseStates(project, out);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) copyPhaseStates(project, out);
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kRuns;
}

}  // namespace lir::bench
