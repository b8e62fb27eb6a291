/*
 * Collects from a project everything the passport pages show into a TPassportData.
 * gatherPassportData makes a TGatherer over the project and the script input. Gather first
 * refreshes the project's start phases, which is why the project is taken non-const, and then runs
 * one step per part (header, models, controllers, groups, phases, programs, plans, output blocks,
 * adaptive settings), each appending to data_. Parts refer to one another by position: models by
 * their place in input_.Models, outputs by controller and output index, and groups and plans by
 * their index in the project's lists.
 */
#include "core/documents/PassportData.h"

#include <array>
#include <cstdint>

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveAlgorithms.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/cycles/CycleSteps.h"
#include "core/model/outputblocks/PraSettings.h"

namespace lir {
namespace {

// The parameter of each adaptive algorithm: its variable and the caption the
// pages show (with their own markup).
struct TAlgorithmParam {
  const char* Name;
  const char* Caption;
};
// One entry per adaptive algorithm, in algorithm order; GatherAdaptive reads it by the algorithm's
// index.
constexpr std::array<TAlgorithmParam, kAdaptiveAlgorithmCount> kAlgorithmParams = {{
    {"Alg1param1", "T<sub>экипажное</sub>"},
    {"Alg2param1", "T<sub>экипажное</sub>"},
    {"Alg3param1", "Задержка вызова"},
    {"Alg4param1", "T<sub>фазы</sub>"},
}};

// The signal states whose times a trend lists: each where its time differs
// from the state after it, so only the moments at which something changes
// are told.
constexpr std::array<int, 5> kListedTimeStates = {2, 3, 4, 7, 8};

class TGatherer {
 public:
  TGatherer(TProject& project, const TPassportScriptInput& input) : project_(project), input_(input) {}

  // The refresh runs before any part is gathered, so every later step reads refreshed start
  // phases. data_ is moved out, so each gatherPassportData call uses a fresh gatherer.
  TPassportData Gather() {
    project_.Phases().RefreshStartPhases();
    GatherHeader();
    GatherModels();
    GatherControllers();
    GatherGroups();
    GatherPhases();
    GatherPrograms();
    GatherPlans();
    GatherOutputBlocks();
    GatherAdaptive();
    return std::move(data_);
  }

 private:
  bool HasOption(TProjectOption option) const { return project_.HasOption(option); }

  // Models are matched by address, not by name, so two models of one family stay apart. Answers -1
  // when there is no model list or the model is not in it.
  int ModelPosition(const TLIRModel& model) const {
    if (input_.Models == nullptr) return -1;
    for (int i = 0; i < input_.Models->Count(); ++i) {
      if (&input_.Models->Items(i) == &model) return i;
    }
    return -1;
  }

  TPassportOutputRef OutputRef(const TControllerOutput* output) const {
    if (output == nullptr) return {};
    // The controller's index in the project and the output's index in that controller; a null
    // output gives the default reference.
    return {project_.Controllers().IndexOf(&output->Controller()), output->Controller().Outputs().IndexOf(output)};
  }

  void GatherHeader() {
    TPassportHeader& header = data_.Header;
    header.Description = project_.Name;
    header.CreationDate = passportTimeText(input_.Created);
    header.Version = input_.Version;
    const TLIRModel* model = project_.FirstModel();
    // Without a model, the header keeps only description, date and version, and HasController
    // stays false.
    if (model == nullptr) return;
    header.HasController = true;
    header.AllRedTime = project_.AllRedTime();
    // With output blocks, the season time comes from the block settings. Otherwise it is told only
    // for models that can switch it off, and it stays empty for the rest.
    if (HasOutputBlocks(*model)) {
      const int type = project_.Pra().SummerTimeType();
      const std::string name = SummerTimeTypeName(type);
      // A stored type the program has no name for is still told.
      header.SeasonTime = name.empty() ? sformat("Тип %d", type) : name;
      header.TimeZoneOffset = project_.Pra().TimeZoneOffset();
    } else if (model->HasSeasonTimeSwitchOff()) {
      header.SeasonTime = HasOption(poSeasonTimeOff) ? "Отключен" : "Включен";
    }
    header.CalcTimes = HasOption(poCalcTProm);
    header.ExtYearPlan = HasOption(poExpandYearPlan);
    // System is filled only for models that support some management system.
    if (!model->SupportsAnyManagementSystem()) return;
    header.System = TPassportSystem{HasOption(poAssUdSystem) ? "АСС-УД (Омск)" : "Велмира АСУДД-ВМ",
                                    project_.SystemNumber, HasOption(poOffFilterASUDD) ? "Отключен" : "Включен",
                                    HasOption(poSaveBitDU) ? "Да" : "Нет"};
  }

