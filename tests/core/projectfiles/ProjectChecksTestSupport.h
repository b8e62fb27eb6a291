#pragma once
// Shared pieces of the project-check tests: models made to measure, and the
// small steps that give a project what a check looks at.

#include <cstdint>
#include <memory>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir::test {

// Every feature bit the configurator knows.
inline constexpr std::uint32_t kEveryFeature = 0x1FFFF;
inline constexpr const char* kCheckedModelName = "ЛИР-проба";

struct TModelSpec {
  std::uint32_t Flags = kEveryFeature;
  int Inputs = 2;
  std::uint8_t Family = 3;
  std::int32_t Id = 1;
  std::int32_t MaxCycles = 254;
  std::int32_t MaxDayItems = 84;
  std::int32_t MaxYearItems = 63;
};

inline std::unique_ptr<TLIRModel> makeModel(const TModelSpec& spec) {
  TLIRModelData data;
  data.Flags = spec.Flags;
  data.InputCount = spec.Inputs;
  data.Family = spec.Family;
  data.InternalID = spec.Id;
  data.MaxWorkCycles = spec.MaxCycles;
  data.MaxDayplanItems = spec.MaxDayItems;
  data.MaxYearplanItems = spec.MaxYearItems;
  data.Description = kCheckedModelName;
  return std::make_unique<TLIRModel>(data);
}

inline std::unique_ptr<TLIRModel> modelWithout(std::uint32_t flags) {
  TModelSpec spec;
  spec.Flags = kEveryFeature & ~flags;
  return makeModel(spec);
}

// Work cycles at the end of the list; the last one added.
inline TProgram* addCycles(TProject& project, int count) {
  TProgram* last = nullptr;
  for (int i = 0; i < count; ++i) last = project.Cycles().AddCycle();
  return last;
}

// The first day plan's first item runs a new work cycle, which a build
// needs: a project that runs nothing but «ОС» is not built.
inline TProgram* runACycle(TProject& project) {
  TProgram* cycle = project.Cycles().AddCycle();
  project.DayPlans().Plan(0)->SetItemCycle(0, cycle);
  return cycle;
}

// A call list in use with one call phase of its own.
inline TPhase* useCallList(TPhaseList& list) {
  list.SetCallActive(true);
  return list.AddPhase();
}

}  // namespace lir::test
