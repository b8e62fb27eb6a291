#pragma once
// What a project holds that a controller runs but an engineer most likely did
// not mean: a vehicle signal that goes from green to red without yellow, a
// group that is never green, a lamp without an output, a cycle shorter than
// its phases' Tmin, a day plan that never runs a work cycle. Warnings stop
// nothing; the window lists them under the pages, lirconf check prints them,
// and each names the page and the row where it is mended.

#include <string>
#include <vector>

#include "core/shell/NavigationPage.h"

namespace lir {

class TProject;

enum class TWarningKind {
  NoYellow,              // a signal with yellow whose transition shows none
  NeverGreen,            // a group green in no work phase
  MissingOutput,         // a lamp automatic assignment fills has no output
  CycleBelowMinDuration, // a phase runs shorter in a cycle than its Tmin
  PlanWithoutWorkCycle,  // a day plan of ЖМ and ОС items only, or none
  SchemeConflict,        // a phase opens two directions whose trajectories cross
  DeviceCheck,           // a side device's configuration fails a check its image needs
};

// Where the user mends what a warning names.
struct TWarningPlace {
  TNavigationPage Page = TNavigationPage::SignalGroups;
  // Signal groups and phases: the grid row of the direction. Work cycles and
  // programs: the cycle index. Day plans: the plan index.
  int Row = -1;
  // Signal groups: the output slot of a missing output. Programs: the first
  // step shorter than its phase's Tmin. Phases: the phase's index in its
  // list when the warning is about one phase. Otherwise -1.
  int Detail = -1;

  bool operator==(const TWarningPlace&) const = default;
};

struct TProjectWarning {
  TWarningKind Kind;
  // One sentence for the user, naming the object as its page does.
  std::string Text;
  TWarningPlace Place;
};

// In page order: signal groups, work phases, phases whose directions conflict
// on the scheme, work cycles, day plans; within a page in row order. Empty for a project with nothing to warn about.
std::vector<TProjectWarning> FindProjectWarnings(const TProject& project);

}  // namespace lir
