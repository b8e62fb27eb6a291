#include "core/documents/PassportScript.h"

#include "core/common/Cp1251.h"
#include "core/common/Format.h"

namespace lir {
namespace {

const char* boolWord(bool value) { return value ? "true" : "false"; }

template <typename T, typename F>
std::string joined(const std::vector<T>& items, F text) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) line += (i == 0 ? "" : ",") + text(items[i], i);
  return line;
}

class TScriptWriter {
 public:
  explicit TScriptWriter(const TPassportData& data) : data_(data) {}

  std::vector<std::string> Write() {
    WriteHeader();
    WriteModels();
    WriteControllers();
    WriteGroups();
    WritePhases();
    for (const TPassportProgram& program : data_.Programs) WriteProgram(program);
    WritePlans();
    WriteOutputBlocks();
    WriteAdaptive();
    return std::move(lines_);
  }

 private:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void AddString(const char* name, const std::string& value) {
    Add(sformat("%s = \"%s\";", name, scriptText(value).c_str()));
  }

  void WriteHeader() {
    const TPassportHeader& header = data_.Header;
    AddString("Description", header.Description);
    AddString("CreationDate", header.CreationDate);
    AddString("Version", header.Version);
    if (!header.HasController) return;
    Add(sformat("AllRedTime = %d;", header.AllRedTime));
    if (header.SeasonTime) AddString("SeasonTime", *header.SeasonTime);
    if (header.TimeZoneOffset) Add(sformat("TimeZoneOffset = %d;", *header.TimeZoneOffset));
    Add(sformat("IsCalcTimes = %s;", boolWord(header.CalcTimes)));
    Add(sformat("IsExtYearPlan = %s;", boolWord(header.ExtYearPlan)));
    if (!header.System) {
      Add("SystemID = -1;");
      return;
    }
    AddString("ASSUDSystem", header.System->Name);
    Add(sformat("SystemID = %d;", header.System->Id));
    AddString("ASUDDFilter", header.System->Filter);
    AddString("BittDU", header.System->BitDU);
  }

  void WriteModels() {
    for (const TPassportModel& model : data_.Models) {
      Add(sformat("ModelList[%d] = new Model('%s', '%d', '%d', '%d', '%d');", model.Position,
                  scriptText(model.Description).c_str(), model.Composite ? 1 : 0, model.Code, model.OutputCount / 3,
                  model.OutputCount % 3));
      Add(sformat("with (ModelList[%d]) {", model.Position));
      for (std::size_t j = 0; j < model.OutputControls.size(); ++j) {
        Add(sformat("\tOutputs[%zu] = new ModelOutput(%d);", j, model.OutputControls[j]));
      }
      Add("}");
    }
  }

  void WriteControllers() {
    for (std::size_t c = 0; c < data_.Controllers.size(); ++c) {
      const TPassportController& controller = data_.Controllers[c];
      Add(sformat("ControllerList[%zu] = new Controller(%d,%d);", c, controller.Model,
                  controller.LampsOnly ? 0 : 1));
      Add(sformat("with (ControllerList[%zu]){", c));
      for (const TPassportControllerOutput& output : controller.Outputs) {
        Add(sformat("\tOutputs[%d] = new ControllerOutput(%d, %d);", output.Output, output.Group, output.Slot));
      }
      Add("}");
    }
  }

