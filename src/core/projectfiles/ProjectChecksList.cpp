/*
 * Reads a project against a controller model and changes nothing. FirstPlainStop tries the stops
 * that need no answer, in a fixed order. IncompatibilityList numbers only the items that apply,
 * through TNumberedList, so the numbers run on without gaps. FindProjectCheckFindings reaches the
 * same decisions as the interactive checks, in the same order, with every question taken as No.
 * The small predicates are shared with the correction code, so what the list names is exactly what
 * gets cut.
 */
#include "core/projectfiles/ProjectChecksList.h"

#include "core/common/Format.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"

namespace lir {

// Used both as the question of the interactive check and as the blocking text of the findings.
const char* const kNoAdaptiveDetectorsQuestion =
    "На вкладке адаптивного управления нет датчиков либо не задействована ни одна из фаз.\r\n"
    "Хотите продолжиить и полностью отключить адаптивное управление?";

namespace {

constexpr const char* kEmptyCyclesStop =
    "Невозможно создать конфигурацию: найдены пустые рабочие циклы.\r\n"
    "Каждый задействованный цикл должен содержать минимум одну фазу.";
constexpr const char* kOnlyOffStop = "Невозможно создать конфигурацию: в суточных планах нет циклов, кроме ОС.";

// Only a cycle referenced from somewhere (RefCount above 0) with no phases counts; an unused empty
// cycle does not stop the build.
bool emptyCycleInUse(const TProject& project) {
  const TWorkCycles& cycles = project.Cycles();
  for (int c = 0; c < cycles.Count(); ++c) {
    if (cycles.Cycle(c)->RefCount() > 0 && cycles.Cycle(c)->Count() == 0) return true;
  }
  return false;
}

// Stops at the first day-plan item whose cycle code is not kOffCode; no day plans, or plans
// without items, give false and lead to kOnlyOffStop.
bool dayPlansRunAnythingButOff(const TProject& project) {
  const TDayPlans& plans = project.DayPlans();
  for (int p = 0; p < plans.Count(); ++p) {
    const TDayPlan& plan = *plans.Plan(p);
    for (int i = 0; i < plan.Count(); ++i) {
      if (project.Cycles().CycleCode(plan.DayItem(i)->Cycle()) != TWorkCycles::kOffCode) return true;
    }
  }
  return false;
}

// Counts plans, not items: with a maximum of 4, two plans of 5 items and one of 3 give 2.
int overfullDayPlans(const TProject& project, int maxItems) {
  int count = 0;
  const TDayPlans& plans = project.DayPlans();
  for (int p = 0; p < plans.Count(); ++p) count += plans.Plan(p)->Count() > maxItems ? 1 : 0;
  return count;
}

// The items share one counter and one layout: the number, the text, CR LF.
class TNumberedList {
 public:
  // The number of the next item.
  int Next() { return counter_++; }
  // Each Add takes the number from Next in the same call, so the counter and the lines stay in
  // step.
  void Add(const std::string& item) {
    text_ += item;
    text_ += "\r\n";
  }
  // An item whose text carries its own line break.
  void AddEndingItsLine(const std::string& item) { text_ += item; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  // Starts at 1, so the first item reads "1. …".
  int counter_ = 1;
};

}  // namespace

// Only the output-block stop sets ShowMaxBrokenBlocks; an empty MaxBrokenBlocksProblem means the
// failed-blocks count is acceptable.
std::optional<TCheckStop> FirstPlainStop(const TProject& project, const TLIRModel& model) {
  if (project.HasOption(poExpandYearPlan) && emptyCycleInUse(project)) return TCheckStop{kEmptyCyclesStop};
  if (!dayPlansRunAnythingButOff(project)) return TCheckStop{kOnlyOffStop};
  if (HasOutputBlocks(model)) {
    std::string problem = project.Pra().MaxBrokenBlocksProblem();
    if (!problem.empty()) return TCheckStop{std::move(problem), true};
  }
  return std::nullopt;
}

// In use means at least one phase is bound to a detector.
bool AdaptiveControlInUse(const TProject& project) { return project.Adaptive().AnyPhaseBound(); }

bool CallListsLinked(const TProject& project) {
  return project.Phases().Call1Phases().CallActive() || project.Phases().Call2Phases().CallActive();
}

// Either condition alone refuses relative items.
bool RelativeTimeRefused(const TProject& project, const TLIRModel& model) {
  return !model.HasRelativeDayPlanTime() || project.HasOption(poExpandYearPlan);
}

bool CallsRefusedByExtendedYearPlan(const TProject& project, const TLIRModel& model) {
  return project.HasOption(poExpandYearPlan) && model.HasExtendedYearPlan() &&
         !model.AllowsCallsWithExtendedYearPlan() && CallListsLinked(project);
}

bool Call1CalledWithoutInputs(const TProject& project, const TLIRModel& model) {
  return project.HasOption(poAdaptive) && model.InputCount() == 0 && project.Adaptive().UsesCall1Target();
}

// Next is called only for a check that hits: 20 cycles against a maximum of 16, plus relative
// times, give items "1." and "2.".
std::string IncompatibilityList(const TProject& project, const TLIRModel& model) {
  TNumberedList list;
  const auto on = [&project](TProjectOption option) { return project.HasOption(option); };

  const int cycles = project.Cycles().Count();
  if (cycles > model.MaxWorkCycles()) {
    list.Add(sformat("%d. Модель поддерживает не более %d рабочих циклов. Сейчас в проекте %d рабочих циклов.",
                     list.Next(), model.MaxWorkCycles(), cycles));
  }
  const int maxDayItems = MaxDayPlanItems(&model);
  if (const int overfull = overfullDayPlans(project, maxDayItems); overfull > 0) {
    list.Add(
        sformat("%d. В %d рабочих планах число элементов превышает максимально допустимое для данноей модели "
                "количество: в каждом суточном плане может быть не более %d элементов.",
                list.Next(), overfull, maxDayItems));
  }
  // Relative times are listed only when the model or the extended year plan refuses them.
  if (const int relative = project.DayPlans().RelativeItemCount();
      relative > 0 && RelativeTimeRefused(project, model)) {
    // The number is taken once, before choosing the wording, so both texts share it.
    const int number = list.Next();
    list.Add(on(poExpandYearPlan)
                 ? sformat("%d. У %d элементов суточных планов указано относительное время, которое не "
                           "поддерживается в расширенном годовом плане.",
                           number, relative)
                 : sformat("%d. У %d элементов суточных планов указано относительное время, которое данная "
                           "модель не поддерживает.",
                           number, relative));
  }
  const int weekPlans = project.WeekPlans().Count();
  const int yearItems = project.YearPlan().Count();
  // Either more than one week plan or more than one year-plan item is enough, though the text
  // gives only the week-plan count.
  if (!model.HasYearPlan() && (weekPlans > 1 || yearItems > 1)) {
    list.Add(
        sformat("%d. Модель не поддерживает годовой план, из-за чего в проекте может быть не более одного недельного "
                "плана. Сейчас в проекте %d недельных планов.\r\nГодовой план может содержать только одну запись.",
                list.Next(), weekPlans));
  }
  if (model.HasYearPlan() && yearItems > MaxYearPlanItems(&model)) {
    list.Add(
        sformat("%d. В годовом плане %d элементов, что превышает максимально допустимое для данной модели "
                "количество (%d элементов).",
                list.Next(), yearItems, MaxYearPlanItems(&model)));
  }
  // With no inputs both ТВП lists must go; with one input, only a linked ТВП2 list is named.
  if (model.InputCount() == 0 && CallListsLinked(project)) {
    list.Add(sformat("%d. Модель не поддерживает ТВП. Фазы ТВП1 и ТВП2 должны быть удалены.", list.Next()));
  }
  if (model.InputCount() == 1 && project.Phases().Call2Phases().CallActive()) {
    list.Add(sformat("%d. Модель поддерживает только одно ТВП. Фазы ТВП2 должны быть удалены", list.Next()));
  }
  // Can appear alongside the no-inputs item when both conditions hold.
  if (CallsRefusedByExtendedYearPlan(project, model)) {
    list.Add(
        sformat("%d. Модель не поддерживает ТВП совместно с расширенным годовым планом. \r\n"
                "Все фазы ТВП должны быть удалены.",
                list.Next()));
  }
  if (on(poSpecPhases) && !model.HasSpecialPhases()) {
    list.Add(
        sformat("%d. Модель не поддерживает спецфазы. Флаг должен быть снят, а все спецфазы - удалены.", list.Next()));
  }
  if (on(poCalcTProm) && !model.HasUniversalTransitions()) {
    list.Add(sformat("%d. Модель не поддерживает вычисляемые промтакты. Флаг должен быть снят.", list.Next()));
  }
  if (on(poLampsHeating) && !model.HasPwmLampHeating()) {
    list.Add(
        sformat("%d. Модель не поддерживает функцию подогрева ламп (ШИМ). Флаг \"Все светофоры - ламповые\" "
                "должен быть снят.",
                list.Next()));
  }
  if (on(poExpandYearPlan) && !model.HasExtendedYearPlan()) {
    list.Add(
        sformat("%d. Модель не поддерживает расширенный годовой план. Соответствующий флаг должен быть снят, а все "
                "рабочие циклы и ссылающиеся на них элементы суточных планов - удалены.",
                list.Next()));
  }
  if (on(poAdaptive) && !model.HasAdaptiveControl()) {
    list.Add(
        sformat("%d. Модель не поддерживает адаптивное управление. Соответствующий флаг должен быть снят, а записи "
                "датчиков - удалены.",
                list.Next()));
  }
  if (on(poSaveBitDU) && !model.RemembersDispatcherBit()) {
    list.Add(
        sformat("%d. Модель не поддерживает сохранение бита диспетчерского управления. Флаг \"Запоминать бит ДУ\" "
                "должен быть снят.",
                list.Next()));
  }
  if (on(poOffFilterASUDD) && !model.HasManagementFilterSwitchOff()) {
    list.Add(
        sformat("%d. Модель не поддерживает функцию отключения фильтра АСУДД. Флаг должен быть снят.", list.Next()));
  }
  // The format already ends in CR LF, so it is added without another one.
  if (Call1CalledWithoutInputs(project, model)) {
    list.AddEndingItsLine(
        sformat("%d. Модель не поддерживает ТВП. Однако для датчиков адаптивного управления в "
                "алгоритме вызова ТВП или фазы указано ТВП1.\r\n",
                list.Next()));
  }
  if (on(poLedLight) && !CarriesStreetLight(model)) {
    list.Add(sformat("%d. Модель не поддерживает светильник. Флаг \"Светильник\" должен быть снят.", list.Next()));
  }
  // Empty when no check hit.
  return list.Text();
}

// Incompatibilities are always filled; Blocking only under fullCheck.
TProjectCheckFindings FindProjectCheckFindings(const TProject& project, const TLIRModel& model, bool fullCheck) {
  TProjectCheckFindings findings;
  findings.Incompatibilities = IncompatibilityList(project, model);
  if (!fullCheck) return findings;
  if (const auto stop = FirstPlainStop(project, model)) {
    findings.Blocking = stop->Text;
  } else if (project.HasOption(poAdaptive)) {
    const TAdaptiveSettings& adaptive = project.Adaptive();
    if (!AdaptiveControlInUse(project)) {
      findings.Blocking = kNoAdaptiveDetectorsQuestion;
      findings.BlockingAsks = true;
    } else if (std::string question = adaptive.CycleEndWarning(); !question.empty()) {
      findings.Blocking = std::move(question);
      findings.BlockingAsks = true;
    } else {
      // An empty Call2Warning leaves Blocking empty: nothing stops the build.
      findings.Blocking = adaptive.Call2Warning();
    }
  }
  return findings;
}

std::string IncompatibilityReport(const TLIRModel& model, const std::string& list) {
  // The list is appended as given; the caller passes only a non-empty one.
  return "Параметры контроллера " + model.Description() + " не соответствуют текущим данным проекта:\r\n\r\n" + list;
}

}  // namespace lir