  // Green and red give 3, red only gives 0, green only gives 2, and neither gives 1.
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
  void GatherModels() {
    if (input_.Models == nullptr) return;
    for (int i = 0; i < input_.Models->Count(); ++i) {
      const TLIRModel& model = input_.Models->Items(i);
      // Models no controller uses are left out, but Position keeps the list index, so it still
      // matches the controllers' Model values.
      if (!ProjectUses(model)) continue;
      TPassportModel told;
      told.Position = i;
      told.Description = trimmedText(model.Description());
      // A count is added only when the description lacks "вых": "Контроллер" with 16 outputs
      // becomes "Контроллер (16 вых.)".
      if (told.Description.find("вых") == std::string::npos) {
        told.Description = sformat("%s (%d вых.)", told.Description.c_str(), model.OutputCount());
      }
      told.Composite = model.Composite();
      if (model.ModelName() == TLIRModel::kComposite48) told.Code = 0;
      if (model.ModelName() == TLIRModel::kComposite64) told.Code = 1;
      told.OutputCount = model.OutputCount();
      for (int j = 0; j < model.OutputCount(); ++j) told.OutputControls.push_back(OutputControlCode(model.Output(j)));
      data_.Models.push_back(std::move(told));
    }
  }

  void GatherControllers() {
    for (int c = 0; c < project_.ControllerCount(); ++c) {
      const TController& controller = *project_.Controllers().Items(c);
      TPassportController told;
      told.Model = ModelPosition(controller.Model());
      told.LampsOnly = HasOption(poLampsHeating);
      for (int j = 0; j < controller.Outputs().Count(); ++j) {
        const TControllerOutput& output = *controller.Outputs().Items(j);
        const TTrendGroup* group = output.Group();
        // Outputs outside any group are skipped, but j stays the output's own index.
        if (group == nullptr) continue;
        told.Outputs.push_back({j, project_.Groups().IndexOf(group), group->SlotOf(output)});
      }
      data_.Controllers.push_back(std::move(told));
    }
  }

  TPassportTrend Trend(const TTrend& trend) const {
    TPassportTrend told;
    told.Kind = trend.Kind();
    told.RedControl = trend.RedControl();
    told.GreenControl = trend.GreenControl();
    for (int k = 0; k < kSlotCount; ++k) {
      const TControllerOutput* output = trend.Output(k);
      if (output != nullptr) told.Outputs.emplace_back(k, OutputRef(output));
    }
    for (const int s : kListedTimeStates) {
      // With times 5 for state 2 and 5 for state 3, state 2 is not listed and state 3 is compared
      // with state 4. A zero time is never listed.
      if (trend.GetTime(s) > 0 && trend.GetTime(s) != trend.GetTime(s + 1)) {
        told.Times.push_back({s, trend.GetTime(s)});
      }
      // Calculated times follow the same rule, and only when the project calculates them.
      if (HasOption(poCalcTProm) && trend.GetUnivTime(s) > 0 && trend.GetUnivTime(s) != trend.GetUnivTime(s + 1)) {
        told.CalcTimes.push_back({s, trend.GetUnivTime(s)});
      }
    }
    return told;
  }

  void GatherGroups() {
    for (int g = 0; g < project_.GroupCount(); ++g) {
      const TTrendGroup& group = *project_.Groups().Items(g);
      TPassportGroup told;
      told.TypeId = group.TypeId();
      for (int i = 0; i < group.Trends().Count(); ++i) {
        const TTrend& trend = *group.Trends().Items(i);
        // Only trends whose kind has Grid set are told, but every group gets an entry, so group
        // indexes match the project's.
        if (trend.KindInfo().Grid) told.Trends.push_back(Trend(trend));
      }
      data_.Groups.push_back(std::move(told));
    }
  }

  static std::vector<int> Numbers(const TPhaseList& list) {
    std::vector<int> numbers;
    for (int p = 0; p < list.Count(); ++p) numbers.push_back(list.Item(p)->Number());
    return numbers;
  }

