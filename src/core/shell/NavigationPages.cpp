/*
 * Decides which navigation buttons the second toolbar shows for a device kind, which page a button
 * opens and what caption it carries. For main controllers, visibleNavigationButtons builds the
 * list from the project options, the first model's abilities and the flags in TNavigationState.
 * Every other kind takes its fixed page list from deviceKindInfo, and the ХРЗ module pages in it
 * are filtered by the HRZModules bits. navigationTarget redirects only the work-cycles button, and
 * navigationCaption maps each page to its text, with the device page taking its word from the
 * kind's info.
 */
#include "core/shell/NavigationPages.h"

#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"
#include "core/shell/DeviceKinds.h"

namespace lir {

namespace {

using P = TNavigationPage;

// Calls are allowed unless the extended year plan is on and the first model refuses calls with it.
// Both callers reach this only when the model has at least one input, so FirstModel is non-null
// here.
bool callsAllowed(const TNavigationState& state) {
  return !(state.Options & poExpandYearPlan) || state.FirstModel->AllowsCallsWithExtendedYearPlan();
}

std::vector<P> mainControllerButtons(const TDeviceKindInfo& kind, const TNavigationState& state) {
  const TLIRModel* model = state.FirstModel;
  const auto on = [&state](TProjectOption option) { return (state.Options & option) != 0; };
  // These six pages always come first and in this order; each later page is appended only when its
  // condition holds.
  std::vector<P> pages = {P::Controllers, P::SignalGroups, P::WorkPhases, P::WorkCycles, P::DayPlans, P::WeekPlans};
  // Without a model, the year plan page is shown. It is also shown when the project already holds
  // more than one year-plan item, so existing items are never hidden.
  if (!model || model->HasYearPlan() || state.YearPlanItemCount > 1) pages.push_back(P::YearPlan);
  if (on(poSpecPhases) || state.SpecialPhasesExist) pages.push_back(P::SpecialPhases);
  const int inputs = model ? model->InputCount() : 0;
  // A linked ТВП1 list keeps its page even without inputs. For example, a model with one input,
  // calls allowed and nothing linked shows Call1 but not Call2.
  if (state.Call1Linked || (inputs >= 1 && callsAllowed(state))) pages.push_back(P::Call1);
  // Call2 needs two inputs and a linked ТВП1 unless its own list is linked, so a second call page
  // never shows before the first one is in use.
  if (state.Call2Linked || (inputs >= 2 && callsAllowed(state) && state.Call1Linked)) pages.push_back(P::Call2);
  if (model && HasOutputBlocks(*model)) pages.push_back(P::OutputBlocks);
  if (on(poAdaptive) || state.AdaptiveDetectorsExist) pages.push_back(P::Adaptive);
  if (on(poLedLight)) pages.push_back(P::StreetLight);
  // Smart lights need both the kind's smartSignals flag and the project option.
  if (kind.smartSignals && on(poSmartSO)) pages.push_back(P::SmartLights);
  return pages;
}

// The device page of a kind without a device word of its own (it never shows
// one) is named as the first audible-signal device's.
std::string audibleDeviceName(int kind) {
  const DeviceKind fallback = DeviceKind::AudibleSignal;
  // A number that is no device kind is named as the audible-signal kind.
  const std::string_view word = deviceKindInfo(isDeviceKind(kind) ? static_cast<DeviceKind>(kind) : fallback).deviceWord;
  return std::string(word.empty() ? deviceKindInfo(fallback).deviceWord : word);
}

}  // namespace

std::vector<TNavigationPage> visibleNavigationButtons(int deviceKind, const TNavigationState& state) {
  // For a number that is no device kind, nothing is shown.
  if (!isDeviceKind(deviceKind)) return {};
  const TDeviceKindInfo& kind = deviceKindInfo(static_cast<DeviceKind>(deviceKind));
  if (kind.family == TDeviceFamily::MainController) return mainControllerButtons(kind, state);
  std::vector<TNavigationPage> buttons;
  // Pages keep the order of kind.pages, so the first kept page stays the one the kind opens on.
  for (const TNavigationPage page : kind.pages) {
    // The ХРЗ's module pages follow its module set.
    const int module = page == P::HrzSO ? 1 : page == P::NavMessages && deviceKind == int(DeviceKind::CommController) ? 2
                       : page == P::HrzSensors                                                                   ? 3
                                                                                                                 : -1;
    // A module of -1 means the page belongs to no module and is always kept; otherwise the page
    // needs that bit. For example, 0x0F keeps all three pages, while 0x0D clears bit 1 and drops
    // HrzSO. NavMessages is bound to bit 2 only for the CommController kind.
    if (module < 0 || (state.HRZModules >> module & 1) != 0) buttons.push_back(page);
  }
  return buttons;
}

TNavigationPage navigationTarget(TNavigationPage button, TProjectOptions options) {
  // Only WorkCycles is redirected, and only while poExpandYearPlan is set; every other button
  // opens its own page.
  if (button == P::WorkCycles && (options & poExpandYearPlan)) return P::Programs;
  return button;
}

std::string navigationCaption(TNavigationPage page, int deviceKind) {
  switch (page) {
    case P::Controllers: return "Контроллеры";
    case P::SignalGroups: return "Направления";
    case P::WorkPhases: return "Рабочие фазы";
    // WorkCycles and Programs share a caption, so the redirect never changes the button's label.
    case P::WorkCycles: case P::Programs: return "Рабочие циклы";
    case P::DayPlans: case P::DeviceDayPlans: return "Суточные планы";
    case P::WeekPlans: case P::DeviceWeekPlans: return "Недельные планы";
    case P::YearPlan: case P::DeviceYearPlan: return "Годовой план";
    case P::SpecialPhases: return "Спецфазы";
    case P::Call1: return "ТВП1";
    case P::Call2: return "ТВП2";
    case P::Device: return audibleDeviceName(deviceKind);
    case P::DeviceHolidays: return "Праздники";
    case P::OutputBlocks: return "ПРА";
    case P::Adaptive: return "Адаптивное управление";
    case P::Sounds: return "Речевой информатор";
    case P::SoundProgramsGreen: return "Речевые программы (зел)";
    case P::SoundProgramsRed: return "Речевые программы (крас)";
    case P::Nav: return "НАВ";
    case P::NavMessages: return "Сообщения";
    case P::Pel: return "ПЕЛ";
    case P::Hrz: return "ХРЗ";
    case P::Identifiers: return "Иденти-\nфикаторы";
    case P::Ethernet: return "Ethernet";
    case P::Gprs: return "GPRS";
    case P::Zin: return "ЗИН";
    case P::Zhlm: return "ЖЛМ";
    case P::Yrs: return "ЯРС";
    case P::Relz: return "РЕЛЗ";
    case P::HrzSO: return "СО";
    case P::HrzSensors: return "Датчики";
    case P::YrsPassword: return "Пароль";
    case P::StreetLight: return "Светильник";
    case P::SmartLights: return "Умные светофоры";
  }
  // A page outside the switch gets an empty caption.
  return {};
}

}  // namespace lir
