#include "core/documents/PassportScript.h"

#include <array>
#include <cstdint>
#include <memory>

#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveAlgorithms.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/cycles/CycleSteps.h"
#include "core/model/outputblocks/PraSettings.h"

namespace lir {
namespace {

const char* boolWord(bool value) { return value ? "true" : "false"; }

// The parameter of each adaptive algorithm: its variable and the caption the
// pages show (with their own markup).
struct TAlgorithmParam {
  const char* Name;
  const char* Caption;
};
constexpr std::array<TAlgorithmParam, kAdaptiveAlgorithmCount> kAlgorithmParams = {{
    {"Alg1param1", "T<sub>экипажное</sub>"},
    {"Alg2param1", "T<sub>экипажное</sub>"},
    {"Alg3param1", "Задержка вызова"},
    {"Alg4param1", "T<sub>фазы</sub>"},
}};

// The signal states whose times a trend block lists: each where its time
// differs from the state after it, so only the moments at which something
// changes are written.
constexpr std::array<int, 5> kListedTimeStates = {2, 3, 4, 7, 8};

class TScriptWriter {
 public:
  TScriptWriter(TProject& project, const TPassportScriptInput& input) : project_(project), input_(input) {}

  std::vector<std::string> Write() {
    project_.Phases().RefreshStartPhases();
    WriteHeader();
    WriteModels();
    WriteControllers();
    WriteGroups();
    WritePhases();
    WritePrograms();
    WriteDayPlans();
    WriteWeekPlans();
    WriteYearPlan();
    WriteOutputBlocks();
    WriteAdaptive();
    return std::move(lines_);
  }

 private:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void AddString(const char* name, const std::string& value) {
    Add(sformat("%s = \"%s\";", name, scriptText(value).c_str()));
  }

  bool HasOption(TProjectOption option) const { return project_.HasOption(option); }

  int ModelPosition(const TLIRModel& model) const {
    if (input_.Models == nullptr) return -1;
    for (int i = 0; i < input_.Models->Count(); ++i) {
      if (&input_.Models->Items(i) == &model) return i;
    }
    return -1;
  }

  int ControllerPosition(const TControllerOutput& output) const {
    return project_.Controllers().IndexOf(&output.Controller());
  }
  static int OutputPosition(const TControllerOutput& output) { return output.Controller().Outputs().IndexOf(&output); }

  void WriteHeader() {
    AddString("Description", project_.Name);
    AddString("CreationDate", passportTimeText(input_.Created));
    AddString("Version", input_.Version);
    const TLIRModel* model = project_.FirstModel();
    if (model == nullptr) return;
    Add(sformat("AllRedTime = %d;", project_.AllRedTime()));
    if (HasOutputBlocks(*model)) {
      const int type = project_.Pra().SummerTimeType();
      const std::string name = SummerTimeTypeName(type);
      // A stored type the program has no name for is still told.
      AddString("SeasonTime", name.empty() ? sformat("Тип %d", type) : name);
      Add(sformat("TimeZoneOffset = %d;", project_.Pra().TimeZoneOffset()));
    } else if (model->HasSeasonTimeSwitchOff()) {
      AddString("SeasonTime", HasOption(poSeasonTimeOff) ? "Отключен" : "Включен");
    }
    Add(sformat("IsCalcTimes = %s;", boolWord(HasOption(poCalcTProm))));
    Add(sformat("IsExtYearPlan = %s;", boolWord(HasOption(poExpandYearPlan))));
    if (!model->SupportsAnyManagementSystem()) {
      Add("SystemID = -1;");
      return;
    }
    AddString("ASSUDSystem", HasOption(poAssUdSystem) ? "АСС-УД (Омск)" : "Велмира АСУДД-ВМ");
    Add(sformat("SystemID = %d;", project_.SystemNumber));
    AddString("ASUDDFilter", HasOption(poOffFilterASUDD) ? "Отключен" : "Включен");
    AddString("BittDU", HasOption(poSaveBitDU) ? "Да" : "Нет");
  }

  static int OutputControlCode(const TLIRModelOutput& output) {
    const bool green = output.Control().Contains(ceGreenMonitoring);
    const bool red = output.Control().Contains(ceRedMonitoring);
    if (green && red) return 3;
    if (red) return 0;
    if (green) return 2;
    return 1;
  }

  bool ProjectUses(const TLIRModel& model) const {
    for (int c = 0; c < project_.ControllerCount(); ++c) {
      if (&project_.Controllers().Items(c)->Model() == &model) return true;
    }
    return false;
  }

