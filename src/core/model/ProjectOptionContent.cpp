/*
 * Answers the option rules' questions by forwarding each call to the project's phase storage, work
 * cycles or adaptive settings, so that the rules can change project content without knowing the
 * project.
 */
#include "core/model/ProjectOptionContent.h"

#include "core/model/Project.h"
#include "core/model/cycles/CycleList.h"
#include "core/model/phases/Phases.h"

namespace lir {

bool TProjectOptionContent::SpecialPhasesExist() const {
  return project_.Phases().SpecialPhases().Count() > 0;
}

void TProjectOptionContent::DeleteSpecialPhases() { project_.Phases().SpecialPhases().Clear(); }

// The work cycles decide whether the switch may happen; when they refuse, the option rules keep
// the option's old state.
bool TProjectOptionContent::SwitchExpandYearPlan(bool on) { return project_.Cycles().SwitchExpandYearPlan(on); }

bool TProjectOptionContent::AdaptiveDetectorsExist() const { return project_.Adaptive().DetectorCount() > 0; }

void TProjectOptionContent::DeleteAdaptiveDetectors() { project_.Adaptive().Clear(); }

}  // namespace lir
