// The street-light list: one row per street-light group in group order, rows
// that follow the groups, and a rebuild that keeps the switches of the groups
// that remain.
#include "core/model/groups/StreetLights.h"

#include <gtest/gtest.h>

#include "core/model/Project.h"

namespace lir {
namespace {

constexpr int kVehicleTag = 0;
constexpr int kStreetLightTag = 70;

TTrendGroup* lastGroup(const TProject& project) { return project.Groups().Last(); }

TEST(StreetLightsTest, RowsFollowTheStreetLightGroupsAsTheyComeAndGo) {
  TProject project;
  TStreetLights& lights = project.StreetLights();
  project.AddGroup(kVehicleTag);
  project.AddGroup(kStreetLightTag);
  TTrendGroup* first = lastGroup(project);
  project.AddGroup(kStreetLightTag);
  TTrendGroup* second = lastGroup(project);
  project.AddGroup(10);

  ASSERT_EQ(lights.Count(), 2);
  EXPECT_EQ(lights.Group(0), first);
  EXPECT_EQ(lights.Group(1), second);
  EXPECT_EQ(lights.Group(2), nullptr);
  EXPECT_EQ(lights.Flags(1), TStreetLightFlags{});

  lights.SetFlag(1, slDarkOnly, true);
  lights.SetFlag(1, slCall2, true);
  // Deleting the first light (grid row 1) moves the second one up with its switches.
  ASSERT_TRUE(project.RemoveGroup(1));
  ASSERT_EQ(lights.Count(), 1);
  EXPECT_EQ(lights.Group(0), second);
  EXPECT_EQ(lights.Flags(0), (TStreetLightFlags{false, true, false, true}));

  project.Reset(3);
  EXPECT_EQ(lights.Count(), 0);
}

TEST(StreetLightsTest, RebuildKeepsTheSwitchesOfGroupsThatRemainInGroupOrder) {
  TProject project;
  TStreetLights& lights = project.StreetLights();
  for (int tag : {kStreetLightTag, kVehicleTag, kStreetLightTag, kStreetLightTag}) project.AddGroup(tag);
  const TTrendGroup* a = project.Groups().Items(0);
  const TTrendGroup* c = project.Groups().Items(3);
  lights.SetFlags(0, {true, false, true, false});
  lights.SetFlags(2, {false, false, false, true});

  // A list that lost its rows (a reader starts afresh) and one that is only
  // out of order both come back as the groups stand.
  lights.SetFlags(1, {true, true, true, true});
  lights.Clear();
  lights.Rebuild(project);
  ASSERT_EQ(lights.Count(), 3);
  EXPECT_EQ(lights.Flags(1), TStreetLightFlags{});

  lights.SetFlags(0, {true, false, true, false});
  lights.SetFlags(2, {false, false, false, true});
  lights.Rebuild(project);
  ASSERT_EQ(lights.Count(), 3);
  EXPECT_EQ(lights.Group(0), a);
  EXPECT_EQ(lights.Group(2), c);
  EXPECT_EQ(lights.Flags(0), (TStreetLightFlags{true, false, true, false}));
  EXPECT_EQ(lights.Flags(1), TStreetLightFlags{});
  EXPECT_EQ(lights.Flags(2), (TStreetLightFlags{false, false, false, true}));
  EXPECT_EQ(lights.RowOf(*project.Groups().Items(1)), -1);
}

TEST(StreetLightsTest, OutOfRangeRowsAndFlagsAreIgnored) {
  TProject project;
  TStreetLights& lights = project.StreetLights();
  project.AddGroup(kStreetLightTag);
  for (const auto& [row, flag] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, kStreetLightFlagCount}}) {
    lights.SetFlag(row, flag, true);
    EXPECT_FALSE(lights.Flag(row, flag)) << row << "," << flag;
  }
  lights.SetFlags(5, {true, true, true, true});
  EXPECT_EQ(lights.Flags(0), TStreetLightFlags{});
  EXPECT_EQ(lights.Flags(5), TStreetLightFlags{});
}

}  // namespace
}  // namespace lir
