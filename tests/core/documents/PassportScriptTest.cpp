// The data script of the passport, against lines written out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/documents/PassportScript.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/groups/Trends.h"
#include "core/model/phases/Phases.h"
#include "tests/core/support/TwoPhaseCrossing.h"
#include "tests/core/support/TrendTestModels.h"

namespace lir {
namespace {

using test::G;
using test::makeModel;
using test::P;
using test::R;
using test::RG;

using Lines = std::vector<std::string>;

// Gives each entry its own line ended by "\n", so a failure message prints the script one entry
// per line; an empty list gives an empty string.
std::string joined(const Lines& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Whether the expected lines stand in the script one after the other.
::testing::AssertionResult holdsRun(const Lines& script, const Lines& run) {
  // std::search finds the first place where the whole run stands as consecutive entries. An empty
  // run matches at the script's start, so it counts as found only when the script itself is not
  // empty.
  const auto at = std::search(script.begin(), script.end(), run.begin(), run.end());
  if (at != script.end()) return ::testing::AssertionSuccess();
  // The failure message carries the whole script and the run it lacks, so the mismatch can be
  // found by eye without rerunning.
  return ::testing::AssertionFailure() << "the script\n" << joined(script) << "does not hold\n" << joined(run);
}

// Matches a whole entry exactly, not a substring. Used where only the line's presence matters and
// not its neighbours.
bool holdsLine(const Lines& script, const std::string& line) {
  return std::find(script.begin(), script.end(), line) != script.end();
}

// Builds the input that every test shares. The expected Version and CreationDate lines are written
// against these fixed values, and Created is shown as day.month.year hour:minute. Models stays
// null unless a test passes a list; the first test, which passes none, expects no ModelList lines.
TPassportScriptInput input(const TLIRModelList* models = nullptr) {
  TPassportScriptInput in;
  in.Models = models;
  in.Version = "3.5.1 Beta";
  in.Created = {2026, 3, 5, 9, 7};
  return in;
}

// A new project: no controller, one work phase, the first day, week and
// year plan, the adaptive control as it starts.
TEST(PassportScript, ProjectWithoutControllerIsToldInFull) {
  // A default project, compared against the complete script line for line, so any added, dropped
  // or reordered line fails here.
  TProject project;
  // The work phase's with-block appears twice, as in the cycle test below, and both blocks stay
  // empty because no cycle exists. The day plan's one item starts at 00:00 with program -2, the ОС
  // program as named in the plans test. The week plan item and the year plan item both point at
  // index 0.
  const Lines expected = {
      "Description = \"Новый перекресток\";",
      "CreationDate = \"05.03.2026 09:07\";",
      "Version = \"3.5.1 Beta\";",
      "WorkPhaseList[0] = new Phase(1);",
      "with (WorkPhaseList[0]){",
      "}",
      "with (WorkPhaseList[0]){",
      "}",
      // Both call lists keep their entry and exit phases, copies of Ф1.
      "Call1PhaseList[0] = new Phase(1);",
      "Call1PhaseList[1] = new Phase(1);",
      "Call2PhaseList[0] = new Phase(1);",
      "Call2PhaseList[1] = new Phase(1);",
      "DayPlanList[0] = new DayPlan('Суточный план № 1');",
      "with (DayPlanList[0]){",
      "\tItems[0] = new DayPlanItem('00:00', -2, true);",
      "}",
      "WeekPlanList[0] = new WeekPlan('Недельный план № 1');",
      "with (WeekPlanList[0]){",
      "\tItems[0] = new WeekPlanItem(0, 0);",
      "}",
      "YearPlan[0] = new YearPlanItem('01 января', 0);",
      "Alg1param1 = new AlgParam('T<sub>экипажное</sub>','4 с');",
      "Algorithm_0 = new AdaptiveAlgorithm(0,'Поиск разрывов',[Alg1param1],[]);",
      "Alg2param1 = new AlgParam('T<sub>экипажное</sub>','4 с');",
      "Algorithm_1 = new AdaptiveAlgorithm(1,'Поиск разрывов с сохранением времени цикла',[Alg2param1],[]);",
      "Alg3param1 = new AlgParam('Задержка вызова','0 с');",
      "Algorithm_2 = new AdaptiveAlgorithm(2,'Вызов ТВП или фазы',[Alg3param1],[]);",
      "Alg4param1 = new AlgParam('T<sub>фазы</sub>','4 с');",
      "Algorithm_3 = new AdaptiveAlgorithm(3,'Пересчет времени фаз',[Alg4param1],[]);",
      "AdaptiveAlgs = new AdaptiveAlgorithms([Algorithm_0,Algorithm_1,Algorithm_2,Algorithm_3],false,false,true);",
  };
  // Whole vectors are compared, so both the count and the order of lines must match; the joined
  // script is printed on failure.
  const Lines script = passportScriptLines(project, input());
  EXPECT_EQ(script, expected) << joined(script);
}

// The header after Version, by what the first controller's model can do.
struct HeaderCase {
  // Describes the case only. Test names come from the index, since gtest names cannot hold the
  // spaces and Cyrillic letters in this text.
  const char* what;
  // Feature bits of the model passed to makeModel; they decide which header lines may appear at
  // all.
  std::uint32_t flags;
  // The model's family; family 9 adds a TimeZoneOffset line and takes its SeasonTime text from
  // summerTimeType.
  std::uint8_t family;
  // Project option bits set on the project after the controller is added.
  TProjectOptions options;
  int summerTimeType;  // family 9 only
  Lines expected;
};

// Value-parameterised fixture; each HeaderCase below runs the test once.
class PassportHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PassportHeader, FollowsTheModelsFeatures) {
  const HeaderCase& c = GetParam();
  // Three outputs of kind P; only the flags and the family differ between cases.
  auto model = makeModel({P, P, P}, "ЛИР-3.2Н", c.flags, c.family);
  TProject project;
  // The header follows the first controller's model, so exactly one controller is added.
  project.AddController(*model);
  project.Options = c.options;
  // Written as SystemID only when a management system is in use; the cases without one expect -1
  // instead of 2.
  project.SystemNumber = 2;
  // Gives "AllRedTime = 4;", the first header line in every case.
  project.SetAllRedTime(4);
  // The summer-time type lives on the output-block part, which exists only for family 9; for other
  // families the value is ignored.
  if (c.family == 9) project.Pra().SetSummerTimeType(static_cast<std::uint8_t>(c.summerTimeType));
  const Lines script = passportScriptLines(project, input());
  // Entries 0 to 2 are Description, CreationDate and Version, as in the first test, so the header
  // is the n entries from index 3.
  ASSERT_GE(script.size(), 3 + c.expected.size());
  // The cast gives the iterator offset a signed type.
  const Lines header(script.begin() + 3, script.begin() + 3 + static_cast<long>(c.expected.size()));
  EXPECT_EQ(header, c.expected) << joined(script);
  // Nothing of the header follows.
  EXPECT_EQ(script[3 + c.expected.size()].find(" = \""), std::string::npos) << joined(script);
}

// Traces: case 0 has no season feature, so no SeasonTime line, and poCalcTProm gives IsCalcTimes
// true. Case 1 has the feature and the option, so "Отключен", and poExpandYearPlan gives
// IsExtYearPlan true. Case 2 has the feature without the option, so "Включен"; the АСС-УД option
// adds the system name, SystemID 2, the filter "Отключен" and BittDU "Да". Case 3 has no options,
// so the filter reads "Включен" and BittDU "Нет". Cases 4 and 5 (family 9) show SeasonTime even
// without the feature: type 1 by its name, type 2 as "Тип 2".
INSTANTIATE_TEST_SUITE_P(
    Cases, PassportHeader,
    ::testing::Values(
        HeaderCase{"no management system: the header ends with SystemID -1", 0, 3, poCalcTProm, 0,
                   {"AllRedTime = 4;", "IsCalcTimes = true;", "IsExtYearPlan = false;", "SystemID = -1;"}},
        HeaderCase{"season time switch-off, option set", mfSeasonTimeSwitchOff, 3, poSeasonTimeOff | poExpandYearPlan, 0,
                   {"AllRedTime = 4;", "SeasonTime = \"Отключен\";", "IsCalcTimes = false;", "IsExtYearPlan = true;",
                    "SystemID = -1;"}},
        HeaderCase{"management system АСС-УД with its switches",
                   mfAssUdSystem | mfSeasonTimeSwitchOff, 3, poAssUdSystem | poOffFilterASUDD | poSaveBitDU, 0,
                   {"AllRedTime = 4;", "SeasonTime = \"Включен\";", "IsCalcTimes = false;", "IsExtYearPlan = false;",
                    "ASSUDSystem = \"АСС-УД (Омск)\";", "SystemID = 2;", "ASUDDFilter = \"Отключен\";",
                    "BittDU = \"Да\";"}},
        HeaderCase{"the further management system, plain options", mfFurtherManagementSystem, 3, 0, 0,
                   {"AllRedTime = 4;", "IsCalcTimes = false;", "IsExtYearPlan = false;",
                    "ASSUDSystem = \"Велмира АСУДД-ВМ\";", "SystemID = 2;", "ASUDDFilter = \"Включен\";",
                    "BittDU = \"Нет\";"}},
        HeaderCase{"output blocks: the summer-time type by name", mfSeasonTimeSwitchOff, 9, 0, 1,
                   {"AllRedTime = 4;", "SeasonTime = \"Переход по умолчанию\";", "TimeZoneOffset = 0;",
                    "IsCalcTimes = false;", "IsExtYearPlan = false;", "SystemID = -1;"}},
        HeaderCase{"output blocks: a type without a name", 0, 9, 0, 2,
                   {"AllRedTime = 4;", "SeasonTime = \"Тип 2\";", "TimeZoneOffset = 0;", "IsCalcTimes = false;",
                    "IsExtYearPlan = false;", "SystemID = -1;"}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return "Case" + std::to_string(info.index); });

// Models by their position in the loaded list (with gaps), each told by its
// own values; controllers and signal groups by the outputs they use.
TEST(PassportScript, ModelsControllersAndGroupsByPosition) {
  // Three models at positions 0, 1 and 2. Only positions 1 and 2 are used by controllers, and the
  // list keeps those positions, gaps included.
  TLIRModelList models;
  models.Add(makeModel({P}, "ЛИР-3.1"));
  // The padded description is trimmed and gets its output count, "(4 вых.)". Its outputs RG, R, G
  // and P are written as ModelOutput 3, 0, 2 and 1.
  models.Add(makeModel({RG, R, G, P}, "  ЛИР-3.2Н "));
  // This model keeps its description as given, and each of its eight P outputs is written as
  // ModelOutput(1).
  models.Add(makeModel({P, P, P, P, P, P, P, P}, "ЛИР-3.2Н 8 вых"));
  TProject project;
  // The controllers refer to models by list position, which gives Controller(1,0) and
  // Controller(2,0).
  TController& first = project.AddController(models.Items(1));
  project.AddController(models.Items(2));
  TTrendGroup& group = *project.AddGroupOfClass(TGroupClass::Transport, false);
  TTrend& trend = *group.Trends().First();
  // Red goes to output 0 and green to output 2 of the first controller. Only these two used
  // outputs appear under ControllerList[0] and under the trend, each as controller index 0 and
  // output index; the second controller, with no used output, gets an empty block.
  trend.AssignOutput(osRed, first.Outputs().Items(0));
  trend.AssignOutput(osGreen, first.Outputs().Items(2));
  trend.SetRedControl(true);
  trend.SetGreenControl(false);
  project.SetOption(poLampsHeating, true);

  const Lines script = passportScriptLines(project, input(&models));
  // The model list follows right after the header's last line, SystemID.
  EXPECT_TRUE(holdsRun(script, {
                                   "SystemID = -1;",
                                   "ModelList[1] = new Model('ЛИР-3.2Н (4 вых.)', '0', '2', '1', '1');",
                                   "with (ModelList[1]) {",
                                   "\tOutputs[0] = new ModelOutput(3);",
                                   "\tOutputs[1] = new ModelOutput(0);",
                                   "\tOutputs[2] = new ModelOutput(2);",
                                   "\tOutputs[3] = new ModelOutput(1);",
                                   "}",
                                   "ModelList[2] = new Model('ЛИР-3.2Н 8 вых', '0', '2', '2', '2');",
                                   "with (ModelList[2]) {",
                               }));
  // The second model's block ends at Outputs[7], and then the controllers and the signal groups
  // follow directly.
  EXPECT_TRUE(holdsRun(script, {
                                   "\tOutputs[7] = new ModelOutput(1);",
                                   "}",
                                   "ControllerList[0] = new Controller(1,0);",
                                   "with (ControllerList[0]){",
                                   "\tOutputs[0] = new ControllerOutput(0, 0);",
                                   "\tOutputs[2] = new ControllerOutput(0, 2);",
                                   "}",
                                   "ControllerList[1] = new Controller(2,0);",
                                   "with (ControllerList[1]){",
                                   "}",
                                   "TrendGroupList[0] = new TrendGroup(0);",
                                   "with (TrendGroupList[0]){",
                                   "\tTrends[0] = new Trend(0, 1, 0);",
                                   "\twith (Trends[0]){",
                                   "\t\tOutputs[0] = new TrendOutput(0, 0);",
                                   "\t\tOutputs[2] = new TrendOutput(0, 2);",
                                   "\t}",
                                   "}",
                               }));
  // No controller uses the model at position 0, so it gets no ModelList line.
  EXPECT_FALSE(holdsLine(script, "ModelList[0] = new Model('ЛИР-3.1 (1 вых.)', '0', '2', '0', '1');"));
}

// The output blocks of a family-9 controller, channel by channel; an empty
// channel names no controller and no output.
TEST(PassportScript, OutputBlocksOfFamilyNine) {
  // Family 9 with four outputs, each with a different single-bit mask: 1, 2, 4 and 8.
  TLIRModelData data;
  data.Description = "ЛИР-ПРА";
  data.Family = 9;
  data.InternalID = 10;
  for (int i = 0; i < 4; ++i) data.Outputs.push_back({"Выход", 1u << i, 0});
  TLIRModel model(data);
  TProject project;
  // Adding this controller creates one output block with nine channels, as asserted below.
  TController& controller = project.AddController(model);
  ASSERT_EQ(project.Pra().BlockCount(), 1);
  ASSERT_EQ(project.Pra().Block(0).ChannelCount(), 9);
  // Binds channel 1 of block 0 to the controller's output 2, which is written as PRAOutput(0, 2);
  // every unbound channel stays (-1, -1).
  project.Pra().SetChannel(0, 1, controller.Outputs().Items(2));

  const Lines script = passportScriptLines(project, input());
  EXPECT_TRUE(holdsRun(script, {"PRAList[0] = new PRA();", "with (PRAList[0]) {",
                                "\tOutputs[0] = new PRAOutput(-1, -1);", "\tOutputs[1] = new PRAOutput(0, 2);",
                                "\tOutputs[2] = new PRAOutput(-1, -1);"}))
      << joined(script);
  // Channel 8 is the last one. The block closes, and the adaptive section begins straight after
  // it.
  EXPECT_TRUE(holdsRun(script, {"\tOutputs[8] = new PRAOutput(-1, -1);", "}", "Alg1param1 = new AlgParam('T<sub>экипажное</sub>','4 с');"}));
}

// Uses the shared two-phase crossing as set up by TwoPhaseCrossing, unchanged.
struct PassportProgramTest : test::TwoPhaseCrossing {};

// A time is listed where it differs from the next state's; a pedestrian
// signal has no yellow and no red with yellow, which borrow from the states
// after them.
TEST_F(PassportProgramTest, TrendTimesOnlyWhereTheSignalChanges) {
  // Only the changed times are written. The vehicle trend has indices 2, 3 and 7, and the
  // pedestrian trend has 2 and 8.
  const Lines script = passportScriptLines(project, input());
  EXPECT_TRUE(holdsRun(script, {
                                   "TrendGroupList[0] = new TrendGroup(0);",
                                   "with (TrendGroupList[0]){",
                                   "\tTrends[0] = new Trend(0, 1, 1);",
                                   "\twith (Trends[0]){",
                                   "\t\tTimes[2] = 6;",
                                   "\t\tTimes[3] = 3;",
                                   "\t\tTimes[7] = 2;",
                                   "\t}",
                                   "}",
                                   "TrendGroupList[1] = new TrendGroup(1);",
                                   "with (TrendGroupList[1]){",
                                   "\tTrends[0] = new Trend(1, 0, 1);",
                                   "\twith (Trends[0]){",
                                   "\t\tTimes[2] = 4;",
                                   "\t\tTimes[8] = 1;",
                                   "\t}",
                                   "}",
                               }));
  // Without poCalcTProm, no CalcTimes lines are written.
  EXPECT_FALSE(holdsLine(script, "\t\tCalcTimes[2] = 6;"));
  // With the option set, the green-blinking time is changed to 5. CalcTimes[2] = 5 then follows
  // Times[2] = 6, so index 2 is green blinking, and the two values are written separately.
  project.SetOption(poCalcTProm, true);
  project.Groups().Items(0)->Trends().First()->SetUnivTime(ssGreenBlinking, 5);
  EXPECT_TRUE(holdsRun(passportScriptLines(project, input()), {"\t\tTimes[2] = 6;", "\t\tCalcTimes[2] = 5;"}));
}

// The cycle as steps: Ф1 10 | V blinks 3 | V yellow 2 | V yellow, P advance
// green 1 | Ф2 20 | ...; a transition step is number -1 and belongs to the
// position it leaves.
TEST_F(PassportProgramTest, CyclesAreWrittenStepByStep) {
  // Each phase gets a with-block holding its duration in cycle 0, 10 and 20, and the block for
  // phase 0 is written again after the phase list.
  const Lines script = passportScriptLines(project, input());
  EXPECT_TRUE(holdsRun(script, {
                                   "WorkPhaseList[0] = new Phase(1);",
                                   "with (WorkPhaseList[0]){",
                                   "\tCycles[0] = 10;",
                                   "}",
                                   "WorkPhaseList[1] = new Phase(2);",
                                   "with (WorkPhaseList[1]){",
                                   "\tCycles[0] = 20;",
                                   "}",
                                   "with (WorkPhaseList[0]){",
                                   "\tCycles[0] = 10;",
                                   "}",
                               }));
  // Transition steps are numbered -1, are named '>>' and carry the index of the phase they leave.
  // TrendStates holds one state per group, vehicle first.
  EXPECT_TRUE(holdsRun(script, {
                                   "step0_0 = new Step(1,0,10,5,'Ф1');",
                                   "step0_0.TrendStates = [0,5];",
                                   "step0_1 = new Step(-1,0,3,3,'>>');",
                                   "step0_1.TrendStates = [2,5];",
                                   "step0_2 = new Step(-1,0,2,2,'>>');",
                                   "step0_2.TrendStates = [3,5];",
                                   "step0_3 = new Step(-1,0,1,1,'>>');",
                                   "step0_3.TrendStates = [3,8];",
                                   "step0_4 = new Step(2,1,20,7,'Ф2');",
                                   "step0_4.TrendStates = [5,0];",
                               }));
  // The program line is found by prefix, because its position depends on how many phase and step
  // lines come before it.
  const auto program = std::find_if(script.begin(), script.end(),
                                    [](const std::string& l) { return l.starts_with("WorkProgs[0] = "); });
  ASSERT_NE(program, script.end()) << joined(script);
  // The 22 here equals the reserve cycle's 22 in the next test, where every phase runs for its
  // minimum.
  EXPECT_EQ(*program, "WorkProgs[0] = new Program(40,22,'Новый цикл № 1',0);");
  ASSERT_NE(program + 1, script.end());
  // Only the prefix is checked, because the list goes on with the steps back to Ф1.
  EXPECT_TRUE(program[1].starts_with("WorkProgs[0].Steps = [step0_0,step0_1,step0_2,step0_3,step0_4,")) << program[1];
}

// "Цикл" at position 0 is numbered from 1 in the ordinary mode and from 0
// under the extended year plan, where position 0 is the reserve cycle.
TEST_F(PassportProgramTest, CycleNumbersFollowThePlanningMode) {
  // The padded name is trimmed. The bare word "Цикл" is then given a number, here 1, in the
  // ordinary mode.
  project.Cycles().Cycle(0)->SetName(" Цикл ");
  EXPECT_TRUE(holdsLine(passportScriptLines(project, input()), "WorkProgs[0] = new Program(40,22,'Цикл № 1',0);"));

  // The switch must succeed before the option is set. Afterwards position 0 holds the reserve
  // cycle, and the old cycle moves to position 1.
  ASSERT_TRUE(project.Cycles().SwitchExpandYearPlan(true));
  project.SetOption(poExpandYearPlan, true);
  // This renames the reserve cycle now at position 0, so it is numbered 0.
  project.Cycles().Cycle(0)->SetName("Цикл");
  const Lines script = passportScriptLines(project, input());
  // The reserve cycle runs every phase for its minimum.
  EXPECT_TRUE(holdsLine(script, "WorkProgs[0] = new Program(22,22,'Цикл № 0',0);")) << joined(script);
  // The moved cycle keeps its 40 and is now WorkProgs[1].
  EXPECT_TRUE(holdsLine(script, "WorkProgs[1] = new Program(40,22,'Цикл № 1',0);")) << joined(script);
}

// A call program leaves out its last step, the work phase it returns to.
TEST_F(PassportProgramTest, CallProgramsOnlyForCallListsInUse) {
  // While the call list is inactive, no Call1Prog steps line is written.
  EXPECT_FALSE(holdsLine(passportScriptLines(project, input()), "Call1Prog.Steps = [];"));
  TPhaseList& call1 = project.Phases().Call1Phases();
  // Activating call list 1 brings its program and its step lines into the script.
  ASSERT_TRUE(call1.SetCallActive(true));
  const Lines script = passportScriptLines(project, input());
  EXPECT_TRUE(std::any_of(script.begin(), script.end(),
                          [](const std::string& l) { return l.starts_with("Call1Prog = new Program("); }))
      << joined(script);
  // Call-program steps use the prefix step254_, so their names cannot clash with those of the work
  // programs.
  EXPECT_TRUE(std::any_of(script.begin(), script.end(),
                          [](const std::string& l) { return l.starts_with("step254_0 = new Step(2,0,"); }))
      << joined(script);
  // Call list 2 stays inactive, so nothing starting with Call2Prog appears.
  EXPECT_FALSE(std::any_of(script.begin(), script.end(),
                           [](const std::string& l) { return l.starts_with("Call2Prog"); }));
}

// Plans by their own names, or numbered when they kept the name of a new
// plan; year-plan dates in the genitive; the ЖМ and ОС programs as -1 and -2.
TEST(PassportScript, PlansWithNamesNumbersAndDates) {
  TProject project;
  // A cycle must exist so that a day-plan item can point to program 0.
  project.Cycles().AddCycle();
  TDayPlans& days = project.DayPlans();
  // The padded name is trimmed to "Будни".
  days.Plan(0)->SetName("  Будни ");
  // An empty name is numbered by position: plan 1 becomes "№ 2".
  days.NewDayPlan()->SetName("");
  // A plan that keeps the new-plan name is also numbered: plan 2 becomes "№ 3".
  TDayPlan& third = *days.NewDayPlan();
  third.InsertItemAfter(0);
  // 7 * 60 + 5 = 425 minutes gives '07:05'; AbsoluteTime false is written as the last argument.
  third.SetItemTime(1, 7 * 60 + 5);
  third.SetItemCycle(1, project.Cycles().Cycle(0));
  third.DayItem(1)->AbsoluteTime = false;
  third.InsertItemAfter(1);
  // The ЖМ program, yellow flashing, is written as -1. The item's time is not checked, only its
  // program and flag.
  third.SetItemCycle(2, &project.Cycles().YellowFlashing());
  TYearPlan& year = project.YearPlan();
  year.InsertItemAfter(0);
  // Days count from 0 in a leap year, so 60 gives '01 марта' and 121 gives '01 мая'; added items
  // keep program 0.
  ASSERT_TRUE(year.SetItemDay(1, 60));  // 1 March
  year.InsertItemAfter(1);
  ASSERT_TRUE(year.SetItemDay(2, 121));  // 1 May

  const Lines script = passportScriptLines(project, input());
  EXPECT_TRUE(holdsLine(script, "DayPlanList[0] = new DayPlan('Будни');"));
  EXPECT_TRUE(holdsLine(script, "DayPlanList[1] = new DayPlan('Суточный план № 2');"));
  EXPECT_TRUE(holdsRun(script, {
                                   "DayPlanList[2] = new DayPlan('Суточный план № 3');",
                                   "with (DayPlanList[2]){",
                                   "\tItems[0] = new DayPlanItem('00:00', -2, true);",
                                   "\tItems[1] = new DayPlanItem('07:05', 0, false);",
                               }))
      << joined(script);
  EXPECT_TRUE(std::any_of(script.begin(), script.end(), [](const std::string& l) {
    return l.starts_with("\tItems[2] = new DayPlanItem('") && l.ends_with("', -1, true);");
  })) << joined(script);
  EXPECT_TRUE(holdsRun(script, {"YearPlan[0] = new YearPlanItem('01 января', 0);",
                                "YearPlan[1] = new YearPlanItem('01 марта', 0);",
                                "YearPlan[2] = new YearPlanItem('01 мая', 0);"}))
      << joined(script);
}

// Every quoted text of the project is escaped, so a name with a quote or a
// line break cannot end its literal or break its line.
TEST(PassportScript, TextsAreEscaped) {
  TProject project;
  // The name holds a double quote, a backslash, an apostrophe and CR LF. Each is escaped, as the
  // first line's expected text shows.
  project.Name = "Ул. \"Мира\" \\ д'Артаньяна\r\nугол";
  project.DayPlans().Plan(0)->SetName("Д'ночь\n2");
  // The detector is attached to the gap-search algorithm, so Algorithm_0 lists detector_0, and its
  // comment is escaped like the other texts.
  TDetector* detector = project.Adaptive().AddDetector(aaGapSearch, -1);
  ASSERT_NE(detector, nullptr);
  project.Adaptive().SetComment(*detector, "у 'школы'");

  const Lines script = passportScriptLines(project, input());
  EXPECT_EQ(script[0], "Description = \"Ул. \\\"Мира\\\" \\\\ д\\'Артаньяна\\r\\nугол\";");
  EXPECT_TRUE(holdsLine(script, "DayPlanList[0] = new DayPlan('Д\\'ночь\\n2');")) << joined(script);
  EXPECT_TRUE(holdsRun(script, {"detector_0 = new Detector(1,-1,100,'у \\'школы\\'');",
                                "Algorithm_0 = new AdaptiveAlgorithm(0,'Поиск разрывов',[Alg1param1],[detector_0]);"}))
      << joined(script);
  // No script line may hold a raw CR or LF.
  for (const std::string& line : script) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
}

// The file: Windows-1251, every line ended by CR LF.
TEST(PassportScript, FileIsWindows1251WithCrLf) {
  // The Cyrillic letter becomes the single byte shown, and every line, the last one included, ends
  // in CR LF.
  EXPECT_EQ(passportScriptFile({"a = 'Ф';", "}"}), std::string("a = '\xD4';\r\n}\r\n"));
}

}  // namespace
}  // namespace lir
