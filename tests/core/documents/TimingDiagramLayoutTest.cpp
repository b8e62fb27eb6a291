// The picture layout for hand-made steps: size, axis, ticks, bar merging,
// gaps and step boundaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/documents/TimingDiagram.h"
#include "core/model/groups/SignalStates.h"

namespace lir {
namespace {

// Duration and MinDuration are set equal, so the layout gets one length per step whichever it
// reads. Signals holds one state per row, in the order of the labels.
TProgramStep Step(int number, int duration, std::vector<std::uint8_t> signals) {
  TProgramStep step;
  step.Number = number;
  step.Duration = duration;
  step.MinDuration = duration;
  step.Signals = std::move(signals);
  return step;
}

// A step numbered kT is a transition rather than a phase step.
constexpr int kT = TProgramStep::kTransitionNumber;

// Each second takes 7 pixels: 95 s give 665, the label column adds 36 for a frame 701 wide, and a
// 10-pixel margin on each side makes 721.
TEST(TimingDiagramLayout, NinetyFiveSecondsMakeA721PixelPicture) {
  TProgramSteps steps;
  steps.Steps.push_back(Step(1, 95, {ssGreen}));
  const TTimingDiagram d = LayOutTimingDiagram(steps, {"1Т"});
  EXPECT_EQ(d.CycleLength, 95);
  EXPECT_EQ(d.Width, 721);
  EXPECT_EQ(d.Height, 70);  // 18 + 32 + 20
  // The frame starts at y 42 and is one 18-pixel row high; with two rows it is 36, as in the next
  // test.
  EXPECT_EQ(d.Frame, (TDiagramBox{10, 42, 701, 18}));
  std::vector<std::string> numbers;
  for (const TDiagramText& n : d.Numbers) numbers.push_back(n.Text);
  // Numbers come every 10 s from 0. 100 would lie past the 95-second cycle, so "90" is the last.
  EXPECT_EQ(numbers, (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}));
  // "90" sits over x = 46 + 630.
  EXPECT_EQ(d.Numbers.back().Box, (TDiagramBox{664, 14, 24, 9}));
  // Scale numbers are 7-point, one less than the 8-point row labels.
  EXPECT_EQ(d.Numbers.back().PointSize, 7);
}

TEST(TimingDiagramLayout, TicksAxisAndSeparators) {
  TProgramSteps steps;
  steps.Steps.push_back(Step(1, 12, {ssRed, ssGreen}));
  const TTimingDiagram d = LayOutTimingDiagram(steps, {"1Т", "2П"});
  // Lines are compared whole, both ends, and their order in d.Lines does not matter.
  auto has = [&](TDiagramLine line) {
    for (const TDiagramLine& l : d.Lines) {
      if (l == line) return true;
    }
    return false;
  };
  // Width 7·12 + 36 = 120; two rows, 36 pixels.
  EXPECT_TRUE(has({10, 60, 129, 60}));   // below row 0 only
  // No separator is drawn under the last row, whose lower edge at y 78 is the frame's own.
  EXPECT_FALSE(has({10, 78, 129, 78}));
  EXPECT_TRUE(has({46, 42, 46, 77}));    // labels | bars
  EXPECT_TRUE(has({46, 32, 129, 32}));   // time axis, 84 pixels
  // Tick x is 46 + 7·s. Long ticks every 10 s rise from y 25, those at 5 s from 29 and the others
  // from 32, and all end at 41, just above the frame.
  EXPECT_TRUE(has({46, 25, 46, 41}));    // second 0: long tick
  EXPECT_TRUE(has({53, 32, 53, 41}));    // second 1: short
  EXPECT_TRUE(has({81, 29, 81, 41}));    // second 5: middle
  EXPECT_TRUE(has({116, 25, 116, 41}));  // second 10: long
  EXPECT_TRUE(has({130, 32, 130, 41}));  // second 12: the last
  // Second 13 would be at 137: ticks stop at the cycle length.
  EXPECT_FALSE(has({137, 32, 137, 41}));
  ASSERT_EQ(d.Rows.size(), 2u);
  EXPECT_EQ(d.Rows[1].Label.Text, "2П");
  // Row 1's label box fills the 36-pixel column one 18-pixel row below row 0, from y 60.
  EXPECT_EQ(d.Rows[1].Label.Box, (TDiagramBox{10, 60, 36, 18}));
  EXPECT_EQ(d.Rows[1].Label.PointSize, 8);
  EXPECT_EQ(d.Frame, (TDiagramBox{10, 42, 120, 36}));
}

// Steps of 2, 3 and 4 s: green, additional green, green blinking for the first
// row; red, dark, red for the second.
TEST(TimingDiagramLayout, FamiliesMergeAndDarkLeavesAGap) {
  TProgramSteps steps;
  steps.Steps.push_back(Step(1, 2, {ssGreen, ssRed}));
  steps.Steps.push_back(Step(kT, 3, {ssExtraGreen, ssOff}));
  steps.Steps.push_back(Step(2, 4, {ssGreenBlinking, ssExtraRed}));
  const TTimingDiagram d = LayOutTimingDiagram(steps, {"1Т", "2С"});

  // Bars start 8 pixels below the row top and are 10 high: row 0 spans y 42..60, so its bars run
  // from 50 to its lower edge.
  const auto& first = d.Rows[0].Bars;
  ASSERT_EQ(first.size(), 2u);
  // Green and additional green share a family, so steps 0 and 1 merge into one bar of 2 + 3 = 5 s,
  // 35 pixels wide; its Signal here is step 1's.
  EXPECT_EQ(first[0].Box, (TDiagramBox{46, 50, 35, 10}));
  EXPECT_EQ(first[0].Style, TBarStyle::Green);
  EXPECT_EQ(first[0].Signal, ssExtraGreen);
  EXPECT_EQ(first[0].FirstStep, 0);
  EXPECT_EQ(first[0].LastStep, 1);
  // Green blinking is a family of its own and starts a new bar at second 5, x 46 + 35 = 81.
  EXPECT_EQ(first[1].Box, (TDiagramBox{81, 50, 28, 10}));
  EXPECT_EQ(first[1].Style, TBarStyle::GreenBlinking);
  EXPECT_EQ(first[1].StartSecond, 5);
  EXPECT_EQ(first[1].Seconds, 4);

  const auto& second = d.Rows[1].Bars;
  ASSERT_EQ(second.size(), 2u);
  // Step 1 is dark in row 1, so red ends after 2 s (14 pixels) and no bar covers the transition.
  EXPECT_EQ(second[0].Box, (TDiagramBox{46, 68, 14, 10}));
  EXPECT_EQ(second[1].Box, (TDiagramBox{81, 68, 28, 10}));  // pixels 60..80 stay empty
  // Additional red is drawn in the plain Red style.
  EXPECT_EQ(second[1].Style, TBarStyle::Red);

  // Boundaries before the phase steps and after the first one.
  EXPECT_EQ(d.StepBoundaries, (std::vector<int>{46, 60, 81}));
}

// The triangle fills the bar's upper-left half: its top edge runs at y 50 from x 46 to 46 + 7·3 =
// 67, and its third corner is the bottom-left one at y 60.
TEST(TimingDiagramLayout, RedWithYellowCarriesItsTriangle) {
  TProgramSteps steps;
  steps.Steps.push_back(Step(1, 3, {ssRedYellow}));
  const TDiagramBar bar = LayOutTimingDiagram(steps, {"1Т"}).Rows[0].Bars.at(0);
  EXPECT_EQ(bar.Style, TBarStyle::RedYellow);
  EXPECT_EQ(bar.Triangle[0], (TDiagramPoint{46, 50}));
  EXPECT_EQ(bar.Triangle[1], (TDiagramPoint{67, 50}));
  EXPECT_EQ(bar.Triangle[2], (TDiagramPoint{46, 60}));
}

// Advance and additional states share the style and family of their base colour, while blinking,
// all-red and red with yellow are families apart. Dark and the value 12 have no style.
TEST(TimingDiagramLayout, StylesAndFamiliesOfEverySignal) {
  EXPECT_EQ(BarStyleOf(ssAdvanceGreen), TBarStyle::Green);
  EXPECT_EQ(BarStyleOf(ssYellow), TBarStyle::Yellow);
  EXPECT_EQ(BarStyleOf(ssAdvanceRed), TBarStyle::Red);
  EXPECT_EQ(BarStyleOf(ssAllRed), TBarStyle::Red);
  EXPECT_EQ(BarStyleOf(ssYellowFlashing), TBarStyle::YellowFlashing);
  EXPECT_FALSE(BarStyleOf(ssOff).has_value());
  EXPECT_FALSE(BarStyleOf(12).has_value());
  EXPECT_EQ(SignalFamily(ssAdvanceGreen), SignalFamily(ssExtraGreen));
  EXPECT_EQ(SignalFamily(ssAdvanceRed), SignalFamily(ssExtraRed));
  EXPECT_NE(SignalFamily(ssGreen), SignalFamily(ssGreenBlinking));
  EXPECT_NE(SignalFamily(ssRed), SignalFamily(ssAllRed));
  EXPECT_NE(SignalFamily(ssRed), SignalFamily(ssRedYellow));
}

// Rows come from the labels alone. With no labels the diagram is empty even though a step exists,
// while labels without steps still give a diagram.
TEST(TimingDiagramLayout, NoRowsIsNoDiagram) {
  TProgramSteps steps;
  steps.Steps.push_back(Step(1, 5, {}));
  EXPECT_TRUE(LayOutTimingDiagram(steps, {}).Empty());
  EXPECT_FALSE(LayOutTimingDiagram(TProgramSteps{}, {"1Т"}).Empty());
}

}  // namespace
}  // namespace lir
