#pragma once
// The outputs the signal-group editor offers for a slot, and linking the one
// chosen. An output serves one group; only an expert may let a call group's
// yellow lamp (its ТВП signal) share an output that another group uses, and
// then the output stays with that other group.

namespace lir {

class TControllerOutput;
class TProject;
class TTrend;

// Whether the outputs menu of the trend's slot enables the output: a free one
// always; in expert mode, for slot ж of a call trend, also one used by another
// group, unless it is the output already linked there.
bool OutputChoosable(const TTrend& trend, int slot, const TControllerOutput& output, bool expert);

// Links the output to the slot of the grid row as the editor does. An output
// taken from another group (the expert's shared ТВП lamp) is still claimed by
// that group, so leaving the slot later does not make it look free.
void LinkChosenOutput(TProject& project, int row, int slot, TControllerOutput& output);

}  // namespace lir
