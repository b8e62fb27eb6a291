#include "tests/examples/ExampleProjects.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/model/Project.h"
#include "core/model/ProjectOptionContent.h"
#include "core/model/ProjectOptionRules.h"
#include "core/model/adaptive/AdaptiveAlgorithms.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "core/model/adaptive/Detector.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/cycles/CycleList.h"
#include "core/model/groups/SignalStates.h"
#include "core/model/groups/StreetLights.h"
#include "core/model/groups/Trend.h"
#include "core/model/groups/TrendGroup.h"
#include "core/model/groups/TrendKinds.h"
#include "core/model/outputblocks/PraCities.h"
#include "core/model/outputblocks/PraSettings.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseStorage.h"
#include "core/model/plans/DayPlans.h"
#include "core/model/plans/PlanLists.h"
#include "core/model/plans/WeekPlans.h"
#include "core/model/plans/YearPlans.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "core/shell/DeviceKinds.h"
#include "core/sounddevices/CheeperDefaults.h"
#include "core/sounddevices/CheeperDevice.h"

namespace lir::examples {

namespace {

// The sample models the examples are made for, by InternalID.
constexpr int kLir31M = 12;   // ЛИР-3.1М: 12 outputs, one call input
constexpr int kLir33N = 14;   // ЛИР-3.3Н: 24 outputs, two call inputs
constexpr int kLir38S = 19;   // ЛИР-3.8С: 32 outputs, special phases, its own window
constexpr int kLov2 = 16;     // ЛОВ-2: 32 channels, ЛОВ output blocks with brightness control
constexpr int kLir33A = 22;   // ЛИР-3.3А: adaptive, extended year plan

// The entries of the menu that adds a signal group.
constexpr int kVehicle = 0;
constexpr int kPedestrian = 10;
constexpr int kTram = 40;
constexpr int kStreetLight = 70;

void require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("example project: " + what);
}

template <class T>
T& required(T* object, const std::string& what) {
  require(object != nullptr, what);
  return *object;
}

constexpr int at(int hours, int minutes) { return hours * 60 + minutes; }

// Days of the year 2000 that plans count in, 0 for 1 January.
int dayOfYear(int day, int month) {
  constexpr std::array<int, 12> kMonthDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int days = day - 1;
  for (int m = 1; m < month; ++m) days += kMonthDays[static_cast<std::size_t>(m - 1)];
  return days;
}

// What choosing a model from the models menu does to a new project, with the
// intersection's name typed in on the controllers page afterwards.
TLIRModel& startProject(TProject& project, const TLIRModelList& models, int internalId, const std::string& name) {
  require(project.ControllerCount() == 0 && project.GroupCount() == 0, "the project is not new");
  TLIRModel& model = required(models.FindModelByInternalID(internalId),
                              "no model plug-in with InternalID " + std::to_string(internalId));
  require(project.CanAddController(model), "the model is refused");
  project.AddController(model, TModelOrigin::Menu);
  project.Options = optionsFittedToModel(project.Options, &model, false);
  project.Name = name;
  return model;
}

// A tick in an option box of the controllers page, handled as the window of
// the model's device kind handles it. The box must be enabled, the click
// must ask nothing (a new option never does) and the option must take.
void tickOption(TProject& project, TProjectOption option) {
  const TLIRModel& model = required(project.FirstModel(), "an option before the controller");
  require(optionBoxEnabling(project.Options, &model).Enabled(option), "the option box is disabled");
  const TSpecialPhasesRule rule = deviceKindInfo(deviceKindForModel(model.InternalID())).specialPhases;
  TProjectOptionContent content(project);
  project.Options = applyOptionClick(project.Options, option, true, rule, content, [](const std::string& question) {
    throw std::runtime_error("example project: unexpected question \"" + question + "\"");
    return false;
  });
  require(project.HasOption(option), "the option was refused");
}

// An entry of the signal-group page's add menu; the group gets free outputs.
TTrendGroup& addGroup(TProject& project, int menuTag) {
  require(project.CanAddGroup(), "no free output for another signal group");
  require(project.AddGroup(menuTag) >= 0, "the signal group was refused");
  return *project.Groups().Last();
}

TTrend& trend(const TTrendGroup& group, int index = 0) { return *group.Trends().Items(index); }

// The times typed into the signal-group grid: seconds before the end of a
// transition at which a signal begins. With universal transitions on, the
// grid edits the universal times instead.
struct TSignalTime {
  TSignalState state;
  int seconds;
};

void setTimes(TTrend& target, std::initializer_list<TSignalTime> times, bool universal) {
  for (const TSignalTime& time : times) {
    if (universal) {
      target.SetUnivTime(time.state, time.seconds);
    } else {
      target.SetTime(time.state, time.seconds);
    }
  }
}

// Closing: 3 s green blinking, then 3 s yellow; opening: 2 s red with yellow.
void setVehicleTimes(TTrend& target, bool universal = false) {
  setTimes(target, {{ssGreenBlinking, 6}, {ssYellow, 3}, {ssRedYellow, 2}}, universal);
}

// 4 s green blinking, red 2 s before the crossing traffic starts.
void setPedestrianTimes(TTrend& target, bool universal = false) {
  setTimes(target, {{ssGreenBlinking, 6}, {ssAdvanceRed, 2}}, universal);
}

// A tram signal goes to its stop signal 3 s before the end of the transition.
void setTramTimes(TTrend& target, bool universal = false) { setTimes(target, {{ssAdvanceRed, 3}}, universal); }

// A work phase as the work-phase page adds it: at the end of the list, the
// numbers normalised afterwards.
TPhase& addWorkPhase(TProject& project) {
  require(project.Phases().CanAddPhase(), "no room for another phase");
  TPhase& phase = required(project.Phases().WorkPhases().AddPhase(), "the work phase was refused");
  project.Phases().NormalizeNumbers();
  return phase;
}

// A phase of the first pedestrian call as its page adds it: the first one
// brings the call group, and each goes just before the exit phase.
TPhase& addCall1Phase(TProject& project) {
  TPhaseList& calls = project.Phases().Call1Phases();
  require(project.Phases().CanAddPhase(), "no room for another phase");
  require(calls.CallActive() || calls.SetCallActive(true), "the call group was refused");
  const int before = calls.Count() - 1 > 1 ? calls.Count() - 1 : 1;
  return required(calls.InsertPhase(before), "the call phase was refused");
}

TPhase& addSpecialPhase(TProject& project) {
  require(project.Phases().CanAddPhase(), "no room for another phase");
  return required(project.Phases().SpecialPhases().AddPhase(), "the special phase was refused");
}

// Every trend not named stays red, as a new phase has it.
void setGreen(TPhase& phase, std::initializer_list<const TTrend*> trends) {
  for (const TTrend* open : trends) phase.SetState(*open, psGreen);
}

void setMinDuration(TPhase& phase, int seconds) {
  phase.SetMinDuration(seconds);
  require(phase.MinDuration() == seconds, "Tmin refused");
}

// A work cycle as its page adds it: named, then one duration per work phase.
TProgram& addCycle(TProject& project, const std::string& name, std::initializer_list<int> durations) {
  TWorkCycles& cycles = project.Cycles();
  require(cycles.CanAddCycle(), "the model allows no further work cycle");
  TProgram& cycle = required(cycles.AddCycle(), "the work cycle was refused");
  cycle.SetName(name);
  const int index = cycles.IndexOf(&cycle);
  const TPhaseList& work = project.Phases().WorkPhases();
  require(static_cast<int>(durations.size()) == work.Count(), "one duration per work phase");
  int p = 0;
  for (const int seconds : durations) {
    TPhase& phase = *work.Item(p++);
    require(seconds >= phase.MinDuration(), "a duration below Tmin");
    phase.SetDuration(index, seconds);
  }
  return cycle;
}

struct TDayItem {
  int minutes;
  TCycle* cycle;
};

// The first item of a plan starts at midnight; every further one is added
// after the last and moved to its time.
void fillDayPlan(TDayPlan& plan, const std::string& name, std::initializer_list<TDayItem> items) {
  plan.SetName(name);
  int i = 0;
  for (const TDayItem& item : items) {
    if (i == 0) {
      require(item.minutes == 0, "a day plan starts at 00:00");
    } else {
      require(plan.InsertItemAfter(i - 1) != nullptr, "the day plan refuses another item");
      plan.SetItemTime(i, item.minutes);
    }
    plan.SetItemCycle(i, item.cycle);
    ++i;
  }
}

TDayPlan& newDayPlan(TProject& project) {
  return required(project.DayPlans().NewDayPlan(), "no room for another day plan");
}

struct TWeekItem {
  int firstDay;  // 0 Monday
  TDayPlan* plan;
};

void fillWeekPlan(TWeekPlan& plan, const std::string& name, std::initializer_list<TWeekItem> items) {
  plan.SetName(name);
  int i = 0;
  for (const TWeekItem& item : items) {
    if (i == 0) {
      require(item.firstDay == 0, "a week plan starts on Monday");
    } else {
      require(plan.InsertItemAfter(i - 1) != nullptr, "the week plan refuses another item");
      require(plan.SetItemDay(i, item.firstDay), "the weekday was refused");
    }
    plan.Item(i)->SetLink(item.plan);
    ++i;
  }
}

TWeekPlan& newWeekPlan(TProject& project) {
  return required(project.WeekPlans().NewWeekPlan(), "the model allows no further week plan");
}

struct TYearItem {
  int day;  // dayOfYear
  TWeekPlan* plan;
};

void fillYearPlan(TYearPlan& plan, std::initializer_list<TYearItem> items) {
  int i = 0;
  for (const TYearItem& item : items) {
    if (i == 0) {
      require(item.day == 0, "a year plan starts on 1 January");
    } else {
      require(plan.InsertItemAfter(i - 1) != nullptr, "the year plan refuses another item");
      require(plan.SetItemDay(i, item.day), "the date was refused");
    }
    plan.Item(i)->SetLink(item.plan);
    ++i;
  }
}

// A detector as the adaptive page adds it: the first of a phase's row is
// added without a row and bound through the phase menu, further ones are
// added with the row selected.
TDetector& addDetector(TProject& project, int algorithm, TPhase& phase, const std::string& comment) {
  TAdaptiveSettings& adaptive = project.Adaptive();
  require(adaptive.CanAddDetector(), "no room for another detector");
  TDetector* detector = nullptr;
  if (adaptive.RowDetectors(algorithm, phase.Number()).empty()) {
    require(adaptive.OffersPhase(algorithm, phase), "the phase is not offered to the algorithm");
    detector = adaptive.AddDetector(algorithm, TDetectorPhase::kNoneNumber);
    require(detector != nullptr && adaptive.SetDetectorPhase(*detector, TDetectorPhase::Of(&phase)),
            "the detector's phase was refused");
  } else {
    detector = adaptive.AddDetector(algorithm, phase.Number());
  }
  require(detector != nullptr && adaptive.SetComment(*detector, comment), "the detector was refused");
  return *detector;
}

// The week of work days and weekend days, a holiday week, and a year with
// the new-year holidays and the last day of the year off.
void fillWeekAndYearPlans(TProject& project, TDayPlan& workdays, TDayPlan& weekend) {
  TWeekPlan& week = *project.WeekPlans().Plan(0);
  fillWeekPlan(week, "Рабочая неделя", {{0, &workdays}, {5, &weekend}});
  TWeekPlan& holidays = newWeekPlan(project);
  fillWeekPlan(holidays, "Праздничная неделя", {{0, &weekend}});
  fillYearPlan(project.YearPlan(), {{0, &holidays}, {dayOfYear(9, 1), &week}, {dayOfYear(31, 12), &holidays}});
}

}  // namespace

