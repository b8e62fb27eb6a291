#include "core/projectfiles/ProjectChecksCorrection.h"

#include <string>

#include "core/model/Project.h"
#include "core/model/ProjectOptionContent.h"
#include "core/model/ProjectOptionRules.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"
#include "core/projectfiles/ProjectChecksList.h"
#include "core/projectfiles/ProjectChecksPrompts.h"

namespace lir {

namespace {

// As a click on the option's box would: the content it carries goes with it.
void switchOff(TProject& project, TProjectOption option, TCheckPrompts& prompts) {
  TProjectOptionContent content(project);
  const TAskYesNo ask = [&prompts](const std::string& question) { return prompts.AskYesNo(question); };
  project.Options = applyOptionClick(project.Options, option, false, TSpecialPhasesRule::Optional, content, ask);
}

void cutPlans(TProject& project, const TLIRModel& model) {
  // Without year plan: one week plan and one year-plan item, whichever of the
  // two was over; with it: the year plan down to the model's count.
  project.CutPlansDown(model);
  const int maxItems = MaxDayPlanItems(&model);
  const TDayPlans& plans = project.DayPlans();
  for (int p = 0; p < plans.Count(); ++p) {
    TDayPlan& plan = *plans.Plan(p);
    while (plan.Count() > maxItems && plan.DeleteItem(plan.Count() - 1)) {
    }
  }
}

void cutCycles(TProject& project, const TLIRModel& model) {
  TWorkCycles& cycles = project.Cycles();
  // DeleteCycle releases the cycle from every day plan (items go, the only
  // item of a plan turns to «ОС») before the cycle goes. It refuses only a
  // cycle nothing can release, and no later attempt would do better.
  while (cycles.Count() > model.MaxWorkCycles() && cycles.DeleteCycle(cycles.Count() - 1)) {
  }
}

void switchOffWhatTheModelLacks(TProject& project, const TLIRModel& model, TCheckPrompts& prompts) {
  if (!model.HasSeasonTimeSwitchOff()) switchOff(project, poSeasonTimeOff, prompts);
  if (!model.RemembersDispatcherBit()) switchOff(project, poSaveBitDU, prompts);
  if (!model.HasManagementFilterSwitchOff()) switchOff(project, poOffFilterASUDD, prompts);
  if (!model.HasPwmLampHeating()) switchOff(project, poLampsHeating, prompts);
  if (!model.HasExtendedYearPlan()) switchOff(project, poExpandYearPlan, prompts);
  if (!model.HasSpecialPhases() && project.HasOption(poSpecPhases)) {
    // Deleted before the click, which would otherwise ask about them.
    project.Phases().SpecialPhases().Clear();
    switchOff(project, poSpecPhases, prompts);
  }
  if (!model.HasUniversalTransitions()) switchOff(project, poCalcTProm, prompts);
  if (!CarriesStreetLight(model)) switchOff(project, poLedLight, prompts);
}

void cutCalls(TProject& project, const TLIRModel& model) {
  TPhaseStg& phases = project.Phases();
  if (model.InputCount() < 2) RemoveCallPhases(phases.Call2Phases());
  if (model.InputCount() == 0) RemoveCallPhases(phases.Call1Phases());
  if (CallsRefusedByExtendedYearPlan(project, model)) {
    RemoveCallPhases(phases.Call1Phases());
    RemoveCallPhases(phases.Call2Phases());
  }
}

}  // namespace

void RemoveCallPhases(TPhaseList& list) {
  if (!list.CallActive() && list.Count() <= 2) return;
  // Every phase goes through the storage (detectors and cycles let go of
  // it), the call group leaves the project, and the entry and exit phases
  // come back as copies of the work phases.
  list.Clear();
}

void SwitchAdaptiveControlOff(TProject& project) {
  project.SetOption(poAdaptive, false);
  project.Adaptive().Clear();
}

void CorrectProjectForModel(TProject& project, const TLIRModel& model, bool fullCheck, TCheckPrompts& prompts) {
  cutPlans(project, model);
  cutCycles(project, model);
  if (RelativeTimeRefused(project, model)) project.DayPlans().MakeAllAbsolute();
  switchOffWhatTheModelLacks(project, model, prompts);
  cutCalls(project, model);
  if (!model.HasAdaptiveControl() || (fullCheck && project.HasOption(poAdaptive) && !AdaptiveControlInUse(project))) {
    SwitchAdaptiveControlOff(project);
  }
  if (Call1CalledWithoutInputs(project, model)) project.Adaptive().ClearCallTargets();
  project.Phases().NormalizeNumbers();
  prompts.Request(TCheckRequest::RefreshProgramPage);
}

}  // namespace lir