  // Every value describes model i itself: a project may hold a second model
  // of the first one's family.
  void WriteModels() {
    if (input_.Models == nullptr) return;
    for (int i = 0; i < input_.Models->Count(); ++i) {
      const TLIRModel& model = input_.Models->Items(i);
      if (!ProjectUses(model)) continue;
      std::string description = trimmedText(model.Description());
      if (description.find("вых") == std::string::npos) {
        description = sformat("%s (%d вых.)", description.c_str(), model.OutputCount());
      }
      int code = 2;
      if (model.ModelName() == TLIRModel::kComposite48) code = 0;
      if (model.ModelName() == TLIRModel::kComposite64) code = 1;
      Add(sformat("ModelList[%d] = new Model('%s', '%d', '%d', '%d', '%d');", i, scriptText(description).c_str(),
                  model.Composite() ? 1 : 0, code, model.OutputCount() / 3, model.OutputCount() % 3));
      Add(sformat("with (ModelList[%d]) {", i));
      for (int j = 0; j < model.OutputCount(); ++j) {
        Add(sformat("\tOutputs[%d] = new ModelOutput(%d);", j, OutputControlCode(model.Output(j))));
      }
      Add("}");
    }
  }

  void WriteControllers() {
    for (int c = 0; c < project_.ControllerCount(); ++c) {
      const TController& controller = *project_.Controllers().Items(c);
      Add(sformat("ControllerList[%d] = new Controller(%d,%d);", c, ModelPosition(controller.Model()),
                  HasOption(poLampsHeating) ? 0 : 1));
      Add(sformat("with (ControllerList[%d]){", c));
      for (int j = 0; j < controller.Outputs().Count(); ++j) {
        const TControllerOutput& output = *controller.Outputs().Items(j);
        const TTrendGroup* group = output.Group();
        if (group == nullptr) continue;
        Add(sformat("\tOutputs[%d] = new ControllerOutput(%d, %d);", j, project_.Groups().IndexOf(group),
                    group->SlotOf(output)));
      }
      Add("}");
    }
  }

  void WriteTrend(const TTrend& trend, int t) {
    Add(sformat("\tTrends[%d] = new Trend(%d, %d, %d);", t, trend.Kind(), trend.RedControl() ? 1 : 0,
                trend.GreenControl() ? 1 : 0));
    Add(sformat("\twith (Trends[%d]){", t));
    for (int k = 0; k < kSlotCount; ++k) {
      const TControllerOutput* output = trend.Output(k);
      if (output == nullptr) continue;
      Add(sformat("\t\tOutputs[%d] = new TrendOutput(%d, %d);", k, ControllerPosition(*output), OutputPosition(*output)));
    }
    for (const int s : kListedTimeStates) {
      if (trend.GetTime(s) > 0 && trend.GetTime(s) != trend.GetTime(s + 1)) {
        Add(sformat("\t\tTimes[%d] = %d;", s, trend.GetTime(s)));
      }
      if (HasOption(poCalcTProm) && trend.GetUnivTime(s) > 0 && trend.GetUnivTime(s) != trend.GetUnivTime(s + 1)) {
        Add(sformat("\t\tCalcTimes[%d] = %d;", s, trend.GetUnivTime(s)));
      }
    }
    Add("\t}");
  }

  void WriteGroups() {
    for (int g = 0; g < project_.GroupCount(); ++g) {
      const TTrendGroup& group = *project_.Groups().Items(g);
      Add(sformat("TrendGroupList[%d] = new TrendGroup(%d);", g, group.TypeId()));
      Add(sformat("with (TrendGroupList[%d]){", g));
      int t = 0;
      for (int i = 0; i < group.Trends().Count(); ++i) {
        const TTrend& trend = *group.Trends().Items(i);
        if (trend.KindInfo().Grid) WriteTrend(trend, t++);
      }
      Add("}");
    }
  }

  void WriteCycleBlock(const TPhase& phase, int p) {
    Add(sformat("with (WorkPhaseList[%d]){", p));
    for (int k = 0; k < project_.Cycles().Count(); ++k) {
      const int duration = k < phase.Durations().Count() ? phase.Durations().Get(k) : phase.MinDuration();
      Add(sformat("\tCycles[%d] = %d;", k, duration));
    }
    Add("}");
  }

  void WritePhaseList(const TPhaseList& list, const char* name) {
    for (int p = 0; p < list.Count(); ++p) Add(sformat("%s[%d] = new Phase(%d);", name, p, list.Item(p)->Number()));
  }