// A plain crossing of two streets: a vehicle group per approach, the main
// street and the side street in turn.
void buildTwoPhaseCrossing(TProject& project, const TLIRModelList& models) {
  startProject(project, models, kLir31M, "ул. Ленина — ул. Садовая");
  const TTrendGroup& leninNorth = addGroup(project, kVehicle);
  const TTrendGroup& leninSouth = addGroup(project, kVehicle);
  const TTrendGroup& sadovayaWest = addGroup(project, kVehicle);
  const TTrendGroup& sadovayaEast = addGroup(project, kVehicle);
  for (const TTrendGroup* group : {&leninNorth, &leninSouth, &sadovayaWest, &sadovayaEast}) {
    setVehicleTimes(trend(*group));
  }

  TPhase& lenin = *project.Phases().WorkPhases().Item(0);
  setGreen(lenin, {&trend(leninNorth), &trend(leninSouth)});
  setMinDuration(lenin, 12);
  TPhase& sadovaya = addWorkPhase(project);
  setGreen(sadovaya, {&trend(sadovayaWest), &trend(sadovayaEast)});
  setMinDuration(sadovaya, 8);

  TProgram& day = addCycle(project, "Дневной", {30, 20});
  TProgram& peak = addCycle(project, "Час пик", {42, 24});
  // Peaks in the morning and the evening, yellow flashing at night.
  TCycle& yellow = project.Cycles().YellowFlashing();
  TDayPlan& workdays = *project.DayPlans().Plan(0);
  fillDayPlan(workdays, "Будни", {{0, &yellow}, {at(6, 0), &day}, {at(7, 0), &peak}, {at(10, 0), &day},
                                  {at(16, 30), &peak}, {at(19, 30), &day}, {at(23, 0), &yellow}});
  TDayPlan& weekend = newDayPlan(project);
  fillDayPlan(weekend, "Выходные", {{0, &yellow}, {at(8, 0), &day}, {at(23, 0), &yellow}});
  fillWeekAndYearPlans(project, workdays, weekend);
}

