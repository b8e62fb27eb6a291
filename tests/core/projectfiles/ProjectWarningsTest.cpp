// The project warnings: small projects built through the model's own
// operations, each with the warnings it must give (texts, pages and rows), and
// the ones it must not: trams and pedestrians have no yellow, arrows want no
// red output, call groups and street lights are no phase rows, and green in a
// pedestrian-call phase counts.
#include "core/projectfiles/ProjectWarnings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeModel.h"

namespace lir {
namespace {

// Kind, page, row and detail before the text, so a failing row shows all.
std::string describe(const TProjectWarning& w) {
  // Enum values print as plain numbers, so the kind and page show up as integers in a failure.
  return std::to_string(int(w.Kind)) + " page " + std::to_string(int(w.Place.Page)) + " row " +
         std::to_string(w.Place.Row) + " detail " + std::to_string(w.Place.Detail) + ": " + w.Text;
}

// Builds the expected line through the same describe as the actual warnings, so the two vectors
// differ only where a field differs.
std::string warning(TWarningKind kind, TNavigationPage page, int row, int detail, const std::string& text) {
  return describe({kind, text, {page, row, detail}});
}

// Keeps the warnings' order, which the tests compare as well.
std::vector<std::string> described(const std::vector<TProjectWarning>& warnings) {
  std::vector<std::string> lines;
  for (const TProjectWarning& w : warnings) lines.push_back(describe(w));
  return lines;
}

// Outputs that can watch both lamps (GetOutputCtlOptions 3), and room for
// work cycles and day-plan items.
std::unique_ptr<TLIRModel> modelWithOutputs(int outputs) {
  TLIRModelData data;
  data.Description = "ЛИР-3.2Н";
  data.Family = 3;
  data.MaxWorkCycles = 16;
  data.MaxDayplanItems = 84;
  for (int i = 0; i < outputs; ++i) {
    // The mask bit wraps every 32 outputs: with 40 outputs, output 33 (i 32) gets bit 0 again,
    // like output 1.
    data.Outputs.push_back({sformat("Выход %d", i + 1), 1u << (i % 32), 3u});
  }
  return std::make_unique<TLIRModel>(data);
}

// Throws instead of returning null, so a change lambda that asks for a row that doesn't exist
// fails loudly.
TTrend& row(TProject& project, int gridRow) {
  TTrend* trend = project.GridTrend(gridRow);
  if (trend == nullptr) throw std::out_of_range("no grid row " + std::to_string(gridRow));
  return *trend;
}

// phase is the index in the work list, and gridRow counts directions across all groups in the
// order they were added.
void green(TProject& project, int phase, int gridRow, TPhaseState state = psGreen) {
  project.Phases().WorkPhases().Item(phase)->SetState(row(project, gridRow), state);
}

// 1Т (3 s of yellow) and 3С green in Ф1, 2П green in Ф2, every lamp with an
// output but the arrow's red, which nobody assigns; the day plan runs a cycle.
void cleanProject(TProject& project, TLIRModel& model) {
  project.AddController(model);
  // These three groups give rows 0, 1 and 2, so any group a row of the table adds starts at row 3.
  ASSERT_NE(project.AddGroupOfClass(TGroupClass::Transport), nullptr);
  ASSERT_NE(project.AddGroupOfClass(TGroupClass::Walkman), nullptr);
  ASSERT_NE(project.AddGroupOfClass(TGroupClass::Arrow), nullptr);
  // Without these 3 s of yellow, the clean project would already give a NoYellow warning for row
  // 0.
  row(project, 0).SetTime(ssYellow, 3);
  // Adds the second work phase; the list holds one already, so this one is Ф2.
  ASSERT_NE(project.Phases().WorkPhases().AddPhase(), nullptr);
  green(project, 0, 0);
  green(project, 0, 2);
  green(project, 1, 1);
  TProgram* cycle = project.Cycles().AddCycle();
  ASSERT_NE(cycle, nullptr);
  // With a work cycle in its only item, the day plan gives no PlanWithoutWorkCycle warning.
  project.DayPlans().Plan(0)->SetItemCycle(0, cycle);
}

// Throws rather than using ASSERT, because ASSERT can't return a value from a function that
// returns a reference.
TTrendGroup& addGroup(TProject& project, TGroupClass cls) {
  TTrendGroup* group = project.AddGroupOfClass(cls);
  if (group == nullptr) throw std::runtime_error("no room for a group");
  return *group;
}

// A trajectory for each of two directions, crossing in the middle.
void drawCrossing(TProject& project, int rowA, int rowB) {
  // The two segments are x = 100 from top to bottom and y = 100 from left to right, so they meet
  // at (100, 100).
  auto down = std::make_unique<TvxArrow>();
  down->Points().Add(100, 10, 0);
  down->Points().Add(100, 190, 0);
  project.Scheme().Add(std::move(down), rowA);
  auto across = std::make_unique<TvxArrow>();
  across->Points().Add(10, 100, 0);
  across->Points().Add(190, 100, 0);
  project.Scheme().Add(std::move(across), rowB);
}

using S = std::vector<std::string>;
using K = TWarningKind;
using P = TNavigationPage;

// Shared tail of the NoYellow text; a row prefixes it with the direction's name.
constexpr const char* kNoYellow = ": жёлтый 0 с — переход от зелёного к красному без жёлтого.";

// what names the row when gtest prints it, change is applied to a fresh clean project, and
// expected holds the described warnings in the order they must come.
struct TWarningRow {
  const char* what;
  std::function<void(TProject&)> change;
  S expected;
};

const TWarningRow kRows[] = {
    {"a clean project", [](TProject&) {}, {}},
    {"a vehicle signal with 0 s of yellow",
     [](TProject& p) { row(p, 0).SetTime(ssYellow, 0); },
     {warning(K::NoYellow, P::SignalGroups, 0, -1, std::string("Направление 1Т") + kNoYellow)}},
    {"yellow starting together with advance red",
     [](TProject& p) { row(p, 0).SetTime(ssAdvanceRed, 3); },
     {warning(K::NoYellow, P::SignalGroups, 0, -1,
              "Направление 1Т: жёлтый (3 с) начинается вместе с опережающим красным — переход от зелёного к "
              "красному без жёлтого.")}},
    {"a second of yellow before advance red", [](TProject& p) { row(p, 0).SetTime(ssAdvanceRed, 2); }, {}},
    {"a reversible signal with yellow, at 0 s",
     [](TProject& p) {
       // A Reverse3 group on row 3, green in Ф1 with its yellow left at 0 s, is warned just like a
       // vehicle signal.
       addGroup(p, TGroupClass::Reverse3);
       green(p, 0, 3);
     },
     {warning(K::NoYellow, P::SignalGroups, 3, -1, std::string("Направление 4Рж") + kNoYellow)}},
    {"trams, reversible and blinking pedestrian signals have no yellow to miss",
     [](TProject& p) {
       addGroup(p, TGroupClass::Tram);  // rows 3..5
       addGroup(p, TGroupClass::Reverse2);
       addGroup(p, TGroupClass::WalkmanGB);
       // Only the middle tram direction, row 4, gets green; that is enough to keep the tram group
       // out of the NeverGreen warnings.
       green(p, 1, 4);
       green(p, 1, 6);
       // Blinking green is the only green a ЗМ group shows.
       green(p, 1, 7, psGreenBlinking);
     },
     {}},
    {"a group green in no work phase",
     [](TProject& p) { addGroup(p, TGroupClass::ArrowGB); },
     {warning(K::NeverGreen, P::WorkPhases, 3, -1, "Направление 4См: ни в одной рабочей фазе нет зелёного.")}},
    {"a tram group none of whose directions is ever green",
     [](TProject& p) { addGroup(p, TGroupClass::Tram); },
     {warning(K::NeverGreen, P::WorkPhases, 3, -1,
              "Направления 4Тл, 4Тв, 4Тп: ни в одной рабочей фазе нет зелёного.")}},
    {"green in a special phase only",
     [](TProject& p) {
       // The new group gets 3 s of yellow so that the only warning left is the one about green.
       addGroup(p, TGroupClass::Transport).Trends().Items(0)->SetTime(ssYellow, 3);
       TPhase* special = p.Phases().SpecialPhases().AddPhase();
       if (special == nullptr) throw std::runtime_error("no special phase");
       // Green in a special phase does not count as green in a work phase.
       special->SetState(row(p, 3), psGreen);
     },
     {warning(K::NeverGreen, P::WorkPhases, 3, -1, "Направление 4Т: ни в одной рабочей фазе нет зелёного.")}},
    {"pedestrians green only in the call phase",
     [](TProject& p) {
       addGroup(p, TGroupClass::Walkman);
       // The call list must be active before the phase is added; green in the call phase is enough
       // for the pedestrian group.
       ASSERT_TRUE(p.Phases().Call1Phases().SetCallActive(true));
       TPhase* call = p.Phases().Call1Phases().AddPhase();
       ASSERT_NE(call, nullptr);
       call->SetState(row(p, 3), psGreen);
     },
     {}},
    {"a group green nowhere while a call list is in use",
     [](TProject& p) {
       addGroup(p, TGroupClass::Walkman);
       // An active call list with no green in it changes the text of the warning, which now names
       // the call phases too.
       ASSERT_TRUE(p.Phases().Call1Phases().SetCallActive(true));
     },
     {warning(K::NeverGreen, P::WorkPhases, 3, -1,
              "Направление 4П: нет зелёного ни в рабочих фазах, ни в фазах ТВП.")}},
    {"street lights and call groups are no phase rows",
     [](TProject& p) {
       addGroup(p, TGroupClass::LedLight);
       // Neither the LedLight group nor the active call list yields a NeverGreen warning, although
       // neither is ever green.
       ASSERT_TRUE(p.Phases().Call1Phases().SetCallActive(true));
     },
     {}},
    {"a vehicle signal's green lamp without output",
     [](TProject& p) { p.SetTrendOutput(0, osGreen, nullptr); },
     {warning(K::MissingOutput, P::SignalGroups, 0, osGreen, "Направление 1Т: выход «з» (зелёный) не назначен.")}},
    {"tram lamps without outputs, each at the direction that shows it",
     [](TProject& p) {
       addGroup(p, TGroupClass::Tram);
       // The tram group is given green on row 4 so that only the two missing outputs are warned;
       // the expected order puts row 4's lamp before row 3's.
       green(p, 1, 4);
       p.SetTrendOutput(3, osTramLower, nullptr);
       p.SetTrendOutput(4, osTramStraight, nullptr);
     },
     {warning(K::MissingOutput, P::SignalGroups, 4, osTramStraight, "Направление 4Тв: выход «в» (прямой) не назначен."),
      warning(K::MissingOutput, P::SignalGroups, 3, osTramLower, "Направление 4Тл: выход «н» (нижний) не назначен.")}},
    {"no controller, so no output to miss",
     [](TProject& p) { ASSERT_TRUE(p.DeleteController(0)); },
     {}},
    {"a program step shorter than the Tmin raised after it",
     [](TProject& p) {
       ASSERT_TRUE(p.Cycles().SwitchExpandYearPlan(true));
       p.SetOption(poExpandYearPlan, true);
       // The reserve cycle follows the phases by itself and is not warned.
       p.Phases().WorkPhases().Item(1)->SetMinDuration(9);
     },
     {warning(K::CycleBelowMinDuration, P::Programs, 1, 1, "Цикл «Новый цикл»: короче Tmin — Ф2 (1 с при Tmin 9 с).")}},
    {"a day plan of ЖМ and ОС only",
     [](TProject& p) {
       TDayPlan* plan = p.DayPlans().NewDayPlan();
       ASSERT_NE(plan, nullptr);
       ASSERT_NE(plan->InsertItemAfter(0), nullptr);
       // The new plan's first item runs no work cycle, as the new-project test shows, and the
       // inserted item runs yellow flashing.
       plan->SetItemCycle(1, &p.Cycles().YellowFlashing());
     },
     {warning(K::PlanWithoutWorkCycle, P::DayPlans, 1, -1,
              "Суточный план «Новый суточный план»: только ЖМ и ОС — ни один рабочий цикл не включается.")}},
    {"two directions green together whose trajectories cross",
     [](TProject& p) { drawCrossing(p, 0, 2); },
     {warning(K::SchemeConflict, P::WorkPhases, 0, 0,
              "Фаза Ф1: направления 1Т и 3С получают зелёный вместе, а их траектории на схеме пересекаются.")}},
    {"crossing directions green in different phases",
     [](TProject& p) { drawCrossing(p, 0, 1); },
     {}},
    {"a crossing marked allowed on the scheme",
     [](TProject& p) {
       drawCrossing(p, 2, 0);
       // The crossing is drawn for rows 2 and 0 and allowed as 0 and 2, and no warning is
       // expected.
       p.Scheme().SetAllowed(0, 2, true);
     },
     {}},
    {"the page order: groups, phases, cycles, plans",
     [](TProject& p) {
       // The changes are made in reverse page order, and the warnings still come out grouped by
       // page, from signal groups to day plans.
       p.DayPlans().Plan(0)->SetItemCycle(0, &p.Cycles().Off());
       addGroup(p, TGroupClass::Transport);
     },
     {warning(K::NoYellow, P::SignalGroups, 3, -1, std::string("Направление 4Т") + kNoYellow),
      warning(K::NeverGreen, P::WorkPhases, 3, -1, "Направление 4Т: ни в одной рабочей фазе нет зелёного."),
      warning(K::PlanWithoutWorkCycle, P::DayPlans, 0, -1,
              "Суточный план «Новый суточный план»: только ЖМ и ОС — ни один рабочий цикл не включается.")}},
};

// Lets gtest print a row by its what text when a parameterised test fails.
void PrintTo(const TWarningRow& row, std::ostream* out) { *out << row.what; }

class ProjectWarningsTest : public ::testing::TestWithParam<TWarningRow> {};

TEST_P(ProjectWarningsTest, FindsWhatTheProjectHolds) {
  // The model is declared before the project, so it is destroyed after it.
  const auto model = modelWithOutputs(40);
  TProject project;
  ASSERT_NO_FATAL_FAILURE(cleanProject(project, *model));
  ASSERT_NO_FATAL_FAILURE(GetParam().change(project));
  EXPECT_EQ(described(FindProjectWarnings(project)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProjectWarningsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TWarningRow>& info) {
                           // Test names are Row plus the index into kRows.
                           return "Row" + std::to_string(info.index);
                         });

// With nothing but a controller, the only warning is about the day plan the project starts with.
TEST(ProjectWarnings, ANewProjectWarnsOnlyThatItsDayPlanRunsNoCycle) {
  const auto model = modelWithOutputs(8);
  TProject project;
  project.AddController(*model);
  EXPECT_EQ(described(FindProjectWarnings(project)),
            S{warning(K::PlanWithoutWorkCycle, P::DayPlans, 0, -1,
                      "Суточный план «Новый суточный план»: только ЖМ и ОС — ни один рабочий цикл не "
                      "включается.")});
}

TEST(ProjectWarnings, ACallPhaseOpeningCrossingDirectionsIsWarnedOnItsPage) {
  const auto model = modelWithOutputs(40);
  TProject project;
  ASSERT_NO_FATAL_FAILURE(cleanProject(project, *model));
  // Rows 0 and 1 are green in different work phases in the clean project, so only the call phase
  // opening both together is warned.
  drawCrossing(project, 0, 1);
  ASSERT_TRUE(project.Phases().Call1Phases().SetCallActive(true));
  TPhase* call = project.Phases().Call1Phases().AddPhase();
  ASSERT_NE(call, nullptr);
  call->SetState(row(project, 0), psGreen);
  call->SetState(row(project, 1), psGreen);
  // The warning's detail is the phase's index within the call list, and its page is Call1, not the
  // work phases.
  const int index = project.Phases().Call1Phases().IndexOf(call);
  EXPECT_EQ(described(FindProjectWarnings(project)),
            S{warning(K::SchemeConflict, P::Call1, 0, index,
                      "Фаза " + call->Caption() +
                          ": направления 1Т и 2П получают зелёный вместе, а их траектории на схеме пересекаются.")});
}

}  // namespace
}  // namespace lir
