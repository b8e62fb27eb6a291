/*
 * Describes a project as a flat list of facts, each a thing, a property and a value, so that two
 * projects can be compared line by line. projectFacts fills one TFactList in a fixed order and
 * appends the scheme's facts last. The order is options, controllers, groups, phases, cycles,
 * plans, street lights, adaptive control, then output blocks. factDifferences groups two such
 * lists by thing and reports what is missing, added or changed. Positions shown in things and
 * properties are counted from 1.
 */
#include "core/documents/ProjectFacts.h"

#include <array>
#include <map>
#include <utility>

#include "core/common/Format.h"
#include "core/documents/SchemeFacts.h"
#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveAlgorithms.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/groups/SignalStates.h"
#include "core/model/groups/TrendKinds.h"

namespace lir {
namespace {

// The options in the order of the main window's boxes, with their captions.
constexpr std::array<std::pair<TProjectOption, const char*>, 13> kOptionNames = {{
    {poQuickCall, "Быстрый переход в ТВП"},
    {poSmartSO, "\"Умные\" светофоры"},
    {poQuickStart, "Быстрый запуск"},
    {poCalcTProm, "Универсальные промтакты"},
    {poSeasonTimeOff, "Отключить сезонный перевод времени"},
    {poOffFilterASUDD, "Отключить фильтр"},
    {poSaveBitDU, "Запоминать бит ДУ"},
    {poAssUdSystem, "АСС-УД (Омск)"},
    {poSpecPhases, "Спецфазы"},
    {poLampsHeating, "Все светофоры — ламповые"},
    {poExpandYearPlan, "Расширенный годовой план"},
    {poAdaptive, "Адаптивное управление"},
    {poLedLight, "Светильник"},
}};

// Yes and no words for flags in fact values.
const char* onOff(bool on) { return on ? "да" : "нет"; }

// Minutes after midnight as hh:mm, so 125 gives 02:05.
std::string minutesText(int minutes) { return sformat("%02d:%02d", minutes / 60, minutes % 60); }

// A missing phase reads нет; otherwise the phase's own number.
std::string phaseRef(const TPhase* phase) { return phase == nullptr ? "нет" : sformat("%d", phase->Number()); }

// A cycle is shown by its 1-based code when the code is in range, so code 0 gives 1. A cycle whose
// code is out of range is shown by its name.
std::string cycleRef(const TProject& project, const TCycle* cycle) {
  if (cycle == nullptr) return "нет";
  const int code = project.Cycles().CycleCode(cycle);
  return code >= 0 && code < project.Cycles().Count() ? sformat("%d", code + 1) : cycle->Name();
}

void addProject(const TProject& project, TFactList& facts) {
  facts.add("project", "name", project.Name);
  facts.add("project", "system", sformat("%d", project.SystemNumber));
  facts.add("project", "all red", sformat("%d", project.AllRedTime()));
  // One fact per option whether it is on or off, so a changed option shows as a changed value, not
  // as a missing fact.
  for (const auto& [option, caption] : kOptionNames) facts.add("option", caption, onOff(project.HasOption(option)));
}

void addControllers(const TProject& project, TFactList& facts) {
  for (int i = 0; i < project.ControllerCount(); ++i) {
    const TLIRModel& model = project.Controllers().Items(i)->Model();
    // The model's internal id leads the description, so two models with the same description still
    // differ.
    facts.add(sformat("controller %d", i + 1), "model", sformat("%d %s", model.InternalID(), model.Description().c_str()));
  }
}

void addGroups(const TProject& project, TFactList& facts) {
  for (int g = 0; g < project.GroupCount(); ++g) {
    const TTrendGroup& group = *project.Groups().Items(g);
    const std::string thing = sformat("group %d", g + 1);
    facts.add(thing, "class", group.GetName());
    for (int t = 0; t < group.Trends().Count(); ++t) {
      const TTrend& trend = *group.Trends().Items(t);
      // The trailing space lets the prefix join the property words, as in direction 1 times.
      const std::string direction = sformat("direction %d ", t + 1);
      facts.add(thing, direction + "name", project.TrendName(trend));
      std::string times;
      std::string univTimes;
      // Every state is listed, zero or not, so the positions line up between two projects.
      for (int state = 0; state < kSignalStateCount; ++state) {
        times += sformat(state == 0 ? "%d" : " %d", trend.GetTime(state));
        univTimes += sformat(state == 0 ? "%d" : " %d", trend.GetUnivTime(state));
      }
      facts.add(thing, direction + "times", times);
      facts.add(thing, direction + "universal times", univTimes);
      facts.add(thing, direction + "control", sformat("red %s, green %s", onOff(trend.RedControl()), onOff(trend.GreenControl())));
      // Smart bits appear only for smart trends, as two hex digits.
      if (trend.Smart()) facts.add(thing, direction + "smart", sformat("0x%02X", trend.SmartBits()));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
      // Only slots that have an output give a fact.
      if (const TControllerOutput* output = group.SlotOutput(slot)) {
        facts.add(thing, sformat("output %s", kSlotLabels[static_cast<std::size_t>(slot)]), project.OutputName(output));
      }
    }
  }
}

void addPhaseList(const TProject& project, const TPhaseList& list, const char* listName, TFactList& facts) {
  for (int p = 0; p < list.Count(); ++p) {
    const TPhase& phase = *list.Item(p);
    const std::string thing = sformat("%s %d", listName, p + 1);
    facts.add(thing, "number", sformat("%d", phase.Number()));
    facts.add(thing, "Tmin", sformat("%d", phase.MinDuration()));
    facts.add(thing, "next", phaseRef(phase.NextPhase()));
    // The phase type appears as its number only when it is not ordinary. Skipped steps appear as
    // an eight-digit hex mask only when some step is skipped.
    if (phase.PhaseType() != ptNormal) facts.add(thing, "mask", sformat("%d", static_cast<int>(phase.PhaseType())));
    if (phase.SkipSteps() != 0) facts.add(thing, "skipped steps", sformat("0x%08X", phase.SkipSteps()));
    for (int g = 0; g < project.GroupCount(); ++g) {
      const TTrendGroup& group = *project.Groups().Items(g);
      for (int t = 0; t < group.Trends().Count(); ++t) {
        const TTrend& trend = *group.Trends().Items(t);
        // Only trends whose kind takes part in phases get a state in each phase.
        if (!trend.KindInfo().Phase) continue;
        facts.add(thing, project.TrendName(trend), PhaseStateName(phase.GetState(trend)));
      }
    }
  }
}

void addPhases(const TProject& project, TFactList& facts) {
  const TPhaseStg& phases = project.Phases();
  // Four lists, each numbered from 1 under its own name.
  addPhaseList(project, phases.WorkPhases(), "phase", facts);
  addPhaseList(project, phases.Call1Phases(), "ТВП1 phase", facts);
  addPhaseList(project, phases.Call2Phases(), "ТВП2 phase", facts);
  addPhaseList(project, phases.SpecialPhases(), "special phase", facts);
}

void addCycles(const TProject& project, TFactList& facts) {
  const TWorkCycles& cycles = project.Cycles();
  for (int c = 0; c < cycles.Count(); ++c) {
    const TProgram& cycle = *cycles.Cycle(c);
    const std::string thing = sformat("cycle %d", c + 1);
    facts.add(thing, "name", cycle.Name());
    if (cycle.Offset() != 0) facts.add(thing, "offset", sformat("%d", cycle.Offset()));
    // An ordinary cycle keeps its durations with the work phases; a program
    // of the extended year plan has steps of its own.
    if (cycle.Count() == 0) {
      // A phase with fewer durations than the cycle index reports 0 s: cycle index 2 with a phase
      // holding two durations gives 0.
      const TPhaseList& work = project.Phases().WorkPhases();
      for (int p = 0; p < work.Count(); ++p) {
        const TPhase& phase = *work.Item(p);
        const int duration = c < phase.Durations().Count() ? phase.Durations().Get(c) : 0;
        facts.add(thing, sformat("phase %d", phase.Number()), sformat("%d s", duration));
      }
    }
    // Programs with steps list each step's phase and duration. An ordinary cycle has no steps, so
    // this loop adds nothing for it.
    for (int s = 0; s < cycle.Count(); ++s) {
      const TProgramPhase& step = *cycle.Phase(s);
      facts.add(thing, sformat("step %d", s + 1), sformat("phase %s, %d s", phaseRef(step.Phase()).c_str(), step.Duration()));
    }
  }
}

void addPlans(const TProject& project, TFactList& facts) {
  const TDayPlans& days = project.DayPlans();
  for (int p = 0; p < days.Count(); ++p) {
    const TDayPlan& plan = *days.Plan(p);
    const std::string thing = sformat("day plan %d", p + 1);
    facts.add(thing, "name", plan.Name());
    for (int i = 0; i < plan.Count(); ++i) {
      const TDayPlanItem& item = *plan.DayItem(i);
      // A time that is not absolute gets the every-hour wording before the hh:mm.
      const std::string time = item.AbsoluteTime ? minutesText(item.Time()) : "каждый час в " + minutesText(item.Time());
      facts.add(thing, sformat("item %d", i + 1), time + ", cycle " + cycleRef(project, item.Cycle()));
    }
  }
  const TWeekPlans& weeks = project.WeekPlans();
  for (int p = 0; p < weeks.Count(); ++p) {
    const TWeekPlan& plan = *weeks.Plan(p);
    const std::string thing = sformat("week plan %d", p + 1);
    facts.add(thing, "name", plan.Name());
    for (int i = 0; i < plan.Count(); ++i) {
      const TWeekPlanItem& item = *plan.WeekItem(i);
      // Days are shown 1-based, and the day plan by its 1-based position in the day-plan list.
      facts.add(thing, sformat("item %d", i + 1), sformat("day %d, day plan %d", item.Day() + 1, days.IndexOf(item.DayPlan()) + 1));
    }
  }
  const TYearPlan& year = project.YearPlan();
  for (int i = 0; i < year.Count(); ++i) {
    const TYearPlanItem& item = *year.YearItem(i);
    facts.add("year plan", sformat("item %d", i + 1), sformat("day %d, week plan %d", item.Day() + 1, weeks.IndexOf(item.WeekPlan()) + 1));
  }
}

void addStreetLights(const TProject& project, TFactList& facts) {
  const TStreetLights& lights = project.StreetLights();
  for (int row = 0; row < lights.Count(); ++row) {
    const TTrendGroup* group = lights.Group(row);
    // Each street-light row is named by its group's 1-based position in the project's group list.
    const std::string thing = sformat("street light %d", project.Groups().IndexOf(group) + 1);
    for (int flag = 0; flag < kStreetLightFlagCount; ++flag) {
      // Every flag of the row is listed, on or off.
      facts.add(thing, kStreetLightFlagCaptions[static_cast<std::size_t>(flag)], onOff(lights.Flag(row, flag)));
    }
  }
}

void addAdaptive(const TProject& project, TFactList& facts) {
  const TAdaptiveSettings& adaptive = project.Adaptive();
  // Without settings, no adaptive fact appears at all.
  if (!adaptive.HasSettings()) return;
  facts.add("adaptive", "detectors 1..8", onOff(adaptive.UseDetectors1to8()));
  facts.add("adaptive", "detectors 9..16", onOff(adaptive.UseDetectors9to16()));
  facts.add("adaptive", "microcycle swap", onOff(adaptive.MicrocycleSwap()));
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) {
    // Every algorithm parameter is listed, kAdaptiveAlgorithmCount of them.
    facts.add("adaptive", sformat("algorithm %d parameter", a + 1), sformat("%d", adaptive.AlgParam(a)));
  }
  for (int d = 0; d < adaptive.DetectorCount(); ++d) {
    const TDetector& detector = *adaptive.Detector(d);
    facts.add(sformat("detector %d", d + 1), "input, algorithm, phase, weight",
              sformat("%d, %d, %d, %d", detector.Number(), detector.Algorithm() + 1, detector.PhaseNumber(), detector.Weight()));
    // A comment fact appears only when the detector has a comment.
    if (!detector.Comment().empty()) facts.add(sformat("detector %d", d + 1), "comment", detector.Comment());
  }
}

void addOutputBlocks(const TProject& project, TFactList& facts) {
  const TPRASettings& pra = project.Pra();
  // With no blocks, the general output-block facts are left out too.
  if (pra.BlockCount() == 0) return;
  facts.add("output blocks", "time zone", sformat("%d", pra.TimeZoneOffset()));
  facts.add("output blocks", "summer time", sformat("%d", pra.SummerTimeType()));
  facts.add("output blocks", "broken blocks", sformat("%d", pra.MaxBrokenBlocks()));
  facts.add("output blocks", "place", sformat("%s, %d, %d, horizon %d", pra.City().c_str(), pra.Latitude(), pra.Longitude(), pra.Horizon()));
  facts.add("output blocks", "brightness", sformat("night %d, day %d", pra.BrightnessNight(), pra.BrightnessDay()));
  for (int b = 0; b < pra.BlockCount(); ++b) {
    const TPRABlock& block = pra.Block(b);
    for (int c = 0; c < block.ChannelCount(); ++c) {
      const TControllerOutput* output = block.Channel(c);
      facts.add(sformat("output block %d", b + 1), sformat("channel %d", c + 1),
                sformat("%s, brightness %d", output == nullptr ? "нет" : project.OutputName(output).c_str(), block.Brightness(c)));
    }
  }
}

}  // namespace