  void GatherPhases() {
    const TPhaseStg& phases = project_.Phases();
    const TPhaseList& work = phases.WorkPhases();
    for (int p = 0; p < work.Count(); ++p) {
      const TPhase& phase = *work.Item(p);
      TPassportWorkPhase told{phase.Number(), {}};
      for (int k = 0; k < project_.Cycles().Count(); ++k) {
        // One duration per work cycle; missing stored durations become the minimum, so 3 cycles
        // and 2 durations give d0, d1, min.
        told.Durations.push_back(k < phase.Durations().Count() ? phase.Durations().Get(k) : phase.MinDuration());
      }
      data_.Phases.Work.push_back(std::move(told));
    }
    const TPhaseList& special = phases.SpecialPhases();
    for (int p = 0; p < special.Count(); ++p) {
      const TPhase& phase = *special.Item(p);
      // 0 stands for a special phase with no next phase.
      data_.Phases.Special.push_back({phase.Number(), phase.NextPhase() == nullptr ? 0 : phase.NextPhase()->Number()});
    }
    data_.Phases.Call1 = Numbers(phases.Call1Phases());
    data_.Phases.Call2 = Numbers(phases.Call2Phases());
  }

  static std::string StepLabel(int number) {
    if (number == TProgramStep::kTransitionNumber) return ">>";
    if (number == 0) return "КК";
    return "Ф" + std::to_string(number);
  }

  // workCycle: the program's position in the work-cycle list, -1 for a call
  // program.
  void GatherProgram(const TProgram& program, const std::string& variable, int prefix, int workCycle) {
    const TProgramSteps steps = ProgramSteps(project_, program);
    // A program without steps gets no entry, so Programs can be shorter than the cycle list.
    if (steps.Steps.empty()) return;
    TPassportProgram told;
    told.Variable = variable;
    told.Prefix = prefix;
    told.Total = steps.TotalDuration;
    told.TotalMin = steps.TotalMinDuration;
    if (workCycle < 0) {
      // A call program ends in the work phase it returns to, which is not
      // part of the call.
      told.Total -= steps.Steps.back().Duration;
      told.TotalMin -= steps.Steps.back().MinDuration;
    }
    for (const TProgramStep& step : steps.Steps) {
      // The number is read as a signed byte, so 200 becomes -56; the label is made from the
      // unconverted number.
      told.Steps.push_back({static_cast<int>(static_cast<std::int8_t>(step.Number)), step.Index, step.Duration,
                            step.MinDuration, StepLabel(step.Number),
                            std::vector<int>(step.Signals.begin(), step.Signals.end())});
    }
    told.Name = trimmedText(program.Name());
    // Work programs are numbered from 1, or by plain position with an expanded year plan, so cycle
    // 0 gives "№ 1" or "№ 0".
    if (workCycle >= 0) told.Name += sformat(" № %d", HasOption(poExpandYearPlan) ? workCycle : workCycle + 1);
    told.Offset = program.Offset();
    data_.Programs.push_back(std::move(told));
  }

  void GatherPrograms() {
    const TWorkCycles& cycles = project_.Cycles();
    for (int k = 0; k < cycles.Count(); ++k) {
      const std::string variable = sformat("WorkProgs[%d]", k);
      // An expanded year plan tells each cycle itself; otherwise it tells what ProgramFromCycle
      // gives for the cycle. Both are stored under WorkProgs[k].
      if (HasOption(poExpandYearPlan)) {
        GatherProgram(*cycles.Cycle(k), variable, k, k);
      } else {
        GatherProgram(*cycles.ProgramFromCycle(k), variable, k, k);
      }
    }
    const TPhaseList& call1 = project_.Phases().Call1Phases();
    // Call programs are told only when their list's call is active, with workCycle -1 so that
    // their return step is subtracted.
    if (call1.CallActive()) GatherProgram(*cycles.ProgramFromList(call1, "Цикл ТВП1"), "Call1Prog", 254, -1);
    const TPhaseList& call2 = project_.Phases().Call2Phases();
    if (call2.CallActive()) GatherProgram(*cycles.ProgramFromList(call2, "Цикл ТВП2"), "Call2Prog", 255, -1);
  }

  // The plan's own name, or the numbered default when it has none of its own.
  static std::string PlanName(const std::string& name, const char* newName, const char* numbered, int index) {
    std::string text = trimmedText(name);
    // A name left at the default for new plans counts as none: the third such day plan becomes
    // "Суточный план № 3".
    if (text.empty() || text == newName) text = sformat(numbered, index + 1);
    return text;
  }

  int CycleNumber(const TCycle* cycle) const {
    const int code = project_.Cycles().CycleCode(cycle);
    // The two special codes become -1 and -2; every other code passes unchanged.
    if (code == TWorkCycles::kYellowFlashingCode) return -1;
    if (code == TWorkCycles::kOffCode) return -2;
    return code;
  }

