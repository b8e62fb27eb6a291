// The scheme's rows follow the project's signal-group grid by the identity of
// the directions: a removed group takes its own objects along, whoever sits
// at its former position; a pedestrian-call group switched off by its phase
// list does the same; labels follow the names as groups move up. The drawn
// four-arm crossing gives its conflicts and what lirconf dump tells of it.
#include "core/model/groups/SchemeRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/documents/SchemeFacts.h"
#include "core/model/Project.h"
#include "core/model/phases/PhaseList.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "tests/core/scheme/SchemeTestSupport.h"

namespace lir {
namespace {

TvxTrendLabel& addLabel(TSchemeModel& scheme, int row) {
  return static_cast<TvxTrendLabel&>(scheme.Add(std::make_unique<TvxTrendLabel>(), row));
}

class SchemeRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) ASSERT_NE(project_.AddGroupOfClass(TGroupClass::Transport), nullptr);
    ASSERT_EQ(scheme().RowCount(), 3);
    for (int r = 0; r < 3; ++r) labels_[r] = &addLabel(scheme(), r);
    scheme().RefreshLabelTexts();
  }
  TSchemeModel& scheme() { return project_.Scheme(); }

  TProject project_;
  TvxTrendLabel* labels_[3] = {};
};

TEST_F(SchemeRowsTest, ADeletedGroupTakesItsOwnObjectsAndTheOthersFollowTheirNames) {
  EXPECT_EQ(labels_[2]->Text(), "3Т");
  ASSERT_TRUE(project_.DeleteGroup(*project_.Groups().Items(1)));
  ASSERT_EQ(scheme().RowCount(), 2);
  EXPECT_EQ(scheme().ObjectCount(), 2);
  EXPECT_EQ(scheme().RowObjects(0)[0], labels_[0]);
  EXPECT_EQ(scheme().RowObjects(1)[0], labels_[2]);
  EXPECT_EQ(labels_[2]->Text(), "2Т");
  // A new group starts with an empty row at the end.
  ASSERT_NE(project_.AddGroupOfClass(TGroupClass::Transport), nullptr);
  EXPECT_EQ(scheme().RowCount(), 3);
  EXPECT_TRUE(scheme().RowObjects(2).empty());
}

TEST_F(SchemeRowsTest, ACallGroupSwitchedOffTakesOnlyItsOwnRows) {
  TPhaseList& calls = project_.Phases().Call1Phases();
  ASSERT_TRUE(calls.SetCallActive(true));
  const int rows = scheme().RowCount();
  ASSERT_GT(rows, 3);
  for (int r = 3; r < rows; ++r) addLabel(scheme(), r);
  scheme().SetAllowed(0, 3, true);
  ASSERT_TRUE(calls.SetCallActive(false));
  EXPECT_EQ(scheme().RowCount(), 3);
  ASSERT_EQ(scheme().ObjectCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(scheme().RowObjects(r)[0], labels_[r]) << r;
  EXPECT_TRUE(scheme().AllowedPairs().empty());
}

TEST_F(SchemeRowsTest, ResetEmptiesTheScheme) {
  scheme().SetBackground({'B', 'M'});
  project_.Reset(3);
  EXPECT_EQ(scheme().RowCount(), 0);
  EXPECT_TRUE(scheme().Empty());
}

// Four approaches of a crossing, each going straight on, 20 px to the right
// of the centre line: north to south, south to north, west to east, east to
// west. Opposite movements pass each other; crossing ones conflict.
class DrawnFourArmCrossingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) ASSERT_NE(project_.AddGroupOfClass(TGroupClass::Transport), nullptr);
    TSchemeModel& scheme = project_.Scheme();
    scheme.Add(makeArrow({{92, 10}, {92, 190}}, true), 0);
    scheme.Add(makeArrow({{112, 190}, {112, 10}}, true), 1);
    scheme.Add(makeArrow({{10, 112}, {190, 112}}, true), 2);
    scheme.Add(makeArrow({{190, 92}, {10, 92}}, true), 3);
    // A left turn of the first group, from the north into the east.
    scheme.Add(makeArrow({{92, 10}, {92, 112, 40}, {190, 112}}, true), 0);
  }
  TProject project_;
};

TEST_F(DrawnFourArmCrossingTest, CrossingMovementsConflictAndOppositeOnesDoNot) {
  const std::vector<SchemeGroupPair> expected = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}};
  // 0 and 1: the left turn crosses the opposite stream.
  EXPECT_EQ(project_.Scheme().Conflicts(), expected);
  project_.Scheme().SetAllowed(1, 0, true);
  EXPECT_EQ(project_.Scheme().UnallowedConflicts(), (std::vector<SchemeGroupPair>{{0, 2}, {0, 3}, {1, 2}, {1, 3}}));
}

TEST_F(DrawnFourArmCrossingTest, DumpTellsEachObjectAndTheConflicts) {
  const std::vector<TProjectFact> facts = schemeFacts(project_);
  const auto has = [&](const TProjectFact& fact) { return std::find(facts.begin(), facts.end(), fact) != facts.end(); };
  EXPECT_TRUE(has({"scheme", "background", "нет"}));
  EXPECT_TRUE(has({"scheme object 1", "direction", "1Т"}));
  EXPECT_TRUE(has({"scheme object 1", "points", "(92, 10) (92, 190)"}));
  EXPECT_TRUE(has({"scheme object 5", "points", "(92, 10) (92, 112 r40) (190, 112)"}));
  EXPECT_TRUE(has({"scheme object 5", "arrowheads", "end"}));
  EXPECT_TRUE(has({"scheme", "conflicts", "1Т × 2Т, 1Т × 3Т, 1Т × 4Т, 2Т × 3Т, 2Т × 4Т"}));
}

TEST(SchemePhaseRowsTest, OpenRowsAreTheGreenOnes) {
  TProject project;
  for (int i = 0; i < 3; ++i) ASSERT_NE(project.AddGroupOfClass(TGroupClass::Transport), nullptr);
  TPhase& phase = *project.Phases().WorkPhases().Item(0);
  phase.SetState(*project.GridTrend(0), psGreen);
  phase.SetState(*project.GridTrend(1), psGreenBlinking);
  phase.SetState(*project.GridTrend(2), psYellow);
  EXPECT_EQ(phaseOpenRows(project, phase), (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace lir