// The order of these calls fixes the order of the facts, which factDifferences keeps in its
// report.
std::vector<TProjectFact> projectFacts(const TProject& project) {
  TFactList facts;
  addProject(project, facts);
  addControllers(project, facts);
  addGroups(project, facts);
  addPhases(project, facts);
  addCycles(project, facts);
  addPlans(project, facts);
  addStreetLights(project, facts);
  addAdaptive(project, facts);
  addOutputBlocks(project, facts);
  std::vector<TProjectFact> all = facts.take();
  // Scheme facts are moved onto the end of the project's list.
  for (TProjectFact& fact : schemeFacts(project)) all.push_back(std::move(fact));
  return all;
}

// The same thing: property = value shape that the - and + property lines of factDifferences use.
std::string factLine(const TProjectFact& fact) { return fact.thing + ": " + fact.property + " = " + fact.value; }

std::vector<std::string> factDifferences(const std::vector<TProjectFact>& a, const std::vector<TProjectFact>& b) {
  // Things in first-seen order, each with its properties in order.
  struct TThing {
    // Properties are kept in insertion order. A repeated property name is kept too, but find only
    // ever returns its first entry.
    std::vector<std::pair<std::string, std::string>> properties;
    const std::string* find(const std::string& property) const {
      for (const auto& [name, value] : properties) {
        if (name == property) return &value;
      }
      return nullptr;
    }
  };
  using TThings = std::vector<std::pair<std::string, TThing>>;
  // Groups facts by thing, keeping the order in which each thing first appears; the map gives a
  // thing's position in the vector.
  const auto collect = [](const std::vector<TProjectFact>& facts) {
    TThings things;
    std::map<std::string, std::size_t> index;
    for (const TProjectFact& fact : facts) {
      // try_emplace adds a name only the first time, with the position the new thing is about to
      // take.
      const auto [it, added] = index.try_emplace(fact.thing, things.size());
      if (added) things.push_back({fact.thing, {}});
      things[it->second].second.properties.emplace_back(fact.property, fact.value);
    }
    return std::pair{std::move(things), std::move(index)};
  };
  const auto [thingsA, indexA] = collect(a);
  const auto [thingsB, indexB] = collect(b);

  std::vector<std::string> lines;
  // Things of a are walked in a's order. A thing absent from b gives one - line for the whole
  // thing, not one line per property.
  for (const auto& [name, thingA] : thingsA) {
    const auto inB = indexB.find(name);
    if (inB == indexB.end()) {
      lines.push_back("- " + name);
      continue;
    }
    const TThing& thingB = thingsB[inB->second].second;
    for (const auto& [property, value] : thingA.properties) {
      const std::string* other = thingB.find(property);
      if (other == nullptr) {
        lines.push_back("- " + name + ": " + property + " = " + value);
      } else if (*other != value) {
        // A changed value reads old -> new: offset 5 in a and 7 in b give ~ cycle 1: offset: 5 ->
        // 7.
        lines.push_back("~ " + name + ": " + property + ": " + value + " -> " + *other);
      }
    }
    // Properties only b has come after a's properties of the same thing.
    for (const auto& [property, value] : thingB.properties) {
      if (thingA.find(property) == nullptr) lines.push_back("+ " + name + ": " + property + " = " + value);
    }
  }
  // Things only in b come last, in b's order, with one + line each.
  for (const auto& [name, thingB] : thingsB) {
    if (!indexA.contains(name)) lines.push_back("+ " + name);
  }
  return lines;
}

}  // namespace lir
