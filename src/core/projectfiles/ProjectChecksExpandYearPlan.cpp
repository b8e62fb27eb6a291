/*
 * Turns the extended year plan on or off after asking about what the change would lose, all
 * through TCheckPrompts. Each switch returns true at once when the option already has the wanted
 * state. Otherwise it asks its questions, lets TWorkCycles::SwitchExpandYearPlan convert the
 * cycles, and then finishSwitch sets the option, refreshes the entry phases and reports the
 * change. TPromptedOptionContent routes the option rules' conversion hook into these two
 * functions, so a click on the option asks these questions too.
 */
#include "core/projectfiles/ProjectChecksExpandYearPlan.h"

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/projectfiles/ProjectChecksCorrection.h"
#include "core/projectfiles/ProjectChecksList.h"
#include "core/projectfiles/ProjectChecksPrompts.h"

namespace lir {

namespace {

constexpr const char* kRemoveCallsQuestion =
    "Данная модель контроллера не поддерживает ТВП совместно с расширенным годовым планом.\r\n"
    "Удалить все фазы ТВП?";
constexpr const char* kBasicFormatQuestion =
    "При отключении расширенного годового плана некоторые рабочие циклы\r\n"
    "автоматически удалятся (вместе с элементами суточных планов, к которым они привязаны),\r\n"
    "т.к. их формат несовместим с базовым.\r\n"
    "Выключить расширенный годовой план?";

// True for a project with no cycles; a single cycle that does not run all the work phases makes it
// false.
bool allCyclesBasic(const TProject& project) {
  const TWorkCycles& cycles = project.Cycles();
  for (int c = 0; c < cycles.Count(); ++c) {
    if (!cycles.RunsAllWorkPhases(*cycles.Cycle(c))) return false;
  }
  return true;
}

// The entry phases of the call lists follow the option (all red under the
// extended year plan).
void finishSwitch(TProject& project, bool on, TCheckPrompts& prompts) {
  // The option is set before RefreshStartPhases, so the entry phases are rebuilt for the new
  // state.
  project.SetOption(poExpandYearPlan, on);
  project.Phases().RefreshStartPhases();
  prompts.Request(TCheckRequest::ProjectModified);
}

}  // namespace

bool SwitchExpandYearPlanOn(TProject& project, TCheckPrompts& prompts) {
  // Already on: nothing is asked or changed.
  if (project.HasOption(poExpandYearPlan)) return true;
  TDayPlans& dayPlans = project.DayPlans();
  // With, for example, 3 relative items, the question names 3; No returns false before anything
  // changes.
  if (const int relative = dayPlans.RelativeItemCount(); relative > 0) {
    const std::string question = sformat(
        "У %d элементов суточных планов указано относительное время, \r\nкоторое не поддерживается в расширенном "
        "годовом плане.\r\nОтключить относительное время автоматически?",
        relative);
    if (!prompts.AskYesNo(question)) return false;
    // The user agreed to lose the relative times; they stay absolute even
    // when the call question below is refused.
    dayPlans.MakeAllAbsolute();
    prompts.Request(TCheckRequest::ProjectModified);
  }
  const TLIRModel* model = project.FirstModel();
  // A project without controllers has no first model and skips the call question.
  if (model != nullptr && !model->AllowsCallsWithExtendedYearPlan() && CallListsLinked(project)) {
    if (!prompts.AskYesNo(kRemoveCallsQuestion)) return false;
    RemoveCallPhases(project.Phases().Call1Phases());
    RemoveCallPhases(project.Phases().Call2Phases());
    prompts.Request(TCheckRequest::RefreshProgramPage);
  }
  // The cycles may refuse the conversion; the option then stays off, while absolute times and
  // removed call phases already agreed to stay as they are.
  if (!project.Cycles().SwitchExpandYearPlan(true)) return false;
  finishSwitch(project, true, prompts);
  return true;
}

bool SwitchExpandYearPlanOff(TProject& project, TCheckPrompts& prompts) {
  if (!project.HasOption(poExpandYearPlan)) return true;
  // Only asked when some cycle is not basic; when all are basic the conversion goes ahead without
  // a question.
  if (!allCyclesBasic(project) && !prompts.AskYesNo(kBasicFormatQuestion)) return false;
  if (!project.Cycles().SwitchExpandYearPlan(false)) return false;
  finishSwitch(project, false, prompts);
  return true;
}

// The option rules call this instead of the silent conversion, so the click asks the questions
// above.
bool TPromptedOptionContent::SwitchExpandYearPlan(bool on) {
  return on ? SwitchExpandYearPlanOn(project_, prompts_) : SwitchExpandYearPlanOff(project_, prompts_);
}

}  // namespace lir