// A trajectory of the scheme row: its points (x, y, radius), arrowheads at
// its end and, for a crossing, at its start too.
void drawTrajectory(TProject& project, int row, std::initializer_list<std::array<int, 3>> points,
                    bool bothEnds = false) {
  auto arrow = std::make_unique<TvxArrow>();
  for (const auto& [x, y, radius] : points) arrow->Points().Add(x, y, radius);
  arrow->Points().SetEndArrowhead(true);
  arrow->Points().SetStartArrowhead(bothEnds);
  project.Scheme().Add(std::move(arrow), row);
}

void drawLabel(TProject& project, int row, int left, int top) {
  auto label = std::make_unique<TvxTrendLabel>();
  label->SetBounds({left, top, left, top});
  project.Scheme().Add(std::move(label), row);
}

// The avenue runs north–south, the street west–east, both 40 px wide
// through the middle of the scheme; vehicles keep right.
void drawFourArmScheme(TProject& project) {
  drawTrajectory(project, 0, {{92, 4, 0}, {92, 200, 0}});                   // southbound
  drawTrajectory(project, 0, {{92, 4, 0}, {92, 112, 30}, {200, 112, 0}});   // its left turn
  drawTrajectory(project, 0, {{92, 4, 0}, {92, 92, 20}, {4, 92, 0}});       // its right turn
  drawTrajectory(project, 1, {{112, 200, 0}, {112, 4, 0}});                 // northbound
  drawTrajectory(project, 1, {{112, 200, 0}, {112, 112, 20}, {200, 112, 0}});
  drawTrajectory(project, 2, {{4, 112, 0}, {200, 112, 0}});                 // eastbound
  drawTrajectory(project, 3, {{200, 92, 0}, {4, 92, 0}});                   // westbound
  drawTrajectory(project, 4, {{66, 128, 0}, {66, 76, 0}}, true);            // crossings
  drawTrajectory(project, 5, {{138, 128, 0}, {138, 76, 0}}, true);
  drawTrajectory(project, 6, {{76, 66, 0}, {128, 66, 0}}, true);
  drawTrajectory(project, 7, {{76, 138, 0}, {128, 138, 0}}, true);
  const int labels[][2] = {{70, 20}, {118, 170}, {20, 118}, {170, 70}, {44, 130}, {144, 130}, {76, 48}, {76, 144}};
  for (int row = 0; row < 8; ++row) drawLabel(project, row, labels[row][0], labels[row][1]);
  project.Scheme().RefreshLabelTexts();
  auto head = std::make_unique<TvxImage>();
  head->SetPictogram(0);
  head->SetBounds({48, 48, 72, 72});
  project.Scheme().Add(std::move(head), 0);
}

