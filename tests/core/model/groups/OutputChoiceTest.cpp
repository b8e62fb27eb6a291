// What the outputs menu of the signal-group editor offers, and an output an
// expert shares with a call group's ТВП lamp staying with its own group.
#include "core/model/groups/OutputChoice.h"

#include <gtest/gtest.h>

#include "core/model/Project.h"
#include "tests/core/support/TrendTestModels.h"

namespace lir {
namespace {

using test::G;
using test::P;
using test::R;

class OutputChoiceTest : public ::testing::Test {
 protected:
  OutputChoiceTest() : model_(test::makeModel({R, P, G, P, P, G, P, P})) {
    project_.AddController(*model_);
    vehicle_ = project_.AddGroupOfClass(TGroupClass::Transport);  // outputs 0, 1, 2
    call_ = project_.AddCallGroup(callList_);                       // outputs 3 (ж), 5 (з)
    callRow_ = 1;
  }

  TControllerOutput* out(int index) { return project_.Controllers().First()->Outputs().Items(index); }
  TTrend& callTrend() { return *project_.GridTrend(callRow_); }

  std::unique_ptr<TLIRModel> model_;
  TProject project_;
  const TObject callList_;
  TTrendGroup* vehicle_ = nullptr;
  TCall* call_ = nullptr;
  int callRow_ = 0;
};

TEST_F(OutputChoiceTest, UsedOutputsAreOfferedOnlyToAnExpertForTheCallLampOfAnotherGroup) {
  ASSERT_EQ(call_->SlotOutput(osYellow), out(3));
  struct Case {
    int slot;
    int output;
    bool expert;
    bool offered;
  };
  const Case cases[] = {
      {osYellow, 4, false, true},   // free
      {osYellow, 0, false, false},  // the vehicle group's red
      {osYellow, 0, true, true},    // the expert may share it
      {osYellow, 3, true, false},   // already linked there
      {osYellow, 5, true, false},   // the call group's own green
      {osGreen, 0, true, false},    // only the ТВП lamp may share
      {osGreen, 6, false, true},
      {osRed, 4, true, false},      // a slot the call kind does not use
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputChoosable(callTrend(), c.slot, *out(c.output), c.expert), c.offered)
        << "slot " << c.slot << " output " << c.output << " expert " << c.expert;
  }
  // An ordinary group never takes a used output.
  EXPECT_FALSE(OutputChoosable(*project_.GridTrend(0), osGreen, *out(5), true));
}

TEST_F(OutputChoiceTest, ASharedOutputStaysWithItsGroupWhateverTheCallGroupDoes) {
  TControllerOutput* shared = out(1);
  LinkChosenOutput(project_, callRow_, osYellow, *shared);
  EXPECT_EQ(call_->SlotOutput(osYellow), shared);
  EXPECT_EQ(vehicle_->SlotOutput(osYellow), shared);
  EXPECT_EQ(shared->Group(), vehicle_);
  EXPECT_EQ(out(3)->Group(), nullptr);  // the call lamp's old output is free again

  // Moving the call lamp on leaves the shared output claimed, not free.
  LinkChosenOutput(project_, callRow_, osYellow, *out(4));
  EXPECT_EQ(shared->Group(), vehicle_);
  EXPECT_EQ(out(4)->Group(), call_);

  // Shared again, then the vehicle group goes: the call group keeps the output.
  LinkChosenOutput(project_, callRow_, osYellow, *shared);
  EXPECT_EQ(out(4)->Group(), nullptr);
  ASSERT_TRUE(project_.DeleteGroup(*vehicle_));
  EXPECT_EQ(shared->Group(), call_);
}

TEST_F(OutputChoiceTest, DeletingTheControllerEmptiesEverySlotThatSharedAnOutput) {
  LinkChosenOutput(project_, callRow_, osYellow, *out(0));
  ASSERT_TRUE(project_.DeleteController(0));
  for (int slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(vehicle_->SlotOutput(slot), nullptr) << slot;
    EXPECT_EQ(call_->SlotOutput(slot), nullptr) << slot;
  }
}

}  // namespace
}  // namespace lir
