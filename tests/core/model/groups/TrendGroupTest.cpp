/*
 * Tests how a group's trends share its output slots, how each output records the group using it,
 * and how red and green monitoring follow the linked outputs. The fixture builds one controller
 * from eight outputs, where RG marks an output monitorable for both colours. Groups come from
 * NewTrendGroup, and outputs are set through their trends. Destroying a group or a controller
 * breaks the links from the other side.
 */
#include "core/model/groups/TrendGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/controllers/Controller.h"
#include "tests/core/support/TrendTestModels.h"

namespace lir {
namespace {

using test::G;
using test::P;
using test::R;
using test::RG;

class TrendGroupTest : public ::testing::Test {
 protected:
  TrendGroupTest() : model_(test::makeModel({R, P, G, RG, P, G, P, R})), controller_(*model_) {}

  TControllerOutput* out(int index) { return controller_.Outputs().Items(index); }

  std::unique_ptr<TLIRModel> model_;
  TController controller_;
};

TEST_F(TrendGroupTest, ATramGroupHasFourTrendsSharingItsSlots) {
  const auto tram = NewTrendGroup(TGroupClass::Tram);
  ASSERT_EQ(tram->Trends().Count(), 4);
  // A tram's trends have kinds 4 to 7, in that order.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(tram->Trends().Items(t)->Kind(), 4 + t);
  TTrend& left = *tram->TrendOfKind(4);
  left.AssignOutput(osTramLower, out(2));
  left.AssignOutput(osTramLeft, out(1));
  tram->TrendOfKind(5)->AssignOutput(osTramStraight, out(4));
  // The lower lamp assigned through the left trend is seen by the other directions, because the
  // slot belongs to the group.
  EXPECT_EQ(tram->TrendOfKind(5)->Output(osTramLower), out(2));
  EXPECT_EQ(tram->TrendOfKind(6)->Output(osTramLower), out(2));
  // The stop signal lights the three direction lamps, not the lower one.
  const TTrend& stop = *tram->TrendOfKind(7);
  EXPECT_EQ(stop.Output(osTramLeft), out(1));
  EXPECT_EQ(stop.Output(osTramStraight), out(4));
  EXPECT_EQ(stop.Output(osTramLower), nullptr);
  EXPECT_EQ(tram->SlotOutput(osTramLower), out(2));
  // Kind 0 does not exist in a tram group.
  EXPECT_EQ(tram->TrendOfKind(0), nullptr);
  EXPECT_STREQ(tram->ClassName(), "TTram");
  // Create builds a new group of the same class.
  EXPECT_EQ(tram->Create()->Class(), TGroupClass::Tram);
}

TEST_F(TrendGroupTest, AKindUsesOnlyItsOwnSlots) {
  const auto group = NewTrendGroup(TGroupClass::Walkman);
  TTrend& pedestrian = *group->Trends().First();
  // A pedestrian has no yellow or tram-lower slot, so both assignments are dropped and output 1
  // stays unowned.
  pedestrian.AssignOutput(osYellow, out(1));
  pedestrian.AssignOutput(osTramLower, out(1));
  EXPECT_EQ(group->SlotOutput(osYellow), nullptr);
  EXPECT_EQ(group->SlotOutput(osTramLower), nullptr);
  EXPECT_EQ(out(1)->Group(), nullptr);
}

TEST_F(TrendGroupTest, OutputsKnowTheGroupThatUsesThem) {
  auto group = NewTrendGroup(TGroupClass::Transport);
  TTrend& vehicle = *group->Trends().First();
  vehicle.AssignOutput(osRed, out(0));
  vehicle.AssignOutput(osGreen, out(2));
  EXPECT_EQ(out(0)->Group(), group.get());
  EXPECT_EQ(group->SlotOf(*out(2)), osGreen);

  vehicle.AssignOutput(osRed, out(3));  // the old output is free again
  EXPECT_EQ(out(0)->Group(), nullptr);
  EXPECT_EQ(out(3)->Group(), group.get());
  // SlotOf throws for an output that no slot of the group holds.
  try {
    group->SlotOf(*out(0));
    ADD_FAILURE() << "no exception";
  } catch (const ETrendGroupError& e) {
    EXPECT_STREQ(e.what(), "Incorrect output!");
  }

  // An output in two slots of one group stays linked while one still has it.
  group->SetOutput(osYellow, out(2));
  vehicle.AssignOutput(osGreen, nullptr);
  EXPECT_EQ(out(2)->Group(), group.get());

  // Destroying the group releases every output it held.
  group.reset();
  for (int o = 0; o < controller_.Outputs().Count(); ++o) EXPECT_EQ(out(o)->Group(), nullptr) << o;
}

TEST_F(TrendGroupTest, AVanishingOutputLeavesItsSlotsEmptyAndUnmonitored) {
  const auto group = NewTrendGroup(TGroupClass::Transport);
  TTrend& vehicle = *group->Trends().First();
  {
    // This controller lives only in this block, so its outputs vanish when the block ends.
    auto model = test::makeModel({R, G});
    TController other(*model);
    vehicle.LinkOutput(osRed, other.Outputs().Items(0));
    vehicle.LinkOutput(osGreen, other.Outputs().Items(1));
    ASSERT_TRUE(vehicle.RedControl());
    ASSERT_TRUE(vehicle.GreenControl());
  }
  // The slots were emptied when the outputs went, and monitoring went off with them.
  EXPECT_EQ(group->SlotOutput(osRed), nullptr);
  EXPECT_EQ(group->SlotOutput(osGreen), nullptr);
  EXPECT_FALSE(vehicle.RedControl());
  EXPECT_FALSE(vehicle.GreenControl());
}

// Linking one output through the editor's entry and the monitoring that follows.
struct TLinkCase {
  TGroupClass Class;
  int Kind;
  int Slot;
  int Output;  // into the fixture's outputs R P G RG P G P R
  bool Red;
  bool Green;
};

class TrendMonitoringTest : public TrendGroupTest, public ::testing::WithParamInterface<TLinkCase> {};

TEST_P(TrendMonitoringTest, LinkingSetsTheSlotsMonitoringByKindAndOutput) {
  const TLinkCase& c = GetParam();
  const auto group = NewTrendGroup(c.Class);
  TTrend& trend = *group->TrendOfKind(c.Kind);
  // Both monitors are switched off first, so any true result comes from LinkOutput itself.
  trend.SetRedControl(false);
  trend.SetGreenControl(false);
  trend.LinkOutput(c.Slot, out(c.Output));
  EXPECT_EQ(group->SlotOutput(c.Slot), out(c.Output));
  EXPECT_EQ(trend.RedControl(), c.Red);
  EXPECT_EQ(trend.GreenControl(), c.Green);
}

// Red monitoring comes only from the vehicle's red slot on output 0 (R) or 3 (RG). Green comes
// from a green slot on 2 or 3, or from a tram's lower lamp on 5. A pedestrian's red, a yellow
// slot, plain outputs and a LED light's green give neither.
INSTANTIATE_TEST_SUITE_P(Cases, TrendMonitoringTest,
                         ::testing::Values(TLinkCase{TGroupClass::Transport, 0, osRed, 0, true, false},
                                           TLinkCase{TGroupClass::Transport, 0, osRed, 3, true, false},
                                           TLinkCase{TGroupClass::Transport, 0, osRed, 1, false, false},
                                           TLinkCase{TGroupClass::Transport, 0, osRed, 2, false, false},
                                           TLinkCase{TGroupClass::Transport, 0, osGreen, 2, false, true},
                                           TLinkCase{TGroupClass::Transport, 0, osGreen, 0, false, false},
                                           TLinkCase{TGroupClass::Transport, 0, osYellow, 3, false, false},
                                           TLinkCase{TGroupClass::Walkman, 1, osRed, 0, false, false},
                                           TLinkCase{TGroupClass::Walkman, 1, osGreen, 3, false, true},
                                           TLinkCase{TGroupClass::Tram, 4, osTramLower, 5, false, true},
                                           TLinkCase{TGroupClass::Tram, 4, osTramLower, 4, false, false},
                                           TLinkCase{TGroupClass::LedLight, 12, osGreen, 2, false, false}));

TEST_F(TrendGroupTest, ATramDirectionIsWatchedOnItsLowerLamp) {
  const auto tram = NewTrendGroup(TGroupClass::Tram);
  TTrend& left = *tram->TrendOfKind(4);
  TTrend& straight = *tram->TrendOfKind(5);
  left.LinkOutput(osTramLeft, out(1));
  EXPECT_FALSE(left.GreenControl()) << "no lower lamp yet";
  left.LinkOutput(osTramLower, out(2));
  // Straight gets monitoring through the shared lower lamp, although that lamp was linked through
  // the left trend.
  straight.LinkOutput(osTramStraight, out(4));
  EXPECT_TRUE(left.GreenControl());
  EXPECT_TRUE(straight.GreenControl());
  // Without its lower lamp no direction can be watched.
  left.LinkOutput(osTramLower, nullptr);
  EXPECT_FALSE(left.GreenControl());
  EXPECT_FALSE(straight.GreenControl());
  EXPECT_FALSE(tram->TrendOfKind(6)->GreenControl());
}

TEST_F(TrendGroupTest, ClearingALampTurnsItsMonitoringOff) {
  const auto group = NewTrendGroup(TGroupClass::Transport);
  TTrend& vehicle = *group->Trends().First();
  vehicle.LinkOutput(osRed, out(0));
  vehicle.LinkOutput(osGreen, out(2));
  vehicle.AssignOutput(osYellow, out(1));
  // Clearing the unmonitored yellow lamp leaves both monitors as they were.
  vehicle.AssignOutput(osYellow, nullptr);
  EXPECT_TRUE(vehicle.RedControl());
  EXPECT_TRUE(vehicle.GreenControl());
  // Each colour goes off only when its own lamp is cleared.
  vehicle.AssignOutput(osRed, nullptr);
  EXPECT_FALSE(vehicle.RedControl());
  EXPECT_TRUE(vehicle.GreenControl());
  vehicle.AssignOutput(osGreen, nullptr);
  EXPECT_FALSE(vehicle.GreenControl());
  // Asking is not enough without a monitorable output.
  vehicle.SetRedControl(true);
  EXPECT_FALSE(vehicle.RedControl());
  // Output 1 is plain, so the request is still refused; output 7 is red-monitorable, so it is
  // accepted.
  vehicle.AssignOutput(osRed, out(1));
  vehicle.SetRedControl(true);
  EXPECT_FALSE(vehicle.RedControl());
  vehicle.AssignOutput(osRed, out(7));
  vehicle.SetRedControl(true);
  EXPECT_TRUE(vehicle.RedControl());
}

TEST_F(TrendGroupTest, SmartAddressesOnlyForVehiclesAndPedestrians) {
  // Every group class is tried on its first trend; only kinds 2 or below take smart addresses.
  for (int c = 0; c < kGroupClassCount; ++c) {
    const auto group = NewTrendGroup(static_cast<TGroupClass>(c));
    TTrend& trend = *group->Trends().First();
    const bool smartKind = trend.Kind() <= 2;
    SCOPED_TRACE(trend.Kind());
    trend.SetSmartAddress(3, true);
    trend.SetSmartAddress(7, true);
    EXPECT_EQ(trend.Smart(), smartKind);
    // Addresses 3 and 7 set bits 3 and 7, and bit 0 marks the trend smart, giving 0x89.
    EXPECT_EQ(trend.SmartBits(), smartKind ? 0x89 : 0x00);
    trend.SetSmartAddress(3, false);
    trend.SetSmartAddress(7, false);
    EXPECT_FALSE(trend.Smart()) << "no address left";
    trend.SetSmart(true);
    // Switching smart on with no address sets only bit 0.
    EXPECT_EQ(trend.SmartBits(), smartKind ? 0x01 : 0x00);
    // Addresses 0 and 8 are not kept, even though smart is on.
    trend.SetSmartAddress(0, true);
    trend.SetSmartAddress(8, true);
    EXPECT_FALSE(trend.SmartAddress(0));
    EXPECT_FALSE(trend.SmartAddress(8));
  }
}

}  // namespace
}  // namespace lir