// A crossing of an avenue and a street with a pedestrian crossing on every
// arm; the crossings over the avenue get green only when a pedestrian calls.
void buildFourArmPedestrianCall(TProject& project, const TLIRModelList& models) {
  startProject(project, models, kLir33N, "пр. Мира — ул. Гагарина");
  const TTrendGroup& miraNorth = addGroup(project, kVehicle);
  const TTrendGroup& miraSouth = addGroup(project, kVehicle);
  const TTrendGroup& gagarinaWest = addGroup(project, kVehicle);
  const TTrendGroup& gagarinaEast = addGroup(project, kVehicle);
  const TTrendGroup& acrossGagarinaWest = addGroup(project, kPedestrian);
  const TTrendGroup& acrossGagarinaEast = addGroup(project, kPedestrian);
  const TTrendGroup& acrossMiraNorth = addGroup(project, kPedestrian);
  const TTrendGroup& acrossMiraSouth = addGroup(project, kPedestrian);
  for (const TTrendGroup* group : {&miraNorth, &miraSouth, &gagarinaWest, &gagarinaEast}) {
    setVehicleTimes(trend(*group));
  }
  for (const TTrendGroup* group : {&acrossGagarinaWest, &acrossGagarinaEast, &acrossMiraNorth, &acrossMiraSouth}) {
    setPedestrianTimes(trend(*group));
  }

  TPhase& mira = *project.Phases().WorkPhases().Item(0);
  setGreen(mira, {&trend(miraNorth), &trend(miraSouth), &trend(acrossGagarinaWest), &trend(acrossGagarinaEast)});
  setMinDuration(mira, 15);
  TPhase& gagarina = addWorkPhase(project);
  setGreen(gagarina, {&trend(gagarinaWest), &trend(gagarinaEast)});
  setMinDuration(gagarina, 10);

  // The call phase: every vehicle stops, the avenue is crossed on both sides.
  TPhase& call = addCall1Phase(project);
  setGreen(call, {&trend(acrossGagarinaWest), &trend(acrossGagarinaEast), &trend(acrossMiraNorth),
                  &trend(acrossMiraSouth)});
  setMinDuration(call, 20);

  TProgram& day = addCycle(project, "Дневной", {35, 25});
  TProgram& morning = addCycle(project, "Утренний пик", {45, 25});
  TProgram& evening = addCycle(project, "Вечерний пик", {40, 30});
  TProgram& night = addCycle(project, "Ночной", {20, 12});

  TDayPlan& workdays = *project.DayPlans().Plan(0);
  fillDayPlan(workdays, "Будни", {{0, &night}, {at(6, 0), &day}, {at(7, 0), &morning}, {at(9, 30), &day},
                                  {at(17, 0), &evening}, {at(19, 30), &day}, {at(22, 0), &night}});
  TDayPlan& weekend = newDayPlan(project);
  fillDayPlan(weekend, "Выходные", {{0, &night}, {at(8, 0), &day}, {at(22, 0), &night}});
  fillWeekAndYearPlans(project, workdays, weekend);

  drawFourArmScheme(project);
  // Turning vehicles give way: to the oncoming stream and to the pedestrians
  // they cross.
  project.Scheme().SetAllowed(0, 1, true);
  project.Scheme().SetAllowed(0, 4, true);
  project.Scheme().SetAllowed(0, 5, true);
  project.Scheme().SetAllowed(1, 5, true);
}

// A street with a tram line in its middle: the tram goes straight with the
// street's traffic and turns left in a phase of its own; special phases let
// the management system give the tram both ways or flash yellow.
void buildTramSpecialPhases(TProject& project, const TLIRModelList& models) {
  startProject(project, models, kLir38S, "ул. Куйбышева — ул. Белинского");
  const TTrendGroup& kuibyshevaWest = addGroup(project, kVehicle);
  const TTrendGroup& kuibyshevaEast = addGroup(project, kVehicle);
  const TTrendGroup& belinskogoNorth = addGroup(project, kVehicle);
  const TTrendGroup& belinskogoSouth = addGroup(project, kVehicle);
  const TTrendGroup& tram = addGroup(project, kTram);
  const TTrendGroup& acrossBelinskogo = addGroup(project, kPedestrian);
  const TTrendGroup& acrossKuibysheva = addGroup(project, kPedestrian);
  // The tram group's grid rows: left, straight, right (the stop signal
  // follows them by itself).
  TTrend& tramLeft = trend(tram, 0);
  TTrend& tramStraight = trend(tram, 1);

  const auto setAllTimes = [&](bool universal) {
    for (const TTrendGroup* group : {&kuibyshevaWest, &kuibyshevaEast, &belinskogoNorth, &belinskogoSouth}) {
      setVehicleTimes(trend(*group), universal);
    }
    for (int t = 0; t < 3; ++t) setTramTimes(trend(tram, t), universal);
    setPedestrianTimes(trend(acrossBelinskogo), universal);
    setPedestrianTimes(trend(acrossKuibysheva), universal);
  };
  setAllTimes(false);

  TPhase& kuibysheva = *project.Phases().WorkPhases().Item(0);
  setGreen(kuibysheva,
           {&trend(kuibyshevaWest), &trend(kuibyshevaEast), &tramStraight, &trend(acrossBelinskogo)});
  setMinDuration(kuibysheva, 15);
  TPhase& belinskogo = addWorkPhase(project);
  setGreen(belinskogo, {&trend(belinskogoNorth), &trend(belinskogoSouth), &trend(acrossKuibysheva)});
  setMinDuration(belinskogo, 10);
  TPhase& tramTurn = addWorkPhase(project);
  setGreen(tramTurn, {&tramLeft});
  setMinDuration(tramTurn, 8);

  // Special phases need universal transitions, whose times the grid then edits.
  tickOption(project, poCalcTProm);
  setAllTimes(true);
  tickOption(project, poSpecPhases);
  TPhase& tramBothWays = addSpecialPhase(project);
  setGreen(tramBothWays, {&tramLeft, &tramStraight});
  setMinDuration(tramBothWays, 10);
  tramBothWays.SetNextPhase(&belinskogo);
  TPhase& flashing = addSpecialPhase(project);
  flashing.SetPhaseType(ptYellowFlashing);

  TProgram& day = addCycle(project, "Дневной", {30, 20, 10});
  TProgram& peak = addCycle(project, "Час пик", {40, 22, 12});
  TCycle& yellow = project.Cycles().YellowFlashing();
  // Trams run from five in the morning to one at night.
  TDayPlan& workdays = *project.DayPlans().Plan(0);
  fillDayPlan(workdays, "Будни", {{0, &day}, {at(1, 0), &yellow}, {at(5, 0), &day}, {at(7, 0), &peak},
                                  {at(10, 0), &day}, {at(17, 0), &peak}, {at(20, 0), &day}});
  TDayPlan& weekend = newDayPlan(project);
  fillDayPlan(weekend, "Выходные", {{0, &day}, {at(1, 0), &yellow}, {at(6, 0), &day}});
  TWeekPlan& week = *project.WeekPlans().Plan(0);
  fillWeekPlan(week, "Рабочая неделя", {{0, &workdays}, {5, &weekend}});
}

