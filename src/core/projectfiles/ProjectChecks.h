#pragma once
// The checks a project passes against a controller model before a
// configuration is built for it, and before a controller of the model joins
// a project that has controllers already.

#include "core/projectfiles/ProjectChecksList.h"
#include "core/projectfiles/ProjectChecksPrompts.h"

namespace lir {

class TLIRModel;
class TProject;

// fullCheck adds the preconditions a build needs (each stops with its
// message; the adaptive-control ones ask first). What the model cannot run is
// listed in one question; No leaves the project as it is and answers false,
// Yes cuts the project down to the model. After that a build stops, so that
// the user looks at the corrected project first (building: false), while
// adding a controller goes on (true). A project that fits answers true.
bool CheckProjectForModel(TProject& project, const TLIRModel& model, bool building, bool fullCheck,
                          TCheckPrompts& prompts);

// Before an image is built: "Спецфазы" without any special phase is switched
// off after a warning, and the build goes on. The ЛОВ models run their
// special phases themselves and are left alone.
void CheckSpecialPhasesOption(TProject& project, const TLIRModel& model, TCheckPrompts& prompts);

}  // namespace lir
