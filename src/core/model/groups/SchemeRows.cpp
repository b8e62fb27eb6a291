/*
 * Builds the scheme's row keys from the project's grid trends and keeps the scheme model in step
 * with them. It resyncs each time a group is created or destroyed. On destruction the dying group
 * is passed as `leaving`, so its rows go and the labels of later groups are numbered as if it were
 * already gone.
 */
#include "core/model/groups/SchemeRows.h"

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/groups/TrendGroup.h"
#include "core/model/phases/Phase.h"

namespace lir {

std::vector<TSchemeRowKey> schemeRowKeys(const TProject& project, const TTrendGroup* leaving) {
  std::vector<TSchemeRowKey> keys;
  int position = 0;
  for (int g = 0; g < project.GroupCount(); ++g) {
    const TTrendGroup* group = project.Groups().Items(g);
    if (group == leaving) continue;
    // Positions are 1-based and count only groups that stay. With groups A, B, C and B leaving,
    // C's trends get prefix 2.
    ++position;
    const auto& trends = group->Trends();
    for (int t = 0; t < trends.Count(); ++t) {
      const TTrend* trend = trends.Items(t);
      // Named as TProject::TrendName names it, counting without the group
      // that is going.
      if (trend->KindInfo().Grid) keys.push_back({trend, sformat("%d%s", position, trend->KindInfo().Suffix)});
    }
  }
  return keys;
}

std::vector<bool> phaseOpenRows(const TProject& project, const TPhase& phase) {
  std::vector<bool> open;
  const auto& states = phase.States();
  for (int row = 0; row < project.GridRowCount(); ++row) {
    const TTrend* trend = project.GridTrend(row);
    bool green = false;
    // Any open state for the row's trend makes the row open, and the scan stops there. A closed
    // state keeps the scan going.
    for (int s = 0; s < states.Count() && !green; ++s) {
      if (&states.Items(s)->Trend() == trend) green = IsOpenPhaseState(states.Items(s)->State());
    }
    open.push_back(green);
  }
  return open;
}

// Subscribes here and unsubscribes in the destructor through project_, so the project must outlive
// this object.
TSchemeRows::TSchemeRows(TProject& project, TSchemeModel& scheme) : project_(&project), scheme_(&scheme) {
  project_->Events().Subscribe(*this);
}

TSchemeRows::~TSchemeRows() { project_->Events().Unsubscribe(*this); }

void TSchemeRows::Sync(const TTrendGroup* leaving) { scheme_->SyncRows(schemeRowKeys(*project_, leaving)); }

void TSchemeRows::GroupCreated(TTrendGroup&) { Sync(); }

void TSchemeRows::GroupDestroyed(TTrendGroup& group) { Sync(&group); }

}  // namespace lir