// A pedestrian crossing by a school on a ЛОВ controller: each side of the
// road has a pole with its output block (vehicle head, pedestrian head and a
// street light over the crossing); the signal lamps are dimmed at night.
void buildLovOutputBlocksStreetLights(TProject& project, const TLIRModelList& models) {
  startProject(project, models, kLov2, "ул. Советская, переход у школы № 5");
  const TTrendGroup& towardsCentre = addGroup(project, kVehicle);
  const TTrendGroup& fromCentre = addGroup(project, kVehicle);
  const TTrendGroup& pedestriansNorth = addGroup(project, kPedestrian);
  const TTrendGroup& pedestriansSouth = addGroup(project, kPedestrian);
  const TTrendGroup& lightNorth = addGroup(project, kStreetLight);
  const TTrendGroup& lightSouth = addGroup(project, kStreetLight);
  setVehicleTimes(trend(towardsCentre));
  setVehicleTimes(trend(fromCentre));
  setPedestrianTimes(trend(pedestriansNorth));
  setPedestrianTimes(trend(pedestriansSouth));

  TPhase& vehicles = *project.Phases().WorkPhases().Item(0);
  setGreen(vehicles, {&trend(towardsCentre), &trend(fromCentre), &trend(lightNorth), &trend(lightSouth)});
  setMinDuration(vehicles, 20);
  TPhase& pedestrians = addWorkPhase(project);
  setGreen(pedestrians, {&trend(pedestriansNorth), &trend(pedestriansSouth), &trend(lightNorth), &trend(lightSouth)});
  setMinDuration(pedestrians, 10);

  // The street lights burn in every phase, and only in the dark.
  tickOption(project, poLedLight);
  TStreetLights& lights = project.StreetLights();
  require(lights.Count() == 2, "a street-light row per street-light group");
  for (int row = 0; row < lights.Count(); ++row) lights.SetFlags(row, {true, true, false, false});

  // Adding the controller gave one empty block; the second pole gets its own.
  TPRASettings& blocks = project.Pra();
  require(blocks.BlockCount() == 1 && blocks.AddBlock(0) == 1, "the second output block was refused");
  const auto wire = [&](int block, std::initializer_list<std::pair<const TTrendGroup*, TOutputSlot>> lamps) {
    int channel = 0;
    for (const auto& [group, slot] : lamps) {
      TControllerOutput* output = group->SlotOutput(slot);
      require(output != nullptr, "a lamp without an output");
      blocks.SetChannel(block, channel, output);
      // Signal lamps are dimmed at night; the street light is not.
      if (!TStreetLights::IsStreetLight(*group)) require(blocks.ToggleBrightness(block, channel), "brightness");
      ++channel;
    }
  };
  wire(0, {{&towardsCentre, osRed}, {&towardsCentre, osYellow}, {&towardsCentre, osGreen},
           {&pedestriansNorth, osRed}, {&pedestriansNorth, osGreen}, {&lightNorth, osGreen}});
  wire(1, {{&fromCentre, osRed}, {&fromCentre, osYellow}, {&fromCentre, osGreen},
           {&pedestriansSouth, osRed}, {&pedestriansSouth, osGreen}, {&lightSouth, osGreen}});
  const TCityList cities;
  ChooseCity(blocks, required(cities.Find("Екатеринбург"), "the built-in city"));
  blocks.SetMaxBrokenBlocks(1);
  blocks.SetBrightnessNight(30);
  blocks.SetBrightnessDay(100);
  require(blocks.MaxBrokenBlocksProblem().empty(), "too many blocks allowed to fail");

  TProgram& day = addCycle(project, "Основной", {40, 15});
  TProgram& night = addCycle(project, "Ночной", {25, 12});
  fillDayPlan(*project.DayPlans().Plan(0), "Ежедневный", {{0, &night}, {at(6, 30), &day}, {at(22, 0), &night}});
  project.WeekPlans().Plan(0)->SetName("Неделя");
}