  // "hh:mm" of a minute of the day; thousands of plan items, so no printf.
  static std::string ClockText(int minute) {
    const int hours = minute / 60;
    const int minutes = minute % 60;
    // The fast path builds two digits each for hours 0 to 99 and a non-negative minute part, so
    // 605 gives "10:05". Anything else, such as a negative minute, goes through sformat.
    if (hours < 0 || hours > 99 || minutes < 0) return sformat("%.2d:%.2d", hours, minutes);
    return {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
            static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10)};
  }

  void GatherPlans() {
    const TDayPlans& days = project_.DayPlans();
    for (int d = 0; d < days.Count(); ++d) {
      const TDayPlan& plan = *days.Plan(d);
      TPassportDayPlan told{PlanName(plan.Name(), TDayPlan::kNewName, "Суточный план № %d", d), {}};
      for (int j = 0; j < plan.Count(); ++j) {
        const TDayPlanItem& item = *plan.DayItem(j);
        told.Items.push_back({ClockText(item.Time()), CycleNumber(item.Cycle()), item.AbsoluteTime});
      }
      data_.DayPlans.push_back(std::move(told));
    }
    const TWeekPlans& weeks = project_.WeekPlans();
    for (int w = 0; w < weeks.Count(); ++w) {
      const TWeekPlan& plan = *weeks.Plan(w);
      TPassportWeekPlan told{PlanName(plan.Name(), TWeekPlan::kNewName, "Недельный план № %d", w), {}};
      for (int j = 0; j < plan.Count(); ++j) {
        const TWeekPlanItem& item = *plan.WeekItem(j);
        // Week items name their day plan by its index in the day-plan list; year items likewise
        // name their week plan by index.
        told.Items.push_back({item.Day(), days.IndexOf(item.DayPlan())});
      }
      data_.WeekPlans.push_back(std::move(told));
    }
    const TYearPlan& year = project_.YearPlan();
    for (int j = 0; j < year.Count(); ++j) {
      const TYearPlanItem& item = *year.YearItem(j);
      data_.YearPlan.push_back({yearPlanDateText(item.Day()), weeks.IndexOf(item.WeekPlan())});
    }
  }

  void GatherOutputBlocks() {
    const TLIRModel* model = project_.FirstModel();
    // A null channel becomes the default output reference.
    if (model == nullptr || !HasOutputBlocks(*model)) return;
    const TPRASettings& pra = project_.Pra();
    for (int b = 0; b < pra.BlockCount(); ++b) {
      const TPRABlock& block = pra.Block(b);
      std::vector<TPassportOutputRef> channels;
      for (int c = 0; c < block.ChannelCount(); ++c) channels.push_back(OutputRef(block.Channel(c)));
      data_.OutputBlocks.push_back(std::move(channels));
    }
  }

  void GatherAdaptive() {
    const TAdaptiveSettings& adaptive = project_.Adaptive();
    TPassportAdaptive& told = data_.Adaptive;
    told.Enabled = HasOption(poAdaptive);
    for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) {
      const TAlgorithmParam& param = kAlgorithmParams[static_cast<std::size_t>(a)];
      TPassportAlgorithm algorithm{AdaptiveAlgorithmInfo(a).Name, param.Name, param.Caption, adaptive.AlgParam(a), {}};
      for (int n = 0; n < adaptive.DetectorCount(); ++n) {
        const TDetector& detector = *adaptive.Detector(n);
        // Each detector goes to its algorithm's entry and keeps n, its position in the whole
        // detector list.
        if (detector.Algorithm() != a) continue;
        algorithm.Detectors.push_back(
            {n, detector.Number(), detector.PhaseNumber(), detector.Weight(), detector.Comment()});
      }
      told.Algorithms.push_back(std::move(algorithm));
    }
    told.UseDetectors1to8 = adaptive.UseDetectors1to8();
    told.UseDetectors9to16 = adaptive.UseDetectors9to16();
    // Detectors16 is the inverse of MicrocycleSwap.
    told.Detectors16 = !adaptive.MicrocycleSwap();
  }

  // The project and the input must outlive the gatherer.
  TProject& project_;
  const TPassportScriptInput& input_;
  TPassportData data_;
};

}  // namespace

TPassportData gatherPassportData(TProject& project, const TPassportScriptInput& input) {
  return TGatherer(project, input).Gather();
}

}  // namespace lir
