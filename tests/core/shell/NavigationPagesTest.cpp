/*
 * Tests the ordered list of navigation pages shown for each kind. Side-device kinds show fixed
 * lists, except kind 5, whose module pages follow the HRZModules mask. Controller kinds 0, 12 and
 * 13 always start with six basic pages. The pages after them depend on the first model's flags,
 * input count and family, on the year plan item count, on option bits and on the linked call
 * lists. The last tests cover how WorkCycles is redirected and the captions for each page and
 * kind.
 */
#include "core/shell/NavigationPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/controllers/LIRModels.h"

namespace lir {
namespace {

using P = TNavigationPage;

// Builds a model from its data alone. Flags set mfYearPlan or mfCallsWithExtendedYearPlan, inputs
// is the number of call inputs, and family 9 is the one that opens output blocks.
std::unique_ptr<TLIRModel> makeModel(std::uint32_t flags, int inputs = 0, std::uint8_t family = 1) {
  TLIRModelData data;
  data.Flags = flags;
  data.Family = family;
  data.InputCount = inputs;
  return std::make_unique<TLIRModel>(data);
}

// These six pages come first for every controller kind, before any page that depends on the state.
const std::vector<P> kAlwaysMain = {P::Controllers, P::SignalGroups, P::WorkPhases,
                                    P::WorkCycles,  P::DayPlans,     P::WeekPlans};

// The ХРЗ's module pages come and go with its modules.
TEST(NavigationPages, CommControllerModulePagesFollowItsModules) {
  TNavigationState state;
  state.HRZModules = 0x01 | 0x02;  // the node and СО
  // With only these bits, kind 5 loses HrzSensors and NavMessages and keeps HrzSO.
  EXPECT_EQ(visibleNavigationButtons(5, state),
            (std::vector<P>{P::Hrz, P::Identifiers, P::Ethernet, P::Gprs, P::HrzSO}));
  state.HRZModules = 0x01 | 0x04 | 0x08;  // the node, НАВ and КД
  // These bits bring back HrzSensors and NavMessages and drop HrzSO. HrzSensors comes before
  // NavMessages, matching the full list.
  EXPECT_EQ(visibleNavigationButtons(5, state),
            (std::vector<P>{P::Hrz, P::Identifiers, P::Ethernet, P::Gprs, P::HrzSensors, P::NavMessages}));
  // The НАВ device keeps its messages page whatever a ХРЗ would have.
  state.HRZModules = 0;
  // Kind 3 ignores the mask and keeps both of its pages even when the mask is zero.
  EXPECT_EQ(visibleNavigationButtons(3, state), (std::vector<P>{P::Nav, P::NavMessages}));
}

TEST(NavigationPages, SideDevicesShowTheirOwnPages) {
  struct Row {
    int kind;
    std::vector<P> pages;
  };
  const std::vector<P> fullPlans = {P::Device, P::DeviceDayPlans, P::DeviceWeekPlans, P::DeviceYearPlan,
                                    P::DeviceHolidays};
  std::vector<P> informer = fullPlans;
  informer.insert(informer.end(), {P::Sounds, P::SoundProgramsGreen, P::SoundProgramsRed});
  // With HRZModules at its default, kind 5 shows all three module pages. Kinds 15 and -1 are not
  // kinds, so they show nothing.
  const Row rows[] = {
      {1, {P::Device, P::DeviceDayPlans, P::DeviceWeekPlans}},
      {2, {P::Device, P::DeviceDayPlans, P::DeviceWeekPlans}},
      {3, {P::Nav, P::NavMessages}},
      {4, {P::Pel}},
      {5, {P::Hrz, P::Identifiers, P::Ethernet, P::Gprs, P::HrzSO, P::HrzSensors, P::NavMessages}},
      {6, {P::Zin}},
      {7, {P::Zhlm}},
      {8, fullPlans},
      {9, fullPlans},
      {10, {P::Yrs, P::Identifiers, P::YrsPassword}},
      {11, {P::Relz}},
      {14, informer},
      {15, {}},
      {-1, {}},
  };
  // Options that open pages of a controller project mean nothing here.
  TNavigationState state;
  // Four controller option bits are set to prove that side-device lists ignore them.
  state.Options = poSmartSO | poLedLight | poAdaptive | poSpecPhases;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(visibleNavigationButtons(row.kind, state), row.pages);
  }
}

// Without a first model, the year plan page shows. The same holds in the "no controller" row
// below.
TEST(NavigationPages, AFreshControllerProjectShowsTheBasicPagesAndTheYearPlan) {
  std::vector<P> expected = kAlwaysMain;
  expected.push_back(P::YearPlan);
  for (const int kind : {0, 12, 13}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(visibleNavigationButtons(kind, TNavigationState{}), expected);
  }
}

// Each row makes a single change to a default state and lists only the pages that change adds
// after the six basic ones.
struct StateRow {
  const char* what;
  std::function<void(TNavigationState&)> change;
  std::vector<P> extra;  // shown after the six basic pages, kind 0
};

TEST(NavigationPages, ControllerProjectPagesFollowTheState) {
  // These six models each switch on one trigger: none, the year-plan flag, one or two call inputs,
  // the flag that allows calls under the extended plan, and family 9.
  const auto plain = makeModel(0);
  const auto yearPlan = makeModel(mfYearPlan);
  const auto oneCall = makeModel(0, 1);
  const auto twoCalls = makeModel(0, 2);
  const auto callsWithPlan = makeModel(mfCallsWithExtendedYearPlan, 2);
  const auto outputBlocks = makeModel(0, 0, 9);
  // YearPlan shows for a model with mfYearPlan, or when the year plan holds at least two items
  // (one is not enough). Call1 shows with at least one input or a linked list. Call2 needs two
  // inputs with Call1Linked, or Call2Linked itself. Under poExpandYearPlan, two inputs with
  // Call1Linked give only Call1.
  const StateRow rows[] = {
      {"model without year plan", [&](auto& s) { s.FirstModel = plain.get(); }, {}},
      {"model with year plan", [&](auto& s) { s.FirstModel = yearPlan.get(); }, {P::YearPlan}},
      {"year plan holding one item", [&](auto& s) { s.FirstModel = plain.get(); s.YearPlanItemCount = 1; }, {}},
      {"year plan holding two items", [&](auto& s) { s.FirstModel = plain.get(); s.YearPlanItemCount = 2; },
       {P::YearPlan}},
      {"special phases option", [&](auto& s) { s.FirstModel = plain.get(); s.Options |= poSpecPhases; },
       {P::SpecialPhases}},
      {"special phases exist", [&](auto& s) { s.FirstModel = plain.get(); s.SpecialPhasesExist = true; },
       {P::SpecialPhases}},
      {"one call input", [&](auto& s) { s.FirstModel = oneCall.get(); }, {P::Call1}},
      {"two call inputs, ТВП1 unlinked", [&](auto& s) { s.FirstModel = twoCalls.get(); }, {P::Call1}},
      {"two call inputs, ТВП1 linked",
       [&](auto& s) { s.FirstModel = twoCalls.get(); s.Call1Linked = true; }, {P::Call1, P::Call2}},
      {"one call input, ТВП1 linked",
       [&](auto& s) { s.FirstModel = oneCall.get(); s.Call1Linked = true; }, {P::Call1}},
      {"calls refused under the extended plan",
       [&](auto& s) { s.FirstModel = twoCalls.get(); s.Call1Linked = true; s.Options |= poExpandYearPlan; },
       {P::Call1}},
      {"calls allowed under the extended plan",
       [&](auto& s) { s.FirstModel = callsWithPlan.get(); s.Options |= poExpandYearPlan; }, {P::Call1}},
      {"linked lists show without call inputs",
       [&](auto& s) { s.FirstModel = plain.get(); s.Call1Linked = s.Call2Linked = true; }, {P::Call1, P::Call2}},
      {"no controller, linked ТВП2", [&](auto& s) { s.Call2Linked = true; }, {P::YearPlan, P::Call2}},
      {"output blocks of family 9", [&](auto& s) { s.FirstModel = outputBlocks.get(); }, {P::OutputBlocks}},
      {"adaptive option", [&](auto& s) { s.FirstModel = plain.get(); s.Options |= poAdaptive; }, {P::Adaptive}},
      {"detectors exist", [&](auto& s) { s.FirstModel = plain.get(); s.AdaptiveDetectorsExist = true; },
       {P::Adaptive}},
      {"street light", [&](auto& s) { s.FirstModel = plain.get(); s.Options |= poLedLight; }, {P::StreetLight}},
      {"smart lights", [&](auto& s) { s.FirstModel = plain.get(); s.Options |= poSmartSO; }, {P::SmartLights}},
      {"all at once, in toolbar order",
       [&](auto& s) {
         // This row turns every trigger on at once, to fix the order of the extra pages against
         // each other.
         s.FirstModel = yearPlan.get();
         s.Options |= poSpecPhases | poAdaptive | poLedLight | poSmartSO;
         s.Call1Linked = s.Call2Linked = true;
       },
       {P::YearPlan, P::SpecialPhases, P::Call1, P::Call2, P::Adaptive, P::StreetLight, P::SmartLights}},
  };
  // Every row starts from a fresh default state, so no change carries over into the next row.
  for (const StateRow& row : rows) {
    SCOPED_TRACE(row.what);
    TNavigationState state;
    row.change(state);
    std::vector<P> expected = kAlwaysMain;
    expected.insert(expected.end(), row.extra.begin(), row.extra.end());
    EXPECT_EQ(visibleNavigationButtons(0, state), expected);
  }
}

// Kind 12 gets no SmartLights page even with poSmartSO set, while kinds 0 and 13 do.
TEST(NavigationPages, SmartLightsBelongToKinds0And13Only) {
  TNavigationState state;
  state.Options = poSmartSO;
  const auto shows = [&](int kind) {
    const auto pages = visibleNavigationButtons(kind, state);
    return std::find(pages.begin(), pages.end(), P::SmartLights) != pages.end();
  };
  EXPECT_TRUE(shows(0));
  EXPECT_FALSE(shows(12));
  EXPECT_TRUE(shows(13));
}

TEST(NavigationPages, WorkCyclesLeadToTheProgramsUnderTheExtendedPlan) {
  // Only WorkCycles is redirected, and only under poExpandYearPlan. DayPlans keeps its own target
  // under the same bit.
  EXPECT_EQ(navigationTarget(P::WorkCycles, poSeasonTimeOff), P::WorkCycles);
  EXPECT_EQ(navigationTarget(P::WorkCycles, poExpandYearPlan), P::Programs);
  EXPECT_EQ(navigationTarget(P::DayPlans, poExpandYearPlan), P::DayPlans);
  // The redirect does not change the label, because Programs uses the WorkCycles caption.
  EXPECT_EQ(navigationCaption(P::Programs, 0), navigationCaption(P::WorkCycles, 0));
}

TEST(NavigationPages, CaptionsAndTags) {
  EXPECT_EQ(navigationCaption(P::Controllers, 0), "Контроллеры");
  EXPECT_EQ(navigationCaption(P::Adaptive, 0), "Адаптивное управление");
  EXPECT_EQ(navigationCaption(P::SmartLights, 13), "Умные светофоры");
  // The Device caption depends on the kind, so kind 2 and kind 14 show different captions.
  EXPECT_EQ(navigationCaption(P::Device, 2), "ВТЛГ");
  EXPECT_EQ(navigationCaption(P::Device, 14), "ВЕН-5");
  EXPECT_EQ(navigationCaption(P::DeviceHolidays, 8), "Праздники");
  EXPECT_EQ(navigationCaption(P::SoundProgramsRed, 14), "Речевые программы (крас)");
  // Every page that any kind shows has a caption.
  for (int kind = 0; kind <= 14; ++kind) {
    TNavigationState state;
    state.Options = 0xFFFF;
    state.Call1Linked = state.Call2Linked = true;
    for (const P page : visibleNavigationButtons(kind, state)) EXPECT_FALSE(navigationCaption(page, kind).empty());
  }
  // The add and delete actions dispatch on these numbers.
  EXPECT_EQ(static_cast<int>(P::Controllers), 1);
  EXPECT_EQ(static_cast<int>(P::Call2), 10);
  EXPECT_EQ(static_cast<int>(P::OutputBlocks), 16);
  EXPECT_EQ(static_cast<int>(P::Programs), 17);
  EXPECT_EQ(static_cast<int>(P::Adaptive), 18);
}

}  // namespace
}  // namespace lir