// An adaptive crossing whose work cycles are programs of their own under the
// extended year plan: gap search on the through phases, a called left-turn
// phase, and a summer year with fewer peaks.
void buildExtendedYearPlanAdaptive(TProject& project, const TLIRModelList& models) {
  startProject(project, models, kLir33A, "ул. Малышева — ул. 8 Марта");
  const TTrendGroup& malyshevaWest = addGroup(project, kVehicle);
  const TTrendGroup& malyshevaEast = addGroup(project, kVehicle);
  const TTrendGroup& marchNorth = addGroup(project, kVehicle);
  const TTrendGroup& marchSouth = addGroup(project, kVehicle);
  // The left-turn lane has a signal head of its own.
  const TTrendGroup& leftTurn = addGroup(project, kVehicle);
  const TTrendGroup& acrossMalysheva = addGroup(project, kPedestrian);
  const TTrendGroup& acrossMarch = addGroup(project, kPedestrian);
  const auto setAllTimes = [&](bool universal) {
    for (const TTrendGroup* group : {&malyshevaWest, &malyshevaEast, &marchNorth, &marchSouth, &leftTurn}) {
      setVehicleTimes(trend(*group), universal);
    }
    setPedestrianTimes(trend(acrossMalysheva), universal);
    setPedestrianTimes(trend(acrossMarch), universal);
  };
  setAllTimes(false);

  TPhase& malysheva = *project.Phases().WorkPhases().Item(0);
  setGreen(malysheva, {&trend(malyshevaWest), &trend(malyshevaEast), &trend(acrossMarch)});
  setMinDuration(malysheva, 15);
  TPhase& turn = addWorkPhase(project);
  setGreen(turn, {&trend(malyshevaWest), &trend(leftTurn)});
  setMinDuration(turn, 7);
  TPhase& march = addWorkPhase(project);
  setGreen(march, {&trend(marchNorth), &trend(marchSouth), &trend(acrossMalysheva)});
  setMinDuration(march, 12);

  addCycle(project, "Дневной", {30, 12, 25});
  addCycle(project, "Утренний пик", {45, 15, 25});
  addCycle(project, "Вечерний пик", {40, 18, 30});

  // The extended year plan needs universal transitions; switching it on
  // turns the cycles into programs behind the reserve cycle.
  tickOption(project, poCalcTProm);
  setAllTimes(true);
  tickOption(project, poExpandYearPlan);
  TWorkCycles& cycles = project.Cycles();
  require(cycles.Count() == 4 && cycles.Cycle(TWorkCycles::kReserveCycle)->Name() == TWorkCycles::kReserveCycleName,
          "the reserve cycle comes first");
  TProgram& day = *cycles.Cycle(1);
  TProgram& morning = *cycles.Cycle(2);
  TProgram& evening = *cycles.Cycle(3);
  // The peaks are coordinated with the neighbouring crossings.
  morning.SetOffset(12);
  evening.SetOffset(20);
  // At night the left turn has its own traffic too little to need a phase.
  require(cycles.CanAddCycle(), "the model allows no further program");
  TProgram& night = required(cycles.AddCycle(), "the program was refused");
  night.SetName("Ночной");
  const int nightIndex = cycles.IndexOf(&night);
  require(cycles.AddProgramStep(nightIndex, night.Count() - 1, malysheva) != nullptr, "a program step");
  require(cycles.AddProgramStep(nightIndex, night.Count() - 1, march) != nullptr, "a program step");
  TWorkCycles::SetStepDuration(*night.Phase(0), 20);
  TWorkCycles::SetStepDuration(*night.Phase(1), 15);

  tickOption(project, poAdaptive);
  TAdaptiveSettings& adaptive = project.Adaptive();
  // The loops of the approaches are wired to the detector inputs 1..5.
  require(adaptive.SetUseDetectors1to8(true), "detector inputs 1..8");
  require(adaptive.SetAlgParam(aaGapSearch, 3) && adaptive.SetAlgParam(aaCall, 5), "an algorithm parameter");
  addDetector(project, aaGapSearch, malysheva, "Малышева с запада, полоса 1");
  addDetector(project, aaGapSearch, malysheva, "Малышева с востока, полоса 1");
  addDetector(project, aaGapSearch, march, "8 Марта с севера");
  addDetector(project, aaGapSearch, march, "8 Марта с юга");
  addDetector(project, aaCall, turn, "Малышева, левоповоротная полоса");

  TDayPlan& workdays = *project.DayPlans().Plan(0);
  fillDayPlan(workdays, "Будни", {{0, &night}, {at(6, 30), &day}, {at(7, 30), &morning}, {at(10, 0), &day},
                                  {at(17, 0), &evening}, {at(20, 0), &day}, {at(23, 0), &night}});
  TDayPlan& summer = newDayPlan(project);
  fillDayPlan(summer, "Будни летом", {{0, &night}, {at(7, 0), &day}, {at(23, 0), &night}});
  TDayPlan& weekend = newDayPlan(project);
  fillDayPlan(weekend, "Выходные", {{0, &night}, {at(8, 0), &day}, {at(23, 0), &night}});
  TWeekPlan& week = *project.WeekPlans().Plan(0);
  fillWeekPlan(week, "Рабочая неделя", {{0, &workdays}, {5, &weekend}});
  TWeekPlan& summerWeek = newWeekPlan(project);
  fillWeekPlan(summerWeek, "Летняя неделя", {{0, &summer}, {5, &weekend}});
  TWeekPlan& holidays = newWeekPlan(project);
  fillWeekPlan(holidays, "Праздничная неделя", {{0, &weekend}});
  fillYearPlan(project.YearPlan(), {{0, &holidays},
                                    {dayOfYear(9, 1), &week},
                                    {dayOfYear(1, 6), &summerWeek},
                                    {dayOfYear(1, 9), &week},
                                    {dayOfYear(31, 12), &holidays}});
}

