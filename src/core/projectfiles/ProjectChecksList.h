#pragma once
// What the project checks find before a configuration is built or a
// controller is added: the preconditions that stop a build, and the numbered
// list of what the project holds that the model cannot run. Nothing here asks
// or changes anything, so lirconf reports the very findings the window acts
// on, and the correction mends what the list names through the same tests.

#include <optional>
#include <string>

namespace lir {

class TLIRModel;
class TProject;

extern const char* const kNoAdaptiveDetectorsQuestion;

// A precondition that ends a full check with its warning.
struct TCheckStop {
  std::string Text;
  // The failed-blocks count is at fault: the window shows its field.
  bool ShowMaxBrokenBlocks = false;
};

// The first of the preconditions that need no answer: empty cycles in use
// under the extended year plan, day plans running nothing but «ОС», and a
// failed-blocks count not below the number of output blocks.
std::optional<TCheckStop> FirstPlainStop(const TProject& project, const TLIRModel& model);

// "Adaptive control has detectors and at least one phase in use": without a
// bound detector it has nothing to do and is switched off.
bool AdaptiveControlInUse(const TProject& project);
// The ТВП1 or the ТВП2 list has its call group.
bool CallListsLinked(const TProject& project);
// Day-plan items must be absolute: the model lacks relative time or the
// extended year plan is on.
bool RelativeTimeRefused(const TProject& project, const TLIRModel& model);
// The model runs the extended year plan, but no ТВП along with it, while the
// plan is on and a call list is linked.
bool CallsRefusedByExtendedYearPlan(const TProject& project, const TLIRModel& model);
// Some detector calls ТВП1 although the model has no call input.
bool Call1CalledWithoutInputs(const TProject& project, const TLIRModel& model);

// The numbered incompatibilities, each item "%d. …" ending with CR LF; empty
// when the project fits the model.
std::string IncompatibilityList(const TProject& project, const TLIRModel& model);

// The list under its heading, as the question of the checks shows it:
// "Параметры контроллера <model> не соответствуют текущим данным проекта:",
// an empty line, the list.
std::string IncompatibilityReport(const TLIRModel& model, const std::string& list);

struct TProjectCheckFindings {
  // What stops a build that nobody answers (questions taken as No); empty
  // when nothing does. Only a full check looks for it.
  std::string Blocking;
  // Blocking is a question that a user could answer Yes to.
  bool BlockingAsks = false;
  std::string Incompatibilities;
};

TProjectCheckFindings FindProjectCheckFindings(const TProject& project, const TLIRModel& model, bool fullCheck);

}  // namespace lir
