/*
 * Keeps one row of four switches per street-light group. The constructor subscribes to the event
 * list and the destructor unsubscribes, so the list must outlive this object. GroupCreated appends
 * a row and GroupDestroyed erases one. Rebuild remakes the rows in project group order and copies
 * over the switches of groups that already had a row.
 */
#include "core/model/groups/StreetLights.h"

#include <algorithm>

#include "core/model/Project.h"
#include "core/model/groups/TrendGroup.h"

namespace lir {

TStreetLights::TStreetLights(TTrendEventList& events) : events_(&events) { events_->Subscribe(*this); }

TStreetLights::~TStreetLights() { events_->Unsubscribe(*this); }

bool TStreetLights::IsStreetLight(const TTrendGroup& group) {
  return (group.TrendMask() & TrendKindBit(kLedLightKind)) != 0;
}

void TStreetLights::Rebuild(const TProject& project) {
  std::vector<TRow> rows;
  const auto& groups = project.Groups();
  for (int g = 0; g < groups.Count(); ++g) {
    TTrendGroup* group = groups.Items(g);
    if (!IsStreetLight(*group)) continue;
    // RowOf still searches the old rows_ here, because rows_ is replaced only after the loop.
    const int old = RowOf(*group);
    // A group already at old row 2 brings its switches along. A street-light group with no row yet
    // starts with all four switches off.
    rows.push_back(old >= 0 ? rows_[static_cast<std::size_t>(old)] : TRow{group});
  }
  rows_ = std::move(rows);
}

TTrendGroup* TStreetLights::Group(int row) const {
  return ValidRow(row) ? rows_[static_cast<std::size_t>(row)].group : nullptr;
}

int TStreetLights::RowOf(const TTrendGroup& group) const {
  const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const TRow& r) { return r.group == &group; });
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

bool TStreetLights::Flag(int row, int flag) const {
  // A bad row or flag number reads as false rather than failing.
  if (!ValidRow(row) || flag < 0 || flag >= kStreetLightFlagCount) return false;
  return rows_[static_cast<std::size_t>(row)].flags[static_cast<std::size_t>(flag)];
}

void TStreetLights::SetFlag(int row, int flag, bool value) {
  if (!ValidRow(row) || flag < 0 || flag >= kStreetLightFlagCount) return;
  rows_[static_cast<std::size_t>(row)].flags[static_cast<std::size_t>(flag)] = value;
}

TStreetLightFlags TStreetLights::Flags(int row) const {
  return ValidRow(row) ? rows_[static_cast<std::size_t>(row)].flags : TStreetLightFlags{};
}

void TStreetLights::SetFlags(int row, const TStreetLightFlags& flags) {
  if (ValidRow(row)) rows_[static_cast<std::size_t>(row)].flags = flags;
}

void TStreetLights::GroupCreated(TTrendGroup& group) {
  // The RowOf check keeps a group from getting a second row if it is announced twice.
  if (IsStreetLight(group) && RowOf(group) < 0) rows_.push_back(TRow{&group});
}

void TStreetLights::GroupDestroyed(TTrendGroup& group) {
  // Removes every row of the group; a group with no row leaves the list unchanged.
  std::erase_if(rows_, [&](const TRow& r) { return r.group == &group; });
}

}  // namespace lir