  void WriteTrend(const TPassportTrend& trend, std::size_t t) {
    Add(sformat("\tTrends[%zu] = new Trend(%d, %d, %d);", t, trend.Kind, trend.RedControl ? 1 : 0,
                trend.GreenControl ? 1 : 0));
    Add(sformat("\twith (Trends[%zu]){", t));
    for (const auto& [slot, output] : trend.Outputs) {
      Add(sformat("\t\tOutputs[%d] = new TrendOutput(%d, %d);", slot, output.Controller, output.Output));
    }
    // The plain and the calculated time of one state go together.
    std::size_t calc = 0;
    for (const TPassportStateTime& time : trend.Times) {
      for (; calc < trend.CalcTimes.size() && trend.CalcTimes[calc].State < time.State; ++calc) AddCalc(trend, calc);
      Add(sformat("\t\tTimes[%d] = %d;", time.State, time.Time));
    }
    for (; calc < trend.CalcTimes.size(); ++calc) AddCalc(trend, calc);
    Add("\t}");
  }
  void AddCalc(const TPassportTrend& trend, std::size_t i) {
    Add(sformat("\t\tCalcTimes[%d] = %d;", trend.CalcTimes[i].State, trend.CalcTimes[i].Time));
  }

  void WriteGroups() {
    for (std::size_t g = 0; g < data_.Groups.size(); ++g) {
      Add(sformat("TrendGroupList[%zu] = new TrendGroup(%d);", g, data_.Groups[g].TypeId));
      Add(sformat("with (TrendGroupList[%zu]){", g));
      for (std::size_t t = 0; t < data_.Groups[g].Trends.size(); ++t) WriteTrend(data_.Groups[g].Trends[t], t);
      Add("}");
    }
  }

  void WriteCycleBlock(const TPassportWorkPhase& phase, std::size_t p) {
    Add(sformat("with (WorkPhaseList[%zu]){", p));
    for (std::size_t k = 0; k < phase.Durations.size(); ++k) Add(sformat("\tCycles[%zu] = %d;", k, phase.Durations[k]));
    Add("}");
  }

  void WritePhaseList(const std::vector<int>& numbers, const char* name) {
    for (std::size_t p = 0; p < numbers.size(); ++p) Add(sformat("%s[%zu] = new Phase(%d);", name, p, numbers[p]));
  }

  void WritePhases() {
    const TPassportPhases& phases = data_.Phases;
    for (std::size_t p = 0; p < phases.Work.size(); ++p) {
      Add(sformat("%s[%zu] = new Phase(%d);", "WorkPhaseList", p, phases.Work[p].Number));
      WriteCycleBlock(phases.Work[p], p);
    }
    // The pages read the cycle blocks a second time, on their own.
    for (std::size_t p = 0; p < phases.Work.size(); ++p) WriteCycleBlock(phases.Work[p], p);
    for (std::size_t p = 0; p < phases.Special.size(); ++p) {
      Add(sformat("%s[%zu] = new PhaseEx(%d, %d);", "DispPhaseList", p, phases.Special[p].Number,
                  phases.Special[p].Next));
    }
    WritePhaseList(phases.Call1, "Call1PhaseList");
    WritePhaseList(phases.Call2, "Call2PhaseList");
  }

  void WriteProgram(const TPassportProgram& program) {
    auto stepName = [&](std::size_t i) { return sformat("step%d_%zu", program.Prefix, i); };
    for (std::size_t i = 0; i < program.Steps.size(); ++i) {
      const TPassportStep& step = program.Steps[i];
      const std::string name = stepName(i);
      Add(sformat("%s = new Step(%d,%d,%d,%d,'%s');", name.c_str(), step.Number, step.Index, step.Duration,
                  step.MinDuration, step.Label.c_str()));
      Add(name + ".TrendStates = [" + joined(step.States, [](int s, std::size_t) { return std::to_string(s); }) +
          "];");
    }
    Add(sformat("%s = new Program(%d,%d,'%s',%d);", program.Variable.c_str(), program.Total, program.TotalMin,
                scriptText(program.Name).c_str(), program.Offset));
    Add(program.Variable + ".Steps = [" +
        joined(program.Steps, [&](const TPassportStep&, std::size_t i) { return stepName(i); }) + "];");
  }

