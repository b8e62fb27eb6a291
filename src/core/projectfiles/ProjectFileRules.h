#pragma once
// Decisions the writer and the reader of the project file must take alike,
// each in one place so the two sides cannot drift apart.

#include "core/common/ObjList.h"
#include "core/model/groups/TrendGroup.h"
#include "core/model/phases/PhaseList.h"

namespace lir::project_file {

// The phases between the entry and the exit phase of a call list are stored
// (in the call-phase section and in the phase numbers) only while the list
// has its call group and holds such phases. One predicate for both sections:
// an unlinked list must not write numbers that its empty section lacks.
inline bool StoresInnerCallPhases(const TPhaseList& list) { return list.CallActive() && list.Count() >= 3; }

// The directions a group stores: all its trends, in the group's order (the
// tram's stop trend last, so the three tram directions keep their places).
inline const TObjList<TTrend>& StoredDirections(const TTrendGroup& group) { return group.Trends(); }

}  // namespace lir::project_file