  void WritePhases() {
    const TPhaseStg& phases = project_.Phases();
    const TPhaseList& work = phases.WorkPhases();
    for (int p = 0; p < work.Count(); ++p) {
      Add(sformat("%s[%d] = new Phase(%d);", "WorkPhaseList", p, work.Item(p)->Number()));
      WriteCycleBlock(*work.Item(p), p);
    }
    for (int p = 0; p < work.Count(); ++p) WriteCycleBlock(*work.Item(p), p);
    const TPhaseList& special = phases.SpecialPhases();
    for (int p = 0; p < special.Count(); ++p) {
      const TPhase& phase = *special.Item(p);
      Add(sformat("%s[%d] = new PhaseEx(%d, %d);", "DispPhaseList", p, phase.Number(),
                  phase.NextPhase() == nullptr ? 0 : phase.NextPhase()->Number()));
    }
    WritePhaseList(phases.Call1Phases(), "Call1PhaseList");
    WritePhaseList(phases.Call2Phases(), "Call2PhaseList");
  }

  static std::string StepLabel(int number) {
    if (number == TProgramStep::kTransitionNumber) return ">>";
    if (number == 0) return "КК";
    return sformat("Ф%d", number);
  }

  // workCycle: the program's position in the work-cycle list, -1 for a call
  // program.
  void WriteProgram(const TProgram& program, const std::string& variable, int prefix, int workCycle) {
    const TProgramSteps steps = ProgramSteps(project_, program);
    if (steps.Steps.empty()) return;
    int total = steps.TotalDuration;
    int totalMin = steps.TotalMinDuration;
    if (workCycle < 0) {
      // A call program ends in the work phase it returns to, which is not
      // part of the call.
      total -= steps.Steps.back().Duration;
      totalMin -= steps.Steps.back().MinDuration;
    }
    std::string names;
    for (std::size_t i = 0; i < steps.Steps.size(); ++i) {
      const TProgramStep& step = steps.Steps[i];
      const std::string name = sformat("step%d_%zu", prefix, i);
      Add(sformat("%s = new Step(%d,%d,%d,%d,'%s');", name.c_str(), static_cast<int>(static_cast<std::int8_t>(step.Number)),
                  step.Index, step.Duration, step.MinDuration, StepLabel(step.Number).c_str()));
      std::string states;
      for (std::size_t s = 0; s < step.Signals.size(); ++s) {
        states += sformat(s == 0 ? "%d" : ",%d", step.Signals[s]);
      }
      Add(name + ".TrendStates = [" + states + "];");
      names += (i == 0 ? "" : ",") + name;
    }
    std::string display = trimmedText(program.Name());
    if (workCycle >= 0) display += sformat(" № %d", HasOption(poExpandYearPlan) ? workCycle : workCycle + 1);
    Add(sformat("%s = new Program(%d,%d,'%s',%d);", variable.c_str(), total, totalMin, scriptText(display).c_str(),
                program.Offset()));
    Add(variable + ".Steps = [" + names + "];");
  }

  void WritePrograms() {
    const TWorkCycles& cycles = project_.Cycles();
    for (int k = 0; k < cycles.Count(); ++k) {
      const std::string variable = sformat("WorkProgs[%d]", k);
      if (HasOption(poExpandYearPlan)) {
        WriteProgram(*cycles.Cycle(k), variable, k, k);
      } else {
        WriteProgram(*cycles.ProgramFromCycle(k), variable, k, k);
      }
    }
    const TPhaseList& call1 = project_.Phases().Call1Phases();
    if (call1.CallActive()) WriteProgram(*cycles.ProgramFromList(call1, "Цикл ТВП1"), "Call1Prog", 254, -1);
    const TPhaseList& call2 = project_.Phases().Call2Phases();
    if (call2.CallActive()) WriteProgram(*cycles.ProgramFromList(call2, "Цикл ТВП2"), "Call2Prog", 255, -1);
  }

  // The plan's own name, or the numbered default when it has none of its own.
  static std::string PlanName(const std::string& name, const char* newName, const char* numbered, int index) {
    std::string text = trimmedText(name);
    if (text.empty() || text == newName) text = sformat(numbered, index + 1);
    return scriptText(text);
  }

  int CycleNumber(const TCycle* cycle) const {
    const int code = project_.Cycles().CycleCode(cycle);
    if (code == TWorkCycles::kYellowFlashingCode) return -1;
    if (code == TWorkCycles::kOffCode) return -2;
    return code;
  }