namespace {

// --- Audible-signal devices ------------------------------------------------

// One item of a device's day plan: its start and the values the kind has
// (brightness for ВТЛГ-1, red-signal and speech volumes for ВЕН-5).
struct TVolumeItem {
  int time;
  int signal;
  int second = 0;  // brightness or red-signal volume
  int speech = 0;
};

// Fills a new day plan as its page does: the name typed in, the first item
// (00:00) given its values, each further one added after the last and moved
// to its time.
void fillDeviceDayPlan(TCheeperDevice& device, TCheeperDayPlan& plan, const std::string& name,
                       std::initializer_list<TVolumeItem> items) {
  require(plan.Count() == 1 && plan.DayItem(0)->Time() == 0, "the day plan " + name + " is not new");
  plan.SetName(name);
  bool first = true;
  for (const TVolumeItem& values : items) {
    if (first) {
      require(values.time == 0, "the day plan " + name + " starts after 00:00");
    } else {
      required(device.AddDayPlanItem(plan, plan.Count() - 1), "an item of " + name);
      plan.SetItemTime(plan.Count() - 1, values.time);
    }
    first = false;
    TCheeperDayPlanItem& item = *plan.DayItem(plan.Count() - 1);
    item.SetSignalVolume(values.signal);
    if (HasBrightness(device.Kind())) item.SetBrightness(values.second);
    if (HasSounds(device.Kind())) {
      item.SetRedVolume(values.second);
      item.SetSpeechVolume(values.speech);
    }
  }
}

// Fills a new week plan as its page does: Monday's day plan chosen, each
// further weekday added after the last and given its day plan.
void fillDeviceWeek(TCheeperDevice& device, TCheeperWeekPlan& week, const std::array<TCheeperDayPlan*, 7>& days) {
  require(week.Count() == 1 && week.WeekItem(0)->Day() == TCheeperWeekPlan::kMonday, "the week plan is not new");
  week.WeekItem(0)->SetLink(days[0]);
  for (std::size_t d = 1; d < days.size(); ++d) {
    TCheeperWeekPlanItem& item = required(device.AddWeekday(week, week.Count() - 1), "a weekday");
    require(item.Day() == static_cast<int>(d), "the weekdays out of order");
    item.SetLink(days[d]);
  }
}

// A new year-plan item after the focused one, moved to its date.
void addYearItem(TCheeperDevice& device, int focused, int day, int month, TCheeperWeekPlan& week) {
  TCheeperYearPlanItem& item = device.AddYearPlanItem(focused);
  item.SetDay(dayOfYear(day, month));
  item.SetLink(&week);
}

// A mono 8-bit WAV file at 11025 Hz, as a sound editor saves one: `beeps`
// beeps of a square tone `period` samples long, each beep `beepMs` long and
// followed by as long a pause.
std::vector<std::uint8_t> toneWav(int period, int beeps, int beepMs) {
  constexpr std::uint32_t kRate = 11025;
  const auto beepSamples = static_cast<std::uint32_t>(beepMs) * kRate / 1000;
  const std::uint32_t samples = 2 * beepSamples * static_cast<std::uint32_t>(beeps);
  ByteWriter wav;
  wav.bytes("RIFF");
  wav.u32(36 + samples);
  wav.bytes("WAVE");
  wav.bytes("fmt ");
  wav.u32(16);
  wav.u16(1);  // PCM
  wav.u16(1);  // mono
  wav.u32(kRate);
  wav.u32(kRate);  // bytes per second
  wav.u16(1);      // block align
  wav.u16(8);      // bits
  wav.bytes("data");
  wav.u32(samples);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const bool sounding = i % (2 * beepSamples) < beepSamples;
    const bool high = i % static_cast<std::uint32_t>(period) < static_cast<std::uint32_t>(period) / 2;
    wav.u8(static_cast<std::uint8_t>(!sounding ? 128 : high ? 188 : 68));
  }
  return wav.take();
}

// A program item as its row is filled: count type, time and sound.
void setItem(TVN5ProgItem& item, TCountType countType, int time, TSound* sound) {
  item.CountType = countType;
  item.Time = time;
  item.Sound = sound;
}

}  // namespace

// ВЕЗ-1 at a school crossing: loud in the hours children come and go,
// quieter in between and at the weekend, nearly silent at night.
std::unique_ptr<TCheeperDevice> buildSchoolCrossingSignal() {
  auto device = NewCheeperDevice(TCheeperKind::AudibleSignal);
  device->SetGeneralVolume(90);
  device->SetQuickPulseTime(6);
  TCheeperDayPlan& school = *device->DayPlans().First();
  fillDeviceDayPlan(*device, school, "Учебные дни",
                    {{0, 10}, {at(7, 30), 100}, {at(9, 0), 70}, {at(13, 0), 100}, {at(15, 0), 70}, {at(21, 0), 20}});
  TCheeperDayPlan& weekend = device->AddDayPlan();
  fillDeviceDayPlan(*device, weekend, "Выходные дни", {{0, 10}, {at(9, 0), 60}, {at(20, 0), 20}});
  fillDeviceWeek(*device, *device->WeekPlan(), {&school, &school, &school, &school, &school, &weekend, &weekend});
  return device;
}

