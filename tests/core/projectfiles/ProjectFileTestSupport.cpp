/*
 * Builds a project that touches every section of the project file, and compares two projects field
 * by field, so a test can fill a project, save it, load the bytes into a second project and check
 * that nothing changed. Objects from different projects can never be compared by address, so
 * references are compared by what identifies them: outputs as "controller/output" index text,
 * phases by number, plans by index and cycles by code. Adaptive settings and scheme objects are
 * compared as the bytes their own writers produce, so every field those writers keep is covered
 * without being listed here.
 */
#include "tests/core/projectfiles/ProjectFileTestSupport.h"

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/model/cycles/CycleList.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeObjectsBlock.h"
#include "core/scheme/TrendLabel.h"

namespace lir::test {

namespace {

// Comparing through SaveToStream covers every adaptive field that reaches the file, detectors and
// comments included.
std::vector<std::uint8_t> adaptiveBytes(const TProject& project) {
  ByteWriter out;
  project.Adaptive().SaveToStream(out);
  return out.take();
}

// Scheme objects are compared as the block WriteSchemeObjectsBlock writes, so object order and row
// assignment count too.
std::vector<std::uint8_t> schemeBlock(const TProject& project) {
  ByteWriter out;
  WriteSchemeObjectsBlock(out, project.Scheme());
  return out.take();
}

// Gives an output as controller index and output index, e.g. "1/15" for the red lamp that
// fillEverySection moves to the second controller; a missing output is "none", so an empty slot
// matches only an empty slot.
std::string outputText(const TProject& project, const TControllerOutput* output) {
  if (output == nullptr) return "none";
  return sformat("%d/%d", project.Controllers().IndexOf(&output->Controller()),
                 output->Controller().Outputs().IndexOf(output));
}

// SCOPED_TRACE adds the list name and index to every failure inside. The ASSERTs on counts end
// only this function, so the index loops never run past the shorter list.
void expectSamePhase(const TPhase& e, const TPhase& a, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(e.Number(), a.Number());
  EXPECT_EQ(e.MinDuration(), a.MinDuration());
  EXPECT_EQ(e.PhaseType(), a.PhaseType());
  EXPECT_EQ(e.SkipSteps(), a.SkipSteps());
  // The next-phase link is compared by the target's number, with -1 standing for no link, since
  // the target belongs to a different project.
  EXPECT_EQ(e.NextPhase() != nullptr ? e.NextPhase()->Number() : -1,
            a.NextPhase() != nullptr ? a.NextPhase()->Number() : -1);
  ASSERT_EQ(e.States().Count(), a.States().Count());
  for (int i = 0; i < e.States().Count(); ++i) EXPECT_EQ(e.States().Items(i)->State(), a.States().Items(i)->State()) << i;
  ASSERT_EQ(e.Durations().Count(), a.Durations().Count());
  for (int i = 0; i < e.Durations().Count(); ++i) EXPECT_EQ(e.Durations().Get(i), a.Durations().Get(i)) << i;
}

void expectSameList(const TPhaseList& e, const TPhaseList& a, const char* name) {
  ASSERT_EQ(e.Count(), a.Count()) << name;
  for (int i = 0; i < e.Count(); ++i) expectSamePhase(*e.Item(i), *a.Item(i), sformat("%s %d", name, i));
  // Only whether a call group is present is compared, not which group it is.
  EXPECT_EQ(e.CallGroup() != nullptr, a.CallGroup() != nullptr) << name;
}

}  // namespace

// Values differ by group, direction and cycle throughout, so a round trip that swapped two rows or
// two cycles shows up as a mismatch instead of passing unnoticed.
void fillEverySection(TProject& project, bool extendedYearPlan) {
  project.Name = "Перекрёсток Ленина — Мира";
  project.SystemNumber = 2;
  project.SetAllRedTime(4);
  project.AddController(sampleModel(13), TModelOrigin::ProjectFile);
  project.AddController(sampleModel(13), TModelOrigin::ProjectFile);
  project.SetOption(poLampsHeating, true);
  project.SetOption(poQuickStart, true);
  project.SetOption(poSaveBitDU, true);
  project.SetOption(poAssUdSystem, true);

  // Ten groups, one per tag; the two 70 tags are the same as those that give street-light rows in
  // the sections test, and rows 0 and 1 get flags further down.
  for (int tag : {0, 10, 20, 30, 35, 40, 60, 65, 70, 70}) ASSERT_GE(project.AddGroup(tag), 0);
  // Times, controls and smart bits on every direction.
  for (int g = 0; g < project.GroupCount(); ++g) {
    const auto& trends = project.Groups().Items(g)->Trends();
    for (int t = 0; t < trends.Count(); ++t) {
      TTrend& trend = *trends.Items(t);
      // Times depend on g and t, e.g. group 3, direction 1 gets 9 s for time 2 and 2 s for time 8,
      // so no two groups store the same values.
      trend.SetTime(2, 6 + g);
      trend.SetTime(3, 3);
      trend.SetTime(7, 2);
      trend.SetTime(8, 1 + t);
      trend.SetUnivTime(2, 5);
      trend.SetUnivTime(4, 1 + g % 3);
      trend.SetRedControl(g % 2 == 0);
      trend.SetSmart(true);
      // Smart addresses cycle through 1 to 7 as g grows, so groups 0 and 7 share address 1 and the
      // rest differ.
      trend.SetSmartAddress(1 + g % 7, true);
    }
  }
  // One slot left empty, one output moved to the second controller.
  project.Groups().Items(0)->SetOutput(osYellow, nullptr);
  project.Groups().Items(1)->SetOutput(osRed, project.Controllers().Items(1)->Outputs().Items(15));

  TPhaseStg& phases = project.Phases();
  TPhaseList& work = phases.WorkPhases();
  ASSERT_NE(work.AddPhase(), nullptr);
  ASSERT_NE(work.AddPhase(), nullptr);
  // first is the only direction of group 0 and walk the only direction of group 1; the phase
  // states and call phases below refer to them.
  const TTrend& first = *project.Groups().Items(0)->Trends().Items(0);
  const TTrend& walk = *project.Groups().Items(1)->Trends().Items(0);
  // Item(2) exists because the list already holds one phase before the two AddPhase calls, making
  // three work phases.
  work.Item(0)->SetState(first, psGreen);
  work.Item(1)->SetState(walk, psGreen);
  work.Item(2)->SetState(walk, psGreenBlinking);
  work.Item(1)->SetMinDuration(7);
  // Marking step 1 to be skipped puts a non-empty step set into the file.
  work.Item(0)->SetSkipStep(1, true);

  // Each call list is activated before phases go in, and phases are inserted at positions 1 and 2,
  // after the one at position 0.
  ASSERT_TRUE(phases.Call1Phases().SetCallActive(true));
  ASSERT_NE(phases.Call1Phases().InsertPhase(1), nullptr);
  ASSERT_NE(phases.Call1Phases().InsertPhase(2), nullptr);
  phases.Call1Phases().Item(1)->SetState(walk, psGreen);
  ASSERT_TRUE(phases.Call2Phases().SetCallActive(true));
  ASSERT_NE(phases.Call2Phases().InsertPhase(1), nullptr);

  // These two options are set by hand because a normal load turns them on for a file with special
  // phases, and expectSameProject compares Options.
  project.SetOption(poCalcTProm, true);
  project.SetOption(poSpecPhases, true);
  TPhase* special = phases.SpecialPhases().AddPhase();
  ASSERT_NE(special, nullptr);
  // Next-phase links point into the work list, one to the last phase and one to the first, so the
  // link is stored across lists.
  special->SetNextPhase(work.Item(2));
  TPhase* flashing = phases.SpecialPhases().AddPhase();
  ASSERT_NE(flashing, nullptr);
  flashing->SetPhaseType(ptYellowFlashing);
  flashing->SetNextPhase(work.Item(0));
  TPhase* dark = phases.SpecialPhases().AddPhase();
  ASSERT_NE(dark, nullptr);
  dark->SetPhaseType(ptOff);

  TWorkCycles& cycles = project.Cycles();
  for (int c = 0; c < 3; ++c) {
    TProgram* cycle = cycles.AddCycle();
    ASSERT_NE(cycle, nullptr);
    cycle->SetName(sformat("Цикл %d", c + 1));
    // Every cycle's durations are set on all work phases: cycle c, phase i gets 10 + 5c + i
    // seconds, e.g. cycle 2, phase 1 gets 21.
    for (int i = 0; i < work.Count(); ++i) work.Item(i)->SetDuration(c, 10 + 5 * c + i);
  }
  if (extendedYearPlan) {
    // Switching to programs and setting the option go together, as they do in the warnings test.
    ASSERT_TRUE(cycles.SwitchExpandYearPlan(true));
    project.SetOption(poExpandYearPlan, true);
    // Steps built from a call phase and from a special phase show that a program may hold phases
    // outside the work list; cycle 2 also gets a negative offset.
    ASSERT_NE(cycles.AddProgramStep(1, 0, *phases.Call1Phases().Item(1)), nullptr);
    ASSERT_NE(cycles.AddProgramStep(2, 1, *special), nullptr);
    cycles.Cycle(2)->SetOffset(-12);
    TWorkCycles::SetStepDuration(*cycles.Cycle(1)->Phase(0), 33);
  }

  TDayPlans& days = project.DayPlans();
  TDayPlan& day = *days.Plan(0);
  day.SetName("Будни");
  day.SetItemCycle(0, cycles.Cycle(0));
  ASSERT_NE(day.InsertItemAfter(0), nullptr);
  // Times are minutes of the day: 7 * 60 + 30 is 450, and item 3 below is at 1439, the last
  // minute.
  day.SetItemTime(1, 7 * 60 + 30);
  day.SetItemCycle(1, cycles.Cycle(1));
  ASSERT_NE(day.InsertItemAfter(1), nullptr);
  // Item 2 runs the yellow-flashing cycle and keeps its default time; item 3 gets no cycle, so the
  // default cycle of an inserted item is covered too.
  day.SetItemCycle(2, &cycles.YellowFlashing());
  ASSERT_NE(day.InsertItemAfter(2), nullptr);
  day.SetItemTime(3, 23 * 60 + 59);
  TDayPlan* weekend = days.NewDayPlan();
  ASSERT_NE(weekend, nullptr);
  weekend->SetName("Выходные");
  weekend->SetItemCycle(0, cycles.Cycle(2));

  TWeekPlans& weeks = project.WeekPlans();
  TWeekPlan& week = *weeks.Plan(0);
  ASSERT_NE(week.InsertItemAfter(0), nullptr);
  // The second week item starts on day 5 and runs the weekend plan.
  ASSERT_TRUE(week.SetItemDay(1, 5));
  week.WeekItem(1)->SetLink(weekend);
  TWeekPlan* holidays = weeks.NewWeekPlan();
  ASSERT_NE(holidays, nullptr);
  holidays->SetName("Праздники");
  holidays->WeekItem(0)->SetLink(weekend);
  TYearPlan& year = project.YearPlan();
  ASSERT_NE(year.InsertItemAfter(0), nullptr);
  // The year item on day 365 runs the holiday week plan, so the plans refer to each other at all
  // three levels.
  ASSERT_TRUE(year.SetItemDay(1, 365));
  year.YearItem(1)->SetLink(holidays);

  TAdaptiveSettings& adaptive = project.Adaptive();
  project.SetOption(poAdaptive, true);
  // Each detector is tied to a phase by its number, not by position in the list.
  ASSERT_NE(adaptive.AddDetector(0, work.Item(1)->Number()), nullptr);
  ASSERT_NE(adaptive.AddDetector(1, work.Item(2)->Number()), nullptr);
  ASSERT_TRUE(adaptive.SetUseDetectors9to16(true));
  ASSERT_TRUE(adaptive.SetComment(*adaptive.Detector(0), "у школы"));

  project.SetOption(poLedLight, true);
  project.SetOption(poSmartSO, true);
  // Only the first two of the street-light rows get flags.
  project.StreetLights().SetFlags(0, {true, false, true, false});
  project.StreetLights().SetFlags(1, {false, true, false, true});

  TSchemeModel& scheme = project.Scheme();
  // A short byte buffer beginning with a GIF signature; it is compared byte for byte after
  // loading.
  scheme.SetBackground({'G', 'I', 'F', '8', '9', 'a', 1, 2, 3, 0, 0xFF});
  // Objects are added to rows 0 and 1 below, so at least two rows must exist.
  ASSERT_GE(scheme.RowCount(), 2);
  auto arrow = std::make_unique<TvxArrow>();
  arrow->Points().Add(10, 140, 0);
  arrow->Points().Add(10, 10, 0);
  arrow->Points().SetEndArrowhead(true);
  scheme.Add(std::move(arrow), 0);
  auto label = std::make_unique<TvxTrendLabel>();
  label->SetText("2Т");
  scheme.Add(std::move(label), 1);
  // Marks the pairing of rows 0 and 1 as allowed, so the scheme's allowed-crossing table is not
  // empty in the file.
  scheme.SetAllowed(0, 1, true);
}

// The ASSERTs on counts end this function at the first mismatch, so no loop indexes past the
// shorter list, but the calling test still goes on.
void expectSameProject(const TProject& expected, const TProject& actual) {
  EXPECT_EQ(expected.Name, actual.Name);
  EXPECT_EQ(expected.SystemNumber, actual.SystemNumber);
  EXPECT_EQ(expected.Options, actual.Options);
  EXPECT_EQ(expected.AllRedTime(), actual.AllRedTime());

  ASSERT_EQ(expected.ControllerCount(), actual.ControllerCount());
  for (int c = 0; c < expected.ControllerCount(); ++c) {
    // Models are compared by address, so both projects must take their models from the same list,
    // the single one sampleModels loads.
    EXPECT_EQ(&expected.Controllers().Items(c)->Model(), &actual.Controllers().Items(c)->Model());
  }
  ASSERT_EQ(expected.GroupCount(), actual.GroupCount());
  for (int g = 0; g < expected.GroupCount(); ++g) {
    SCOPED_TRACE(sformat("group %d", g));
    const TTrendGroup& e = *expected.Groups().Items(g);
    const TTrendGroup& a = *actual.Groups().Items(g);
    EXPECT_EQ(e.Class(), a.Class());
    for (int slot = 0; slot < kSlotCount; ++slot) {
      EXPECT_EQ(outputText(expected, e.SlotOutput(slot)), outputText(actual, a.SlotOutput(slot))) << slot;
    }
    ASSERT_EQ(e.Trends().Count(), a.Trends().Count());
    for (int t = 0; t < e.Trends().Count(); ++t) {
      const TTrend& et = *e.Trends().Items(t);
      const TTrend& at = *a.Trends().Items(t);
      EXPECT_EQ(et.Times(), at.Times()) << t;
      EXPECT_EQ(et.UnivTimes(), at.UnivTimes()) << t;
      EXPECT_EQ(et.RedControl(), at.RedControl()) << t;
      EXPECT_EQ(et.GreenControl(), at.GreenControl()) << t;
      EXPECT_EQ(et.SmartBits(), at.SmartBits()) << t;
    }
  }

  const TPhaseStg& ep = expected.Phases();
  const TPhaseStg& ap = actual.Phases();
  expectSameList(ep.WorkPhases(), ap.WorkPhases(), "work");
  expectSameList(ep.Call1Phases(), ap.Call1Phases(), "call1");
  expectSameList(ep.Call2Phases(), ap.Call2Phases(), "call2");
  expectSameList(ep.SpecialPhases(), ap.SpecialPhases(), "special");
  // The set of phase numbers in use is compared as a whole, as well as the numbers within each
  // list.
  EXPECT_EQ(ep.Numbers().Bits(), ap.Numbers().Bits());

  const TWorkCycles& ec = expected.Cycles();
  const TWorkCycles& ac = actual.Cycles();
  ASSERT_EQ(ec.Count(), ac.Count());
  for (int c = 0; c < ec.Count(); ++c) {
    SCOPED_TRACE(sformat("cycle %d", c));
    const TProgram& e = *ec.Cycle(c);
    const TProgram& a = *ac.Cycle(c);
    EXPECT_EQ(e.Name(), a.Name());
    EXPECT_EQ(e.Offset(), a.Offset());
    ASSERT_EQ(e.Count(), a.Count());
    for (int s = 0; s < e.Count(); ++s) {
      // Program steps are compared by the number of the phase they run, which may come from any
      // phase list.
      EXPECT_EQ(e.Phase(s)->Phase()->Number(), a.Phase(s)->Phase()->Number()) << s;
      EXPECT_EQ(e.Phase(s)->Duration(), a.Phase(s)->Duration()) << s;
    }
  }

  // CycleCode needs a non-const TWorkCycles, hence the const_cast; each project's cycle is turned
  // into its own code because the cycle objects differ between projects.
  const auto cycleCode = [](const TProject& p, const TCycle* cycle) {
    return const_cast<TProject&>(p).Cycles().CycleCode(cycle);
  };
  ASSERT_EQ(expected.DayPlans().Count(), actual.DayPlans().Count());
  for (int p = 0; p < expected.DayPlans().Count(); ++p) {
    const TDayPlan& e = *expected.DayPlans().Plan(p);
    const TDayPlan& a = *actual.DayPlans().Plan(p);
    EXPECT_EQ(e.Name(), a.Name());
    ASSERT_EQ(e.Count(), a.Count());
    for (int i = 0; i < e.Count(); ++i) {
      EXPECT_EQ(e.DayItem(i)->Time(), a.DayItem(i)->Time());
      EXPECT_EQ(e.DayItem(i)->AbsoluteTime, a.DayItem(i)->AbsoluteTime);
      EXPECT_EQ(cycleCode(expected, e.DayItem(i)->Cycle()), cycleCode(actual, a.DayItem(i)->Cycle()));
    }
  }
  ASSERT_EQ(expected.WeekPlans().Count(), actual.WeekPlans().Count());
  for (int p = 0; p < expected.WeekPlans().Count(); ++p) {
    const TWeekPlan& e = *expected.WeekPlans().Plan(p);
    const TWeekPlan& a = *actual.WeekPlans().Plan(p);
    EXPECT_EQ(e.Name(), a.Name());
    ASSERT_EQ(e.Count(), a.Count());
    for (int i = 0; i < e.Count(); ++i) {
      EXPECT_EQ(e.WeekItem(i)->Day(), a.WeekItem(i)->Day());
      // Week items name their day plan by its index in the project's list, and the year items
      // below do the same for week plans.
      EXPECT_EQ(expected.DayPlans().IndexOf(e.WeekItem(i)->DayPlan()), actual.DayPlans().IndexOf(a.WeekItem(i)->DayPlan()));
    }
  }
  ASSERT_EQ(expected.YearPlan().Count(), actual.YearPlan().Count());
  for (int i = 0; i < expected.YearPlan().Count(); ++i) {
    EXPECT_EQ(expected.YearPlan().YearItem(i)->Day(), actual.YearPlan().YearItem(i)->Day());
    EXPECT_EQ(expected.WeekPlans().IndexOf(expected.YearPlan().YearItem(i)->WeekPlan()),
              actual.WeekPlans().IndexOf(actual.YearPlan().YearItem(i)->WeekPlan()));
  }

  EXPECT_EQ(adaptiveBytes(expected), adaptiveBytes(actual));
  ASSERT_EQ(expected.StreetLights().Count(), actual.StreetLights().Count());
  for (int r = 0; r < expected.StreetLights().Count(); ++r) {
    EXPECT_EQ(expected.StreetLights().Flags(r), actual.StreetLights().Flags(r)) << r;
  }
  EXPECT_EQ(expected.Scheme().Background(), actual.Scheme().Background());
  EXPECT_EQ(schemeBlock(expected), schemeBlock(actual));

  const TPRASettings& ea = expected.Pra();
  const TPRASettings& aa = actual.Pra();
  ASSERT_EQ(ea.BlockCount(), aa.BlockCount());
  EXPECT_EQ(ea.ChannelsPerBlock(), aa.ChannelsPerBlock());
  for (int b = 0; b < ea.BlockCount(); ++b) {
    for (int c = 0; c < ea.ChannelsPerBlock(); ++c) {
      // Channels are compared by output text, so an unassigned channel must stay unassigned; the
      // indices print run together, e.g. "011" for block 0, channel 11.
      EXPECT_EQ(outputText(expected, ea.Block(b).Channel(c)), outputText(actual, aa.Block(b).Channel(c))) << b << c;
      EXPECT_EQ(ea.Block(b).Brightness(c), aa.Block(b).Brightness(c)) << b << c;
    }
  }
  EXPECT_EQ(ea.TimeZoneOffset(), aa.TimeZoneOffset());
  EXPECT_EQ(ea.SummerTimeType(), aa.SummerTimeType());
  EXPECT_EQ(ea.MaxBrokenBlocks(), aa.MaxBrokenBlocks());
  EXPECT_EQ(ea.Longitude(), aa.Longitude());
  EXPECT_EQ(ea.Latitude(), aa.Latitude());
  EXPECT_EQ(ea.Horizon(), aa.Horizon());
  EXPECT_EQ(ea.BrightnessNight(), aa.BrightnessNight());
  EXPECT_EQ(ea.BrightnessDay(), aa.BrightnessDay());
  EXPECT_EQ(ea.City(), aa.City());
}

}  // namespace lir::test
