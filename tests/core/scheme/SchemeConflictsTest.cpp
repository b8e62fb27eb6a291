// Conflicting signal groups read off a hand-drawn four-arm crossing. The
// panel is 200 × 200 with the crossing in the middle; traffic keeps right, so
// southbound cars use x = 90, northbound x = 110, eastbound y = 110 and
// westbound y = 90.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeConflicts.h"
#include "tests/core/scheme/SchemeTestSupport.h"

namespace lir {
namespace {

struct FourArmCrossing : ::testing::Test {
  std::vector<std::unique_ptr<TvxArrow>> arrows;
  std::vector<SchemeGroupTrajectory> items;

  void add(int group, std::initializer_list<PointRow> points, bool startArrowhead = false) {
    arrows.push_back(makeArrow(points, true, startArrowhead));
    items.push_back({group, arrows.back().get()});
  }

  void SetUp() override {
    add(1, {{90, 0}, {90, 200}});                      // from the north, straight on
    add(1, {{90, 0}, {90, 90, 15}, {0, 90}});          // from the north, right turn into the westbound lane
    add(2, {{110, 200}, {110, 0}});                    // from the south, straight on
    add(3, {{0, 110}, {200, 110}});                    // from the west, straight on
    add(4, {{200, 90}, {100, 90}});                    // from the east, stopping in the crossing's middle
    add(5, {{60, 30}, {140, 30}}, true);               // pedestrians across the north arm
    add(6, {{130, 200}, {130, 150, 20}, {200, 150}});  // from the south, a slip road to the east
  }
};

TEST_F(FourArmCrossing, CrossingGroupsConflictAndOthersDoNot) {
  const std::vector<SchemeGroupPair> conflicts = schemeConflicts(items);
  // 1 crosses 3 at (90,110); 2 crosses 3 at (110,110) and 4 at (110,90);
  // the pedestrians cross 1 and 2 on the north arm; 6 keeps 20 px from 2.
  const std::vector<SchemeGroupPair> expected = {{1, 3}, {1, 5}, {2, 3}, {2, 4}, {2, 5}};
  EXPECT_EQ(conflicts, expected);
  EXPECT_TRUE(hasConflict(conflicts, 5, 1));
  EXPECT_FALSE(hasConflict(conflicts, 1, 2)) << "20 px apart, side by side";
  EXPECT_FALSE(hasConflict(conflicts, 1, 4)) << "4 stops 10 px short of 1";
  EXPECT_FALSE(hasConflict(conflicts, 3, 4));
  EXPECT_FALSE(hasConflict(conflicts, 1, 1)) << "one group's own trajectories cross freely";
}

TEST_F(FourArmCrossing, TheOrderOfTheItemsDoesNotMatter) {
  std::vector<SchemeGroupTrajectory> reversed(items.rbegin(), items.rend());
  EXPECT_EQ(schemeConflicts(reversed), schemeConflicts(items));
}

TEST_F(FourArmCrossing, LengtheningATrajectoryMakesItCross) {
  arrows[4]->Points().Last().SetX(0);  // group 4 now runs through to the west
  const std::vector<SchemeGroupPair> conflicts = schemeConflicts(items);
  EXPECT_TRUE(hasConflict(conflicts, 1, 4));
  EXPECT_FALSE(hasConflict(conflicts, 4, 6));
}

struct MergeCase {
  const char* name;
  SchemePoint otherEnd;
  int otherPenWidth;
  bool conflict;
};

std::ostream& operator<<(std::ostream& os, const MergeCase& c) { return os << c.name; }

class SchemeMergeTest : public ::testing::TestWithParam<MergeCase> {};

// One trajectory comes from the west and ends at (100,100); the other comes
// down from the north and ends near that end or above the first line.
TEST_P(SchemeMergeTest, EndsWithinAPenWidthMerge) {
  const MergeCase& c = GetParam();
  auto west = makeArrow({{0, 100}, {100, 100}}, true);
  auto north = makeArrow({{c.otherEnd.x, 0}, {c.otherEnd.x, c.otherEnd.y}}, true);
  north->Points().SetPenWidth(c.otherPenWidth);
  const std::vector<SchemeGroupTrajectory> items = {{7, west.get()}, {8, north.get()}};
  EXPECT_EQ(schemeConflicts(items).size(), c.conflict ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SchemeMergeTest,
    ::testing::Values(MergeCase{"SameEnd", {100, 100}, 3, true},
                      MergeCase{"ThreePixelsBeyond", {103, 100}, 3, true},  // beside the end, on its line
                      MergeCase{"FourPixelsBeyond", {104, 97}, 3, false},   // 5 px from the end
                      MergeCase{"WiderPen", {104, 97}, 7, true},            // (3 + 7) / 2 = 5 reaches
                      MergeCase{"ShortOfTheLine", {50, 96}, 3, false}),     // 4 px above the first line
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchemeConflictsTest, SharedStartsAreNoConflict) {
  auto east = makeArrow({{100, 100}, {200, 100}});
  auto south = makeArrow({{100, 100}, {100, 200}});
  std::vector<SchemeGroupTrajectory> items = {{1, east.get()}, {2, south.get()}};
  EXPECT_TRUE(schemeConflicts(items).empty()) << "they only touch where both set off";

  // Coming back across the other's line is a conflict again.
  auto hook = makeArrow({{100, 100}, {100, 150}, {150, 150}, {150, 50}});
  items = {{1, east.get()}, {2, hook.get()}};
  EXPECT_EQ(schemeConflicts(items), (std::vector<SchemeGroupPair>{{1, 2}}));

  // A start on the other's line away from its own start is no shared start.
  auto fromTheMiddle = makeArrow({{150, 100}, {150, 200}});
  items = {{1, east.get()}, {2, fromTheMiddle.get()}};
  EXPECT_EQ(schemeConflicts(items).size(), 1u);
}

TEST(SchemeConflictsTest, RoundedCornersAreFollowed) {
  // The corner (100,100) rounded with radius 40 cuts inside the square; a
  // line through (100,100) diagonally outward misses the arc.
  auto corner = makeArrow({{0, 100}, {100, 100, 40}, {100, 0}});
  auto sharp = makeArrow({{0, 100}, {100, 100}, {100, 0}});
  auto probe = makeArrow({{200, 200}, {99, 99}});  // stops 1 px inside the sharp corner
  const std::vector<SchemeGroupTrajectory> round = {{1, corner.get()}, {2, probe.get()}};
  const std::vector<SchemeGroupTrajectory> square = {{1, sharp.get()}, {2, probe.get()}};
  EXPECT_TRUE(schemeConflicts(round).empty());
  EXPECT_EQ(schemeConflicts(square).size(), 1u);
}

TEST(SchemeConflictsTest, EmptyAndSinglePointTrajectories) {
  TvxArrow none;
  auto dot = makeArrow({{50, 50}});
  auto through = makeArrow({{0, 50}, {100, 50}});
  const std::vector<SchemeGroupTrajectory> items = {{1, &none}, {2, dot.get()}, {3, through.get()}};
  EXPECT_EQ(schemeConflicts(items), (std::vector<SchemeGroupPair>{{2, 3}}));
}

}  // namespace
}  // namespace lir
