#pragma once
// Cutting a project down to what a controller model runs, once the user has
// agreed to it: the plans, the work cycles, the options, the call phases and
// adaptive control lose what the model cannot hold, and the phases are
// numbered afresh.

namespace lir {

class TCheckPrompts;
class TLIRModel;
class TPhaseList;
class TProject;

// Every step ends: cycles go by the cycles' own deletion rule, and phases by
// the phase storage's, so no detector, cycle or plan keeps pointing at
// something gone. The prompts answer the questions the option rules ask on
// the way (special phases left behind universal transitions) and hear that
// the program page needs refreshing.
void CorrectProjectForModel(TProject& project, const TLIRModel& model, bool fullCheck, TCheckPrompts& prompts);

// The call phases of the list go, the list leaves its call group and keeps
// only its entry and exit phase. Nothing happens to a list that is not in use
// and holds no call phase.
void RemoveCallPhases(TPhaseList& list);

// The option "Адаптивное управление" goes off and every adaptive setting is
// cleared.
void SwitchAdaptiveControlOff(TProject& project);

}  // namespace lir