// ВТЛГ-1 on a pedestrian light: its sound and its brightness follow the day.
std::unique_ptr<TCheeperDevice> buildPedestrianLightWithSound() {
  auto device = NewCheeperDevice(TCheeperKind::PedestrianSound);
  device->Study = true;
  TCheeperDayPlan& day = *device->DayPlans().First();
  fillDeviceDayPlan(*device, day, "Сутки", {{0, 20, 30}, {at(6, 0), 80, 100}, {at(22, 0), 30, 40}});
  fillDeviceWeek(*device, *device->WeekPlan(), {&day, &day, &day, &day, &day, &day, &day});
  return device;
}

// ВЕЗ-1М on a main street: a working and a summer week, the summer months in
// the year plan, and the public holidays played as weekend days.
std::unique_ptr<TCheeperDevice> buildAudibleSignalYearPlan() {
  auto device = NewCheeperDevice(TCheeperKind::AudibleSignalM);
  device->SetSoundType(3);
  device->SetGeneralVolume(85);
  TCheeperDayPlan& work = *device->DayPlans().First();
  fillDeviceDayPlan(*device, work, "Рабочие дни", {{0, 10}, {at(6, 30), 90}, {at(10, 0), 70}, {at(17, 0), 100},
                                                   {at(20, 0), 50}, {at(23, 0), 10}});
  TCheeperDayPlan& weekend = device->AddDayPlan();
  fillDeviceDayPlan(*device, weekend, "Выходные дни", {{0, 10}, {at(9, 0), 70}, {at(21, 0), 20}});
  TCheeperDayPlan& summer = device->AddDayPlan();
  fillDeviceDayPlan(*device, summer, "Летние дни", {{0, 10}, {at(6, 0), 80}, {at(22, 0), 20}});

  TCheeperWeekPlan& week = *device->WeekPlan();
  week.SetName("Рабочая неделя");
  fillDeviceWeek(*device, week, {&work, &work, &work, &work, &work, &weekend, &weekend});
  TCheeperWeekPlan& summerWeek = device->AddWeekPlan();
  summerWeek.SetName("Летняя неделя");
  fillDeviceWeek(*device, summerWeek, {&summer, &summer, &summer, &summer, &summer, &weekend, &weekend});
  addYearItem(*device, 0, 1, 6, summerWeek);
  addYearItem(*device, 1, 1, 9, week);
  for (int h = 0; h < device->Holidays().Count(); ++h) {
    device->SetHolidayDayPlan(*device->Holidays().Holiday(h), &weekend);
  }
  return device;
}

// ВЕН-5 at a wide crossing: beeps on green and red, spoken messages made of
// tones, a program for short green phases and one for long ones, and one for
// red.
std::unique_ptr<TCheeperDevice> buildSoundInformerPrograms() {
  auto device = NewCheeperDevice(TCheeperKind::SoundInformer);
  TCheeperDayPlan& day = *device->DayPlans().First();
  fillDeviceDayPlan(*device, day, "Сутки", {{0, 20, 20, 0}, {at(7, 0), 80, 60, 100}, {at(22, 0), 30, 20, 0}});
  device->WeekPlan()->SetName("Неделя");
  fillDeviceWeek(*device, *device->WeekPlan(), {&day, &day, &day, &day, &day, &day, &day});

  TSound& green = *device->Sounds().Items(0);
  TSound& red = *device->Sounds().Items(1);
  device->LoadSound(green, toneWav(10, 3, 50), "переход.wav");
  device->LoadSound(red, toneWav(24, 1, 50), "ориентация.wav");
  TSound& wait = device->AddSound();
  device->LoadSound(wait, toneWav(40, 2, 150), "ждите.wav");
  TSound& go = device->AddSound();
  device->LoadSound(go, toneWav(30, 2, 150), "переходите.wav");

  TVN5Prog& shortGreen = device->AddProgram(TSoundSignal::Green);
  setItem(*shortGreen.Items(0), TCountType::FromStart, 0, &go);
  setItem(device->AddProgramItem(shortGreen), TCountType::FromStart, 2, &green);
  TVN5Prog& longGreen = device->AddProgram(TSoundSignal::Green);
  longGreen.Start = 30;
  setItem(*longGreen.Items(0), TCountType::FromStart, 0, &go);
  setItem(device->AddProgramItem(longGreen), TCountType::FromStart, 2, &green);
  setItem(device->AddProgramItem(longGreen), TCountType::FromEnd, 10, &go);
  TVN5Prog& redProgram = device->AddProgram(TSoundSignal::Red);
  setItem(*redProgram.Items(0), TCountType::FromStart, 0, &wait);
  setItem(device->AddProgramItem(redProgram), TCountType::FromEnd, 5, &red);
  // The first program became the active one of green; red's is chosen.
  device->Programs().SetActive(&redProgram);
  return device;
}

std::span<const TExampleDevice> exampleDevices() {
  static constexpr TExampleDevice kDevices[] = {
      {"school-crossing-signal.wez", buildSchoolCrossingSignal},
      {"pedestrian-light-with-sound.wez", buildPedestrianLightWithSound},
      {"audible-signal-year-plan.wez", buildAudibleSignalYearPlan},
      {"sound-informer-programs.vn5", buildSoundInformerPrograms},
  };
  return kDevices;
}

std::span<const TExampleProject> exampleProjects() {
  static constexpr TExampleProject kExamples[] = {
      {"two-phase-crossing.lir", buildTwoPhaseCrossing},
      {"four-arm-pedestrian-call.lir", buildFourArmPedestrianCall},
      {"tram-special-phases.lir", buildTramSpecialPhases},
      {"lov-output-blocks-street-lights.lir", buildLovOutputBlocksStreetLights},
      {"extended-year-plan-adaptive.lir", buildExtendedYearPlanAdaptive},
  };
  return kExamples;
}

}  // namespace lir::examples
