/*
 * Turns the option word and the first controller's model into enabled boxes, the offered
 * management systems and a word fitted to the model, and turns a box click into a new word. Clicks
 * that switch off an option owning content go through TOptionContent. Deleting existing content
 * first asks the user through TAskYesNo. When the user or the content refuses, the word comes back
 * as it stood at that step.
 */
#include "core/model/ProjectOptionRules.h"

#include <algorithm>

#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"

namespace lir {

namespace {

// Returns options with only option's bit set or cleared.
TProjectOptions withOption(TProjectOptions options, TProjectOption option, bool on) {
  return on ? static_cast<TProjectOptions>(options | option) : static_cast<TProjectOptions>(options & ~option);
}

// Special phases may only go once the user agrees to lose the ones that exist.
bool mayDropSpecialPhases(TOptionContent& content, const TAskYesNo& ask) {
  // Nothing to lose means no question; a No answer keeps the phases and makes the caller keep the
  // option.
  if (!content.SpecialPhasesExist()) return true;
  if (!ask(kDeleteSpecialPhasesQuestion)) return false;
  content.DeleteSpecialPhases();
  return true;
}

// Three steps run in order: special phases, the extended year plan, then the transitions
// themselves. A refusal at a later step keeps the earlier changes but leaves poCalcTProm on.
TProjectOptions universalTransitionsOff(TProjectOptions options, TOptionContent& content, const TAskYesNo& ask) {
  if (options & poSpecPhases) {
    if (!mayDropSpecialPhases(content, ask)) return options;
    options = withOption(options, poSpecPhases, false);
  }
  // The extended year plan is built on universal transitions; when it cannot
  // be left, neither can they.
  if (options & poExpandYearPlan) {
    if (!content.SwitchExpandYearPlan(false)) return options;
    options = withOption(options, poExpandYearPlan, false);
  }
  return withOption(options, poCalcTProm, false);
}

}  // namespace

bool TOptionBoxEnabling::Enabled(TProjectOption option) const {
  switch (option) {
    case poSeasonTimeOff: return SeasonTimeOff;
    case poCalcTProm: return CalcTProm;
    case poSpecPhases: return SpecPhases;
    case poExpandYearPlan: return ExpandYearPlan;
    case poLampsHeating: return LampsHeating;
    case poAdaptive: return Adaptive;
    default: return true;
  }
}

TOptionBoxEnabling optionBoxEnabling(TProjectOptions options, const TLIRModel* model) {
  TOptionBoxEnabling enabling;
  // Without a model every box stays enabled: the struct's defaults are all true.
  if (!model) return enabling;
  const auto on = [options](TProjectOption option) { return (options & option) != 0; };
  // The universal transitions gate both the special phases and the extended year plan below.
  const bool universal = on(poCalcTProm);
  enabling.SeasonTimeOff = on(poSeasonTimeOff) || model->HasSeasonTimeSwitchOff();
  enabling.CalcTProm = universal || model->HasUniversalTransitions();
  // The ЛОВ models run their special phases on their own; the user never
  // switches them.
  enabling.SpecPhases = universal && model->HasSpecialPhases() && !IsLovModel(model->InternalID());
  // A model with the extended year plan still gets a disabled box while neither poExpandYearPlan
  // nor poCalcTProm is set.
  enabling.ExpandYearPlan = on(poExpandYearPlan) || (universal && model->HasExtendedYearPlan());
  enabling.LampsHeating = on(poLampsHeating) || model->HasPwmLampHeating();
  enabling.Adaptive = on(poAdaptive) || model->HasAdaptiveControl();
  return enabling;
}

std::string managementSystemCaption(TManagementSystem system) {
  return system == TManagementSystem::AssUd ? "АСС-УД (Омск)" : "Велмира АСУДД-ВМ";
}

std::vector<TManagementSystem> offeredManagementSystems(const TLIRModel* model) {
  if (!model) return {TManagementSystem::AsuddVm, TManagementSystem::AssUd};
  std::vector<TManagementSystem> systems;
  if (model->SupportsAsuddVmSystem()) systems.push_back(TManagementSystem::AsuddVm);
  if (model->SupportsAssUdSystem()) systems.push_back(TManagementSystem::AssUd);
  // The fallback keeps the list non-empty, so optionsFittedToModel may take front().
  if (systems.empty()) systems.push_back(TManagementSystem::AsuddVm);
  return systems;
}

bool managementSettingsShown(const TLIRModel* model) { return !model || model->SupportsAnyManagementSystem(); }

TManagementSystem managementSystemOf(TProjectOptions options) {
  return (options & poAssUdSystem) ? TManagementSystem::AssUd : TManagementSystem::AsuddVm;
}

TProjectOptions withManagementSystem(TProjectOptions options, TManagementSystem system) {
  return withOption(options, poAssUdSystem, system == TManagementSystem::AssUd);
}

TProjectOptions optionsFittedToModel(TProjectOptions options, const TLIRModel* model, bool specialPhasesExist) {
  if (!model) return options;
  // Existing special phases keep the bit even when the model lacks them.
  if (!model->HasSpecialPhases() && !specialPhasesExist) options = withOption(options, poSpecPhases, false);
  const auto offered = offeredManagementSystems(model);
  if (std::find(offered.begin(), offered.end(), managementSystemOf(options)) == offered.end())
    options = withManagementSystem(options, offered.front());
  return options;
}

TProjectOptions applyOptionClick(TProjectOptions options, TProjectOption option, bool checked,
                                 TSpecialPhasesRule specialPhases, TOptionContent& content, const TAskYesNo& ask) {
  // A click that matches the current state changes nothing and asks nothing.
  if (((options & option) != 0) == checked) return options;
  if (checked) {
    // The cycles are converted before the bit is set, so a refusal leaves the box unchecked.
    if (option == poExpandYearPlan && !content.SwitchExpandYearPlan(true)) return options;
    options = withOption(options, option, true);
    // Under the ЛОВ rule, switching the transitions on also switches the special phases on.
    // Switching them off drops the phases through universalTransitionsOff.
    if (option == poCalcTProm && specialPhases == TSpecialPhasesRule::WithUniversalTransitions) {
      options = withOption(options, poSpecPhases, true);
    }
    return options;
  }
  switch (option) {
    case poCalcTProm:
      return universalTransitionsOff(options, content, ask);
    case poSpecPhases:
      return mayDropSpecialPhases(content, ask) ? withOption(options, poSpecPhases, false) : options;
    case poAdaptive:
      // Detectors are deleted only after a Yes; with none, the option goes off without a question.
      if (content.AdaptiveDetectorsExist()) {
        if (!ask(kDeleteDetectorsQuestion)) return options;
        content.DeleteAdaptiveDetectors();
      }
      return withOption(options, poAdaptive, false);
    case poExpandYearPlan:
      return content.SwitchExpandYearPlan(false) ? withOption(options, poExpandYearPlan, false) : options;
    default:
      return withOption(options, option, false);
  }
}

}  // namespace lir
