/*
 * Answers rule questions about one phase by scanning the project. The Tmin bounds come from the
 * first controller model and the work-cycle durations. A deletion refusal comes from the programs
 * and from adaptive control, with the programs checked first. The high-number warning comes from
 * counts over every numbered phase. Every function only reads the project.
 */
#include "core/model/PhaseRules.h"

#include <algorithm>

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"

namespace lir {

namespace {

constexpr int kMaxMinDuration = 255;

// Work and special phases are visited whole. A call list is visited only while its call is active,
// and then without its first and last items, so a call list of two items or fewer adds nothing.
template <class Visit>
void forEachNumberedPhase(const TPhaseStg& phases, Visit visit) {
  for (const TPhaseList* list : {&phases.WorkPhases(), &phases.SpecialPhases()}) {
    for (int i = 0; i < list->Count(); ++i) visit(*list->Item(i));
  }
  for (const TPhaseList* list : {&phases.Call1Phases(), &phases.Call2Phases()}) {
    if (!list->CallActive()) continue;
    for (int i = 1; i < list->Count() - 1; ++i) visit(*list->Item(i));
  }
}

}  // namespace

const char* const kHighNumberWarning =
    "Внимание! Фазы с номерами 16..31 не могут быть вызваны системой АСУДД.\r\n"
    "Они могут использоваться только для локального управления.";

// A project without a controller gets a floor of 1.
int minDurationFloor(const TProject& project) {
  const TLIRModel* model = project.FirstModel();
  return model != nullptr && AllowsZeroMinDuration(model->InternalID()) ? 0 : 1;
}

// Under the extended year plan, the ceiling is the smallest duration any program gives this phase,
// the reserve cycle included. Otherwise a work phase uses its own list of durations. A call-list
// phase, or a phase that nothing runs, keeps 255. The result is then raised to the floor and to
// the current Tmin. Example: durations 12 and 8 with a current Tmin of 10 give 10, not 8.
int minDurationCeiling(const TProject& project, const TPhase& phase) {
  int ceiling = kMaxMinDuration;
  if (!phase.Owner().IsCallList()) {
    if (project.HasOption(poExpandYearPlan)) {
      const TWorkCycles& cycles = project.Cycles();
      for (int c = 0; c < cycles.Count(); ++c) {
        const TProgram& program = *cycles.Cycle(c);
        for (int i = 0; i < program.Count(); ++i) {
          const TProgramPhase* item = program.Phase(i);
          if (item->Phase() == &phase) ceiling = std::min(ceiling, item->Duration());
        }
      }
    } else if (phase.Owner().ListType() == pltWork) {
      const TIntList& durations = phase.Durations();
      for (int i = 0; i < durations.Count(); ++i) ceiling = std::min<int>(ceiling, durations.Get(i));
    }
  }
  return std::max({ceiling, minDurationFloor(project), phase.MinDuration()});
}

bool programsUsePhase(const TProject& project, const TPhase& phase) {
  if (!project.HasOption(poExpandYearPlan)) return false;
  const TWorkCycles& cycles = project.Cycles();
  // The search starts after the reserve cycle, which runs every work phase anyway.
  for (int c = TWorkCycles::kReserveCycle + 1; c < cycles.Count(); ++c) {
    const TProgram& program = *cycles.Cycle(c);
    for (int i = 0; i < program.Count(); ++i) {
      if (program.Phase(i)->Phase() == &phase) return true;
    }
  }
  return false;
}

bool phaseBoundToDetectors(const TProject& project, const TPhase& phase) {
  return project.Adaptive().UsesPhase(phase);
}

// When both reasons hold, only the work-cycle refusal is returned.
std::string phaseDeletionRefusal(const TProject& project, const TPhase& phase) {
  if (programsUsePhase(project, phase)) {
    return sformat("Нельзя удалить фазу %s, пока она используется в рабочем цикле (циклах).", phase.Caption().c_str());
  }
  if (phaseBoundToDetectors(project, phase)) {
    return sformat("Нельзя удалить фазу %s, пока она привязана к датчикам адаптивного управления.",
                   phase.Caption().c_str());
  }
  return {};
}

bool needsHighNumberWarning(const TProject& project, const TPhase& phase) {
  // Only a phase whose own number lies between 16 and kHighestGiven can need the warning.
  if (phase.Number() < 16 || phase.Number() > TPhaseNumbers::kHighestGiven) return false;
  int numbered = 0;
  int high = 0;
  forEachNumberedPhase(project.Phases(), [&](const TPhase& p) {
    // The all-red and none-free numbers do not count as numbered. The high count includes the
    // phase itself, so one high phase means it is the only one.
    if (p.Number() != TPhaseNumbers::kAllRed && p.Number() != TPhaseNumbers::kNoneFree) ++numbered;
    if (p.Number() >= 16 && p.Number() <= TPhaseNumbers::kHighestGiven) ++high;
  });
  // Example: with 13 numbered phases and this phase as the second high one, no warning is shown.
  return numbered < 13 || high == 1;
}

}  // namespace lir