  void WritePlans() {
    for (std::size_t d = 0; d < data_.DayPlans.size(); ++d) {
      const TPassportDayPlan& plan = data_.DayPlans[d];
      Add(sformat("DayPlanList[%zu] = new DayPlan('%s');", d, scriptText(plan.Name).c_str()));
      Add(sformat("with (DayPlanList[%zu]){", d));
      for (std::size_t j = 0; j < plan.Items.size(); ++j) {
        const TPassportDayItem& item = plan.Items[j];
        Add(sformat("\tItems[%zu] = new DayPlanItem('%s', %d, %s);", j, item.Start.c_str(), item.Cycle,
                    boolWord(item.Absolute)));
      }
      Add("}");
    }
    for (std::size_t w = 0; w < data_.WeekPlans.size(); ++w) {
      const TPassportWeekPlan& plan = data_.WeekPlans[w];
      Add(sformat("WeekPlanList[%zu] = new WeekPlan('%s');", w, scriptText(plan.Name).c_str()));
      Add(sformat("with (WeekPlanList[%zu]){", w));
      for (std::size_t j = 0; j < plan.Items.size(); ++j) {
        Add(sformat("\tItems[%zu] = new WeekPlanItem(%d, %d);", j, plan.Items[j].Day, plan.Items[j].DayPlan));
      }
      Add("}");
    }
    for (std::size_t j = 0; j < data_.YearPlan.size(); ++j) {
      Add(sformat("YearPlan[%zu] = new YearPlanItem('%s', %d);", j, data_.YearPlan[j].Date.c_str(),
                  data_.YearPlan[j].WeekPlan));
    }
  }

  void WriteOutputBlocks() {
    for (std::size_t b = 0; b < data_.OutputBlocks.size(); ++b) {
      Add(sformat("PRAList[%zu] = new PRA();", b));
      Add(sformat("with (PRAList[%zu]) {", b));
      const auto& channels = data_.OutputBlocks[b];
      for (std::size_t c = 0; c < channels.size(); ++c) {
        Add(sformat("\tOutputs[%zu] = new PRAOutput(%d, %d);", c, channels[c].Controller, channels[c].Output));
      }
      Add("}");
    }
  }

  void WriteAdaptive() {
    const TPassportAdaptive& adaptive = data_.Adaptive;
    if (adaptive.Enabled) Add("IsAdaptiveControl = true;");
    std::string algorithms;
    for (std::size_t a = 0; a < adaptive.Algorithms.size(); ++a) {
      const TPassportAlgorithm& algorithm = adaptive.Algorithms[a];
      Add(sformat("%s = new AlgParam('%s','%d с');", algorithm.ParamName.c_str(), algorithm.ParamCaption.c_str(),
                  algorithm.Param));
      for (const TPassportDetector& detector : algorithm.Detectors) {
        Add(sformat("detector_%d = new Detector(%d,%d,%d,'%s');", detector.Position, detector.Number, detector.Phase,
                    detector.Weight, scriptText(detector.Comment).c_str()));
      }
      const std::string detectors = joined(algorithm.Detectors, [](const TPassportDetector& d, std::size_t) {
        return sformat("detector_%d", d.Position);
      });
      Add(sformat("Algorithm_%zu = new AdaptiveAlgorithm(%zu,'%s',[%s],[%s]);", a, a, algorithm.Name.c_str(),
                  algorithm.ParamName.c_str(), detectors.c_str()));
      algorithms += sformat(a == 0 ? "Algorithm_%zu" : ",Algorithm_%zu", a);
    }
    Add(sformat("AdaptiveAlgs = new AdaptiveAlgorithms([%s],%s,%s,%s);", algorithms.c_str(),
                boolWord(adaptive.UseDetectors1to8), boolWord(adaptive.UseDetectors9to16),
                boolWord(adaptive.Detectors16)));
  }

  const TPassportData& data_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> passportScriptLines(const TPassportData& data) { return TScriptWriter(data).Write(); }

std::vector<std::string> passportScriptLines(TProject& project, const TPassportScriptInput& input) {
  return passportScriptLines(gatherPassportData(project, input));
}

std::string passportScriptFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return utf8ToCp1251(text);
}

}  // namespace lir
