#pragma once
// The street lights (signal groups of the street-light class) with the four
// switches of each: when the light works. One row per street-light group, in
// group order; the rows follow the groups as they are created and destroyed,
// and Rebuild lines them up with the groups again, keeping the switches of
// groups that remain.

#include <array>
#include <vector>

#include "core/model/groups/TrendEvents.h"

namespace lir {

class TProject;
class TTrendGroup;

enum TStreetLightFlag : int {
  slAllPhases = 0,  // Работать во всех фазах
  slDarkOnly = 1,   // Только в темное время суток
  slCall1 = 2,      // Работать в ТВП1
  slCall2 = 3,      // Работать в ТВП2
};
inline constexpr int kStreetLightFlagCount = 4;
inline constexpr std::array<const char*, kStreetLightFlagCount> kStreetLightFlagCaptions = {
    "Работать во всех фазах", "Только в темное время суток", "Работать в ТВП1", "Работать в ТВП2"};

// In flag order: the four bytes files and images keep per row.
using TStreetLightFlags = std::array<bool, kStreetLightFlagCount>;

class TStreetLights final : public TTrendEvents {
 public:
  // Listens to the project's group events until destroyed.
  explicit TStreetLights(TTrendEventList& events);
  ~TStreetLights() override;
  TStreetLights(const TStreetLights&) = delete;
  TStreetLights& operator=(const TStreetLights&) = delete;

  // Whether a group is a street light: it has a trend of the street-light kind.
  static bool IsStreetLight(const TTrendGroup& group);

  // A row for every street-light group of the project, in group order; rows
  // of groups that remain keep their switches, new ones start all off.
  void Rebuild(const TProject& project);
  void Clear() { rows_.clear(); }

  int Count() const { return static_cast<int>(rows_.size()); }
  // Null when row is out of range.
  TTrendGroup* Group(int row) const;
  // -1 when the group has no row.
  int RowOf(const TTrendGroup& group) const;

  // Out-of-range rows and flags answer false and take nothing.
  bool Flag(int row, int flag) const;
  void SetFlag(int row, int flag, bool value);
  TStreetLightFlags Flags(int row) const;
  void SetFlags(int row, const TStreetLightFlags& flags);

  // A new street-light group gets a row at the end (groups are appended);
  // a destroyed group loses its row.
  void GroupCreated(TTrendGroup& group) override;
  void GroupDestroyed(TTrendGroup& group) override;

 private:
  struct TRow {
    TTrendGroup* group;
    TStreetLightFlags flags{};
  };
  bool ValidRow(int row) const { return row >= 0 && row < Count(); }

  TTrendEventList* events_;
  std::vector<TRow> rows_;
};

}  // namespace lir
