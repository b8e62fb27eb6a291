#pragma once
// The questions a click on "Расширенный годовой план" asks before the work
// cycles are converted, and an option content that asks them, for the option
// rules (applyOptionClick) to use in place of the silent conversion.

#include "core/model/ProjectOptionContent.h"

namespace lir {

class TCheckPrompts;
class TProject;

// Switching on: relative day-plan times become absolute (asked when there
// are any), and the call phases go when the first controller's model cannot
// run ТВП with the extended year plan (asked). Then the cycles become
// programs and the option is on. False, and the option stays off, when the
// user says No.
bool SwitchExpandYearPlanOn(TProject& project, TCheckPrompts& prompts);
// Switching off: cycles that are not plain sequences of the work phases
// would go with their day-plan items, which is asked. False, and the option
// stays on, when the user says No.
bool SwitchExpandYearPlanOff(TProject& project, TCheckPrompts& prompts);

class TPromptedOptionContent final : public TProjectOptionContent {
 public:
  TPromptedOptionContent(TProject& project, TCheckPrompts& prompts)
      : TProjectOptionContent(project), project_(project), prompts_(prompts) {}

  bool SwitchExpandYearPlan(bool on) override;

 private:
  TProject& project_;
  TCheckPrompts& prompts_;
};

}  // namespace lir
