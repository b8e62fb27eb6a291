/*
 * Flattens a device into facts, each added as a thing, a property and a text. The order is fixed:
 * general settings, then the plans, then sounds and programs for the kind that has them. Things
 * are numbered from 1 by list position, so two devices with lists in the same order compare item
 * by item. The helpers use the same text functions as the pages for times, dates, plan rows and
 * sound choices, so a dump reads like the pages.
 */
#include "core/sounddevices/CheeperFacts.h"

#include <string>

#include "core/common/Format.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/CheeperTexts.h"

namespace lir {

namespace {

const char* onOff(bool on) { return on ? "да" : "нет"; }

const char* kindName(TCheeperKind kind) {
  switch (kind) {
    case TCheeperKind::AudibleSignal: return "ВЕЗ-1";
    case TCheeperKind::PedestrianSound: return "ВТЛГ-1";
    case TCheeperKind::AudibleSignalM: return "ВЕЗ-1М";
    case TCheeperKind::SoundInformer: return "ВЕН-5";
  }
  // Not reached for the four enumerators; any other value cast into the enum gives an empty name.
  return "";
}

// One day-plan item on one line, with the columns the kind has: a sound-informer item at 420
// minutes gives "07:00, signal 80 %, red 60 %, speech 50 %" and no brightness.
std::string itemValues(TCheeperKind kind, const TCheeperDayPlanItem& item) {
  std::string text = sformat("%s, signal %d %%", cheeperTimeText(item.Time()).c_str(), item.SignalVolume());
  if (HasSounds(kind)) text += sformat(", red %d %%, speech %d %%", item.RedVolume(), item.SpeechVolume());
  if (HasBrightness(kind)) text += sformat(", brightness %d %%", item.Brightness());
  return text;
}

void addGeneral(const TCheeperDevice& device, TFactList& facts) {
  facts.add("device", "kind", kindName(device.Kind()));
  facts.add("device", "season-time switch-off", onOff(device.SeasonTimeOff));
  facts.add("device", "study", onOff(device.Study));
  facts.add("device", "factory settings restored", onOff(device.FactoryRestored));
  facts.add("device", "volume stabilisation", onOff(device.VolumeStabilisation));
  facts.add("device", "general volume", cheeperPercentText(device.GeneralVolume()));
  facts.add("device", "quick-pulse time", sformat("%d s", device.QuickPulseTime()));
  // Only kind 8 has a sound type, so the other kinds get no such line.
  if (HasSoundType(device.Kind())) facts.add("device", "sound type", soundTypeText(device.SoundType()));
}

void addPlans(const TCheeperDevice& device, TFactList& facts) {
  for (int p = 0; p < device.DayPlans().Count(); ++p) {
    const TCheeperDayPlan& plan = *device.DayPlans().Items(p);
    const std::string thing = sformat("day plan %d", p + 1);
    facts.add(thing, "name", plan.Name());
    for (int i = 0; i < plan.Count(); ++i) {
      facts.add(thing, sformat("item %d", i + 1), itemValues(device.Kind(), *plan.DayItem(i)));
    }
  }
  for (int p = 0; p < device.WeekPlans().Count(); ++p) {
    const TCheeperWeekPlan& plan = *device.WeekPlans().Items(p);
    const std::string thing = sformat("week plan %d", p + 1);
    // Without plan lists the single week plan is unnamed, so only its days are listed.
    if (HasPlanLists(device.Kind())) facts.add(thing, "name", plan.Name());
    for (int i = 0; i < plan.Count(); ++i) {
      const TCheeperWeekPlanItem& item = *plan.WeekItem(i);
      // Each day shows the linked day plan's name and position, or "[нет]" when the link is null
      // or not in the list.
      facts.add(thing, weekdayAbbreviation(item.Day()), dayPlanRowText(device, item.DayPlan()));
    }
  }
  // Kinds 1 and 2 stop here: they have no year plan or holidays.
  if (!HasPlanLists(device.Kind())) return;
  for (int i = 0; i < device.YearPlan().Count(); ++i) {
    const TCheeperYearPlanItem& item = *device.YearPlan().YearItem(i);
    facts.add("year plan", cheeperDateText(item.Day()), weekPlanRowText(device, item.WeekPlan()));
  }
  for (int i = 0; i < device.Holidays().Count(); ++i) {
    const THoliday& holiday = *device.Holidays().Holiday(i);
    const std::string thing = sformat("holiday %d", i + 1);
    facts.add(thing, "date", cheeperDateText(holiday.Day()));
    facts.add(thing, "name", holiday.Name);
    facts.add(thing, "day plan", dayPlanRowText(device, holiday.DayPlan()));
  }
}

void addSounds(const TCheeperDevice& device, TFactList& facts) {
  for (int s = 0; s < device.Sounds().Count(); ++s) {
    const TSound& sound = *device.Sounds().Items(s);
    const std::string thing = sformat("sound %d", s + 1);
    facts.add(thing, "kind", soundKindText(sound.Kind));
    facts.add(thing, "number", sformat("%d", sound.Number));
    facts.add(thing, "name", sound.Name);
    // A sound without data stops at kind, number and name.
    if (!sound.HasData()) continue;
    facts.add(thing, "data", sformat("%zu bytes, CRC-32 0x%08X", sound.DataSize(), sound.Crc()));
    std::string problem;
    // When the data validates, the line gives the sound's info and duration; otherwise the problem
    // Validate reports takes its place.
    facts.add(thing, "sound", sound.Validate(problem) ? sound.InfoText() + ", " + durationText(sound.DurationMs()) : problem);
  }
  for (int p = 0; p < device.Programs().Count(); ++p) {
    const TVN5Prog& prog = *device.Programs().Items(p);
    const std::string thing = sformat("program %d", p + 1);
    // Any signal other than Green is shown as red.
    facts.add(thing, "signal", prog.Signal == TSoundSignal::Green ? "зеленый" : "красный");
    facts.add(thing, "start", sformat("%d s", prog.Start));
    facts.add(thing, "active", onOff(prog.Active));
    for (int i = 0; i < prog.Count(); ++i) {
      const TVN5ProgItem& item = *prog.Items(i);
      facts.add(thing, sformat("item %d", i + 1),
                sformat("%s %d s, %s", countTypeText(item.CountType), item.Time, soundChoiceText(device, item.Sound).c_str()));
    }
  }
}

}  // namespace

std::vector<TProjectFact> cheeperFacts(const TCheeperDevice& device) {
  TFactList facts;
  addGeneral(device, facts);
  addPlans(device, facts);
  // Plans are added for every kind; sounds and programs only when the kind has them.
  if (HasSounds(device.Kind())) addSounds(device, facts);
  return facts.take();
}

}  // namespace lir