  void WriteDayPlans() {
    const TDayPlans& plans = project_.DayPlans();
    for (int d = 0; d < plans.Count(); ++d) {
      const TDayPlan& plan = *plans.Plan(d);
      Add(sformat("DayPlanList[%d] = new DayPlan('%s');", d,
                  PlanName(plan.Name(), TDayPlan::kNewName, "Суточный план № %d", d).c_str()));
      Add(sformat("with (DayPlanList[%d]){", d));
      for (int j = 0; j < plan.Count(); ++j) {
        const TDayPlanItem& item = *plan.DayItem(j);
        Add(sformat("\tItems[%d] = new DayPlanItem('%.2d:%.2d', %d, %s);", j, item.Time() / 60, item.Time() % 60,
                    CycleNumber(item.Cycle()), boolWord(item.AbsoluteTime)));
      }
      Add("}");
    }
  }

  void WriteWeekPlans() {
    const TWeekPlans& plans = project_.WeekPlans();
    for (int w = 0; w < plans.Count(); ++w) {
      const TWeekPlan& plan = *plans.Plan(w);
      Add(sformat("WeekPlanList[%d] = new WeekPlan('%s');", w,
                  PlanName(plan.Name(), TWeekPlan::kNewName, "Недельный план № %d", w).c_str()));
      Add(sformat("with (WeekPlanList[%d]){", w));
      for (int j = 0; j < plan.Count(); ++j) {
        const TWeekPlanItem& item = *plan.WeekItem(j);
        Add(sformat("\tItems[%d] = new WeekPlanItem(%d, %d);", j, item.Day(),
                    project_.DayPlans().IndexOf(item.DayPlan())));
      }
      Add("}");
    }
  }

  void WriteYearPlan() {
    const TYearPlan& plan = project_.YearPlan();
    for (int j = 0; j < plan.Count(); ++j) {
      const TYearPlanItem& item = *plan.YearItem(j);
      Add(sformat("YearPlan[%d] = new YearPlanItem('%s', %d);", j, yearPlanDateText(item.Day()).c_str(),
                  project_.WeekPlans().IndexOf(item.WeekPlan())));
    }
  }

  void WriteOutputBlocks() {
    const TLIRModel* model = project_.FirstModel();
    if (model == nullptr || !HasOutputBlocks(*model)) return;
    const TPRASettings& pra = project_.Pra();
    for (int b = 0; b < pra.BlockCount(); ++b) {
      const TPRABlock& block = pra.Block(b);
      Add(sformat("PRAList[%d] = new PRA();", b));
      Add(sformat("with (PRAList[%d]) {", b));
      for (int c = 0; c < block.ChannelCount(); ++c) {
        const TControllerOutput* output = block.Channel(c);
        Add(sformat("\tOutputs[%d] = new PRAOutput(%d, %d);", c, output ? ControllerPosition(*output) : -1,
                    output ? OutputPosition(*output) : -1));
      }
      Add("}");
    }
  }

  void WriteAdaptive() {
    const TAdaptiveSettings& adaptive = project_.Adaptive();
    if (HasOption(poAdaptive)) Add("IsAdaptiveControl = true;");
    std::string algorithms;
    for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) {
      const TAlgorithmParam& param = kAlgorithmParams[static_cast<std::size_t>(a)];
      Add(sformat("%s = new AlgParam('%s','%d с');", param.Name, param.Caption, adaptive.AlgParam(a)));
      std::string detectors;
      for (int n = 0; n < adaptive.DetectorCount(); ++n) {
        const TDetector& detector = *adaptive.Detector(n);
        if (detector.Algorithm() != a) continue;
        const std::string name = sformat("detector_%d", n);
        Add(sformat("%s = new Detector(%d,%d,%d,'%s');", name.c_str(), detector.Number(), detector.PhaseNumber(),
                    detector.Weight(), scriptText(detector.Comment()).c_str()));
        detectors += (detectors.empty() ? "" : ",") + name;
      }
      Add(sformat("Algorithm_%d = new AdaptiveAlgorithm(%d,'%s',[%s],[%s]);", a, a, AdaptiveAlgorithmInfo(a).Name,
                  param.Name, detectors.c_str()));
      algorithms += sformat(a == 0 ? "Algorithm_%d" : ",Algorithm_%d", a);
    }
    Add(sformat("AdaptiveAlgs = new AdaptiveAlgorithms([%s],%s,%s,%s);", algorithms.c_str(),
                boolWord(adaptive.UseDetectors1to8()), boolWord(adaptive.UseDetectors9to16()),
                boolWord(!adaptive.MicrocycleSwap())));
  }

  TProject& project_;
  const TPassportScriptInput& input_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> passportScriptLines(TProject& project, const TPassportScriptInput& input) {
  return TScriptWriter(project, input).Write();
}

std::string passportScriptFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return utf8ToCp1251(text);
}

}  // namespace lir
