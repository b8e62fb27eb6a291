/*
 * Runs the checks a project passes before a build or before a controller of another model joins
 * it, with every question, warning and window request going through TCheckPrompts, so message
 * boxes and a script drive the same code. CheckProjectForModel optionally runs the preconditions
 * first: the plain stops, then the adaptive-control questions. It then builds the incompatibility
 * list, passes an empty one, and otherwise asks a single question before CorrectProjectForModel
 * cuts the project down. CheckSpecialPhasesOption clears an empty "Спецфазы" option through the
 * same option-click rules a user click would use.
 */
#include "core/projectfiles/ProjectChecks.h"

#include <string>

#include "core/model/Project.h"
#include "core/model/ProjectOptionContent.h"
#include "core/model/ProjectOptionRules.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"
#include "core/projectfiles/ProjectChecksCorrection.h"

namespace lir {

namespace {

constexpr const char* kNoSpecialPhasesWarning =
    "Указано использование спецфаз, однако нет ни одной спецфазы.\r\nОпция будет сброшена.";

bool adaptiveControlLetsBuild(const TProject& project, TCheckPrompts& prompts) {
  // Without a bound detector the user may still go on: adaptive control is
  // then switched off once the project has passed.
  if (!AdaptiveControlInUse(project)) return prompts.AskYesNo(kNoAdaptiveDetectorsQuestion);
  const TAdaptiveSettings& adaptive = project.Adaptive();
  // A non-empty CycleEndWarning is a question: No stops the build, Yes goes on to the ТВП2 check.
  if (const std::string question = adaptive.CycleEndWarning(); !question.empty() && !prompts.AskYesNo(question)) {
    return false;
  }
  // A non-empty Call2Warning is never asked; it always stops the build after it is shown.
  if (const std::string warning = adaptive.Call2Warning(); !warning.empty()) {
    prompts.Warn(warning);
    return false;
  }
  return true;
}

// The plain stops are tried first, and the adaptive questions are reached only when none of them
// hits and poAdaptive is on.
bool preconditionsHold(const TProject& project, const TLIRModel& model, TCheckPrompts& prompts) {
  if (const auto stop = FirstPlainStop(project, model)) {
    prompts.Warn(stop->Text);
    if (stop->ShowMaxBrokenBlocks) prompts.Request(TCheckRequest::ShowMaxBrokenBlocks);
    return false;
  }
  return !project.HasOption(poAdaptive) || adaptiveControlLetsBuild(project, prompts);
}

}  // namespace

bool CheckProjectForModel(TProject& project, const TLIRModel& model, bool building, bool fullCheck,
                          TCheckPrompts& prompts) {
  // Without fullCheck nothing is asked before the list, so adding a controller only meets the
  // incompatibilities.
  if (fullCheck && !preconditionsHold(project, model, prompts)) return false;

  const std::string list = IncompatibilityList(project, model);
  if (list.empty()) {
    // Reached only after preconditionsHold got a Yes to kNoAdaptiveDetectorsQuestion, so the
    // switch-off the user agreed to happens here, and only when nothing else needs cutting.
    if (fullCheck && project.HasOption(poAdaptive) && !AdaptiveControlInUse(project)) {
      SwitchAdaptiveControlOff(project);
      prompts.Request(TCheckRequest::ProjectModified);
    }
    return true;
  }

  const std::string question =
      IncompatibilityReport(model, list) + "\r\nПродолжить и отсечь неподдерживаемые данные автоматически?";
  // No returns before any change, so the project stays as it was.
  if (!prompts.AskYesNo(question)) return false;
  CorrectProjectForModel(project, model, fullCheck, prompts);
  prompts.Warn("Данные проекта были исправлены под модель контроллера " + model.Description() +
               ".\r\nВнимательно всё проверьте перед формированием конфигурации!");
  prompts.Request(TCheckRequest::ProjectModified);
  return !building;
}

void CheckSpecialPhasesOption(TProject& project, const TLIRModel& model, TCheckPrompts& prompts) {
  if (IsLovModel(model.InternalID())) return;
  if (!project.HasOption(poSpecPhases) || project.Phases().SpecialPhases().Count() > 0) return;
  prompts.Warn(kNoSpecialPhasesWarning);
  TProjectOptionContent content(project);
  const TAskYesNo ask = [&prompts](const std::string& question) { return prompts.AskYesNo(question); };
  // The same click as in the correction code, turning the option off; any question the option
  // rules ask on the way goes to the prompts through `ask`.
  project.Options = applyOptionClick(project.Options, poSpecPhases, false, TSpecialPhasesRule::Optional, content, ask);
  prompts.Request(TCheckRequest::ProjectModified);
}

}  // namespace lir
