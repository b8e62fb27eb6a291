#include "core/projectfiles/ProjectWarnings.h"

#include <array>
#include <unordered_set>

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/cycles/CycleList.h"
#include "core/model/groups/SchemeRows.h"
#include "core/model/groups/StreetLights.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseStorage.h"
#include "core/model/plans/DayPlans.h"
#include "core/scheme/SchemeModel.h"

namespace lir {

namespace {

using TWarnings = std::vector<TProjectWarning>;

// The lamps as the column labels of the signal-group page name them, with
// the colour or direction spelled out.
constexpr std::array<const char*, kSlotCount> kLampNames = {"красный", "жёлтый", "зелёный", "левый",
                                                            "прямой",  "правый", "нижний"};

void add(TWarnings& warnings, TWarningKind kind, std::string text, TWarningPlace place) {
  warnings.push_back({kind, std::move(text), place});
}

std::string directionLabel(const TProject& project, const TTrend& trend) {
  return "Направление " + project.TrendName(trend);
}

// A transition to red shows yellow between the time yellow starts and the
// time advance red takes over, so yellow equal to advance red shows none.
void warnNoYellow(const TProject& project, const TTrend& trend, int row, TWarnings& warnings) {
  if (!trend.HasState(ssYellow)) return;
  const int yellow = trend.GetTime(ssYellow);
  const int advanceRed = trend.HasState(ssAdvanceRed) ? trend.GetTime(ssAdvanceRed) : 0;
  if (yellow > advanceRed) return;
  const std::string label = directionLabel(project, trend);
  std::string text = yellow == 0 ? sformat("%s: жёлтый 0 с — переход от зелёного к красному без жёлтого.",
                                           label.c_str())
                                 : sformat("%s: жёлтый (%d с) начинается вместе с опережающим красным — "
                                           "переход от зелёного к красному без жёлтого.",
                                           label.c_str(), yellow);
  add(warnings, TWarningKind::NoYellow, std::move(text), {TNavigationPage::SignalGroups, row, -1});
}

// Every slot the group's trends fill automatically wants an output; the
// warning points at the first direction that uses the slot (a tram's stop
// lamps belong to its direction rows).
void warnMissingOutputs(const TProject& project, const TTrendGroup& group, int firstRow, TWarnings& warnings) {
  const auto& trends = group.Trends();
  TSlotSet wanted = 0;
  for (int t = 0; t < trends.Count(); ++t) wanted |= trends.Items(t)->KindInfo().AutoSlots;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if ((wanted & SlotBit(slot)) == 0 || group.SlotOutput(slot) != nullptr) continue;
    const TTrend* shown = nullptr;
    int row = firstRow;
    for (int t = 0, r = firstRow; t < trends.Count() && shown == nullptr; ++t) {
      const TTrend& trend = *trends.Items(t);
      if (!trend.KindInfo().Grid) continue;
      if ((trend.KindInfo().AutoSlots & SlotBit(slot)) != 0) {
        shown = &trend;
        row = r;
      }
      ++r;
    }
    if (shown == nullptr) shown = trends.Items(0);
    add(warnings, TWarningKind::MissingOutput,
        sformat("%s: выход «%s» (%s) не назначен.", directionLabel(project, *shown).c_str(), SlotLabel(slot),
                kLampNames[static_cast<std::size_t>(slot)]),
        {TNavigationPage::SignalGroups, row, slot});
  }
}

// The signal-group page, row by row: yellow first, then the outputs.
void warnGroups(const TProject& project, TWarnings& warnings) {
  // Without a controller there is no output to assign, and the controllers
  // page asks for one already.
  const bool outputs = project.ControllerCount() > 0;
  int row = 0;
  for (int g = 0; g < project.GroupCount(); ++g) {
    const TTrendGroup& group = *project.Groups().Items(g);
    const int firstRow = row;
    for (int t = 0; t < group.Trends().Count(); ++t) {
      const TTrend& trend = *group.Trends().Items(t);
      if (!trend.KindInfo().Grid) continue;
      warnNoYellow(project, trend, row, warnings);
      ++row;
    }
    if (outputs) warnMissingOutputs(project, group, firstRow, warnings);
  }
}

// Groups that a phase grid shows, except the street lights, which their own
// page switches; call groups and tram stops have no phase-grid row.
bool takesPhases(const TTrendGroup& group) {
  if (TStreetLights::IsStreetLight(group)) return false;
  for (int t = 0; t < group.Trends().Count(); ++t) {
    if (group.Trends().Items(t)->KindInfo().Phase) return true;
  }
  return false;
}

// A group counts as green in the phases the controller runs by itself: the
// work phases and those of a pedestrian-call list in use (crossing the avenue
// only on call is a design of its own). Special phases run only on the
// management system's command, so green there alone is still a warning.
void warnNeverGreen(const TProject& project, TWarnings& warnings) {
  const TPhaseStg& phases = project.Phases();
  std::unordered_set<const TTrendGroup*> green;
  bool calls = false;
  for (const TPhaseList* list : {&phases.WorkPhases(), &phases.Call1Phases(), &phases.Call2Phases()}) {
    if (list->IsCallList() && !list->CallActive()) continue;
    calls = calls || list->IsCallList();
    for (int p = 0; p < list->Count(); ++p) {
      const auto& states = list->Item(p)->States();
      for (int s = 0; s < states.Count(); ++s) {
        if (IsOpenPhaseState(states.Items(s)->State())) green.insert(&states.Items(s)->Trend().Group());
      }
    }
  }
  const char* nowhere =
      calls ? "нет зелёного ни в рабочих фазах, ни в фазах ТВП" : "ни в одной рабочей фазе нет зелёного";
  int row = 0;
  for (int g = 0; g < project.GroupCount(); ++g) {
    const TTrendGroup& group = *project.Groups().Items(g);
    const int firstRow = row;
    std::string names;
    int shown = 0;
    for (int t = 0; t < group.Trends().Count(); ++t) {
      const TTrend& trend = *group.Trends().Items(t);
      if (!trend.KindInfo().Grid) continue;
      ++row;
      if (!trend.KindInfo().Phase) continue;
      names += (shown++ == 0 ? "" : ", ") + project.TrendName(trend);
    }
    if (!takesPhases(group) || green.count(&group) != 0) continue;
    add(warnings, TWarningKind::NeverGreen,
        sformat("%s %s: %s.", shown > 1 ? "Направления" : "Направление", names.c_str(), nowhere),
        {TNavigationPage::WorkPhases, firstRow, -1});
  }
}

// Without the extended year plan a phase keeps one duration per cycle, and
// its setters never let one fall below Tmin. A program's steps keep their
// own durations, and a Tmin raised later leaves them as they were. The
// reserve cycle is left out: nobody edits its steps, and the build raises its
// durations to Tmin when it makes them the phases' own.
void warnShortPrograms(const TProject& project, TWarnings& warnings) {
  if (!project.HasOption(poExpandYearPlan)) return;
  const TWorkCycles& cycles = project.Cycles();
  for (int c = TWorkCycles::kReserveCycle + 1; c < cycles.Count(); ++c) {
    const TProgram& program = *cycles.Cycle(c);
    std::string list;
    int first = -1;
    for (int s = 0; s < program.Count(); ++s) {
      const TProgramPhase& step = *program.Phase(s);
      if (step.Phase() == nullptr || step.Duration() >= step.Phase()->MinDuration()) continue;
      if (first < 0) first = s;
      list += sformat("%s%s (%d с при Tmin %d с)", list.empty() ? "" : ", ", step.Phase()->Caption().c_str(),
                      step.Duration(), step.Phase()->MinDuration());
    }
    if (first < 0) continue;
    add(warnings, TWarningKind::CycleBelowMinDuration,
        sformat("Цикл «%s»: короче Tmin — %s.", program.Name().c_str(), list.c_str()),
        {TNavigationPage::Programs, c, first});
  }
}

void warnIdlePlans(const TProject& project, TWarnings& warnings) {
  const TWorkCycles& cycles = project.Cycles();
  const TDayPlans& plans = project.DayPlans();
  for (int p = 0; p < plans.Count(); ++p) {
    const TDayPlan& plan = *plans.Plan(p);
    bool runsWork = false;
    for (int i = 0; i < plan.Count() && !runsWork; ++i) {
      const int code = cycles.CycleCode(plan.DayItem(i)->Cycle());
      runsWork = code >= 0 && code < cycles.Count();
    }
    if (runsWork) continue;
    add(warnings, TWarningKind::PlanWithoutWorkCycle,
        plan.Count() == 0
            ? sformat("Суточный план «%s» пуст: ни один рабочий цикл не включается.", plan.Name().c_str())
            : sformat("Суточный план «%s»: только ЖМ и ОС — ни один рабочий цикл не включается.",
                      plan.Name().c_str()),
        {TNavigationPage::DayPlans, p, -1});
  }
}

// Two directions whose trajectories cross or merge on the scheme should not
// have green together, unless the pair is marked allowed there (a permitted
// left turn). A phase list of a call group that is not in use is left out.
void warnSchemeConflicts(const TProject& project, TWarnings& warnings) {
  const TSchemeModel& scheme = project.Scheme();
  if (scheme.ObjectCount() == 0) return;
  const std::vector<SchemeGroupPair> conflicts = scheme.UnallowedConflicts();
  if (conflicts.empty()) return;
  const TPhaseStg& phases = project.Phases();
  for (auto [list, page] : {std::pair{&phases.WorkPhases(), TNavigationPage::WorkPhases},
                            std::pair{&phases.Call1Phases(), TNavigationPage::Call1},
                            std::pair{&phases.Call2Phases(), TNavigationPage::Call2}}) {
    if (list->IsCallList() && !list->CallActive()) continue;
    for (int p = 0; p < list->Count(); ++p) {
      const TPhase& phase = *list->Item(p);
      const std::vector<bool> open = phaseOpenRows(project, phase);
      const auto isOpen = [&open](int row) {
        return static_cast<std::size_t>(row) < open.size() && open[static_cast<std::size_t>(row)];
      };
      for (const SchemeGroupPair& pair : conflicts) {
        if (!isOpen(pair.first) || !isOpen(pair.second)) continue;
        add(warnings, TWarningKind::SchemeConflict,
            sformat("Фаза %s: направления %s и %s получают зелёный вместе, а их траектории на схеме пересекаются.",
                    phase.Caption().c_str(), scheme.RowName(pair.first).c_str(), scheme.RowName(pair.second).c_str()),
            {page, pair.first, p});
      }
    }
  }
}

}  // namespace

std::vector<TProjectWarning> FindProjectWarnings(const TProject& project) {
  TWarnings warnings;
  warnGroups(project, warnings);
  warnNeverGreen(project, warnings);
  warnSchemeConflicts(project, warnings);
  warnShortPrograms(project, warnings);
  warnIdlePlans(project, warnings);
  return warnings;
}

}  // namespace lir
