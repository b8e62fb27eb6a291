/*
 * Holds a project's phases, cycles, plans, groups, controllers, output blocks, scheme and adaptive
 * control, and keeps the links between them consistent when one part changes. Adding a controller
 * offers its free outputs to every group. Deleting a controller first detaches its outputs from
 * channels and groups. Destroying a group hands shared outputs back to the groups that remain.
 * Grid rows are numbered over the trends shown on the grid, group by group in list order.
 */
#include "core/model/Project.h"

#include <algorithm>

#include "core/common/Format.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/cycles/TransitionCalc.h"
#include "core/model/groups/OutputAssignment.h"

namespace lir {

namespace {

// Example: -3 becomes 0, and anything above kMaxAllRedTime becomes kMaxAllRedTime.
std::uint8_t allRedByte(int seconds) {
  return static_cast<std::uint8_t>(std::clamp(seconds, 0, TProject::kMaxAllRedTime));
}

}  // namespace

// The all-red time is set before the phases, which read it when created.
TProject::TProject(int allRedTime) : allRedTime_(allRedByte(allRedTime)) {
  phases_.SetTransitionCalculator(std::make_unique<TTrendTransitions>());
  // The cycles ask for the linked day plans through this callback each time, so they always see
  // the current ones.
  cycles_.DayPlans = [this] { return dayPlans_.Linked(); };
  // A project starts with one year-plan item that refers to the first week plan, as Reset restores
  // at its end.
  yearPlan_.AddFirstItem(*weekPlans_.Plan(0));
}

void TProject::Reset(int allRedTime) {
  adaptive_.Clear();
  // Each level before the one its items link to.
  yearPlan_.Clear();
  weekPlans_.Clear();
  dayPlans_.Clear();
  ClearGroups();
  streetLights_.Clear();
  pra_ = TPRASettings();
  scheme_.Clear();
  controllers_.Clear();
  Name = kDefaultName;
  Options = kNewProjectOptions;
  // Options and the all-red time are set again before the cycles and phases are reset.
  SetAllRedTime(allRedTime);
  SystemNumber = 1;
  cycles_.Clear();
  phases_.Reset();
  dayPlans_.Reset();
  weekPlans_.Reset();
  yearPlan_.AddFirstItem(*weekPlans_.Plan(0));
}

void TProject::SetOption(TProjectOption option, bool on) {
  // One bit is set or cleared, and the other options keep their values.
  Options = on ? static_cast<TProjectOptions>(Options | option)
               : static_cast<TProjectOptions>(Options & ~option);
}

void TProject::SetAllRedTime(int seconds) { allRedTime_ = allRedByte(seconds); }

TLIRModel* TProject::FirstModel() const {
  return controllers_.Count() > 0 ? &controllers_.Items(0)->Model() : nullptr;
}

// A first controller allows another only if it is not composite and both models allow several
// controllers. The new model must also share its family, and the count must stay below
// kMaxControllers.
bool TProject::CanAddController(const TLIRModel& model) const {
  const TLIRModel* first = FirstModel();
  if (first == nullptr) return true;
  return first->AllowsSeveralControllers() && !first->Composite() && model.Family() == first->Family() &&
         model.AllowsSeveralControllers() && ControllerCount() < kMaxControllers;
}

// The composite rule runs before the controller is added. Only a model chosen from the menu that
// cannot switch season time off turns that option off.
TController& TProject::AddController(TLIRModel& model, TModelOrigin source) {
  ApplyCompositeRule(model, source);
  TController& controller = AddController(model);
  if (source == TModelOrigin::Menu && !model.HasSeasonTimeSwitchOff()) SetOption(poSeasonTimeOff, false);
  return controller;
}

TController& TProject::AddController(TLIRModel& model) {
  TController& controller = controllers_.Add(std::make_unique<TController>(model));
  // Models with output blocks stand alone in a project, so their blocks start
  // afresh with the controller.
  if (const int channels = ChannelsPerBlockForModel(model.InternalID()); channels > 0) pra_.ResetForModel(channels);
  // After each added controller, every existing group is offered the free outputs of all
  // controllers.
  for (int g = 0; g < groups_.Count(); ++g) AssignFreeOutputs(*groups_.Items(g), controllers_);
  return controller;
}

bool TProject::DeleteController(int index) {
  if (index < 0 || index >= controllers_.Count()) return false;
  // When the chosen controller's model is composite, the last controller is the one deleted.
  if (controllers_.Items(index)->Model().Composite()) index = controllers_.Count() - 1;
  // This is read before deletion, since the controller is gone by the time the option is decided.
  const bool hadSeasonSwitchOff = controllers_.Items(index)->Model().HasSeasonTimeSwitchOff();
  // A channel must not keep pointing at an output that is gone.
  pra_.ForgetOutputsOf(*controllers_.Items(index));
  // An output an expert shares with a call group is known to one group only,
  // so every group lets go of the controller's outputs before they are gone.
  const auto& outputs = controllers_.Items(index)->Outputs();
  for (int o = 0; o < outputs.Count(); ++o) {
    for (int g = 0; g < groups_.Count(); ++g) groups_.Items(g)->ForgetOutput(*outputs.Items(o));
  }
  controllers_.Delete(index);
  // A project without a controller may use everything again; a model that
  // could not switch the season time off leaves the switch-off on.
  if (controllers_.Count() == 0 && !hadSeasonSwitchOff) SetOption(poSeasonTimeOff, true);
  return true;
}

// There is room for another group while the count is below kMaxGroups and either there are no
// controllers or some output still has no group.
bool TProject::CanAddGroup() const {
  if (groups_.Count() >= kMaxGroups) return false;
  if (controllers_.Count() == 0) return true;
  for (int c = 0; c < controllers_.Count(); ++c) {
    const auto& outputs = controllers_.Items(c)->Outputs();
    for (int o = 0; o < outputs.Count(); ++o) {
      if (outputs.Items(o)->Group() == nullptr) return true;
    }
  }
  return false;
}

// Returns the grid row the new group's first trend takes, i.e. the row count before adding, or -1
// when the limit refuses. Example: with 5 rows, the new group starts at row 5.
int TProject::AddGroup(int menuTag) {
  const int rowsBefore = GridRowCount();
  return AddGroupOfClass(GroupClassOfMenuTag(menuTag)) != nullptr ? rowsBefore : -1;
}

TTrendGroup* TProject::AddGroupOfClass(TGroupClass cls, bool assignOutputs) {
  if (groups_.Count() >= kMaxGroups) return nullptr;
  TTrendGroup& group = groups_.Add(NewTrendGroup(cls));
  // The group gets the event sink before GroupCreated is sent.
  group.SetEvents(&events_);
  if (assignOutputs) AssignFreeOutputs(group, controllers_);
  events_.GroupCreated(group);
  return &group;
}

TCall* TProject::AddCallGroup(const TObject& callList) {
  if (groups_.Count() >= kMaxGroups) return nullptr;
  auto group = std::make_unique<TCall>();
  group->SetCallList(&callList);
  TCall& call = static_cast<TCall&>(groups_.Add(std::move(group)));
  call.SetEvents(&events_);
  AssignFreeOutputs(call, controllers_);
  events_.GroupCreated(call);
  return &call;
}

bool TProject::RemoveGroup(int row) {
  TTrend* trend = GridTrend(row);
  return trend != nullptr && DeleteGroup(trend->Group());
}

bool TProject::DeleteGroup(TTrendGroup& group) {
  if (groups_.IndexOf(&group) < 0) return false;
  // A call group still tied to a call list can only go through RemoveCallGroup.
  if (const auto* call = dynamic_cast<const TCall*>(&group); call != nullptr && call->CallList() != nullptr) {
    return false;
  }
  DestroyGroup(group);
  return true;
}

bool TProject::RemoveCallGroup(TCall& group, const TObject& callList) {
  if (groups_.IndexOf(&group) < 0) return false;
  // A call group goes with its own call list, or with any list when it has none.
  if (group.CallList() != nullptr && group.CallList() != &callList) return false;
  DestroyGroup(group);
  return true;
}

void TProject::DestroyGroup(TTrendGroup& group) {
  // Listeners are told before the group leaves the list.
  events_.GroupDestroyed(group);
  groups_.Remove(&group);
  // An output shared with another group (an expert may give a call group's
  // second lamp an output already in use) stays claimed by that group.
  for (int g = 0; g < groups_.Count(); ++g) {
    TTrendGroup& other = *groups_.Items(g);
    for (int slot = 0; slot < kSlotCount; ++slot) {
      TControllerOutput* output = other.SlotOutput(slot);
      if (output != nullptr && output->Group() == nullptr) output->SetGroup(&other);
    }
  }
}

// Groups go from last to first, each with its event. No outputs are reclaimed, since no group
// remains to take them.
void TProject::ClearGroups() {
  while (groups_.Count() > 0) {
    TTrendGroup& last = *groups_.Last();
    events_.GroupDestroyed(last);
    groups_.Remove(&last);
  }
}

int TProject::GridRowCount() const {
  int rows = 0;
  for (int g = 0; g < groups_.Count(); ++g) {
    const auto& trends = groups_.Items(g)->Trends();
    for (int t = 0; t < trends.Count(); ++t) rows += trends.Items(t)->KindInfo().Grid ? 1 : 0;
  }
  return rows;
}

// The row counts down over grid trends only, so row 2 returns the third grid trend. A negative row
// or one past the last gives null.
TTrend* TProject::GridTrend(int row) const {
  if (row < 0) return nullptr;
  for (int g = 0; g < groups_.Count(); ++g) {
    const auto& trends = groups_.Items(g)->Trends();
    for (int t = 0; t < trends.Count(); ++t) {
      if (trends.Items(t)->KindInfo().Grid && row-- == 0) return trends.Items(t);
    }
  }
  return nullptr;
}

void TProject::SetTrendOutput(int row, int slot, TControllerOutput* output) {
  if (TTrend* trend = GridTrend(row); trend != nullptr) trend->LinkOutput(slot, output);
}

std::string TProject::TrendName(const TTrend& trend) const {
  // Example: the third group's trend gives "3" followed by its kind's suffix.
  return sformat("%d%s", groups_.IndexOf(&trend.Group()) + 1, trend.KindInfo().Suffix);
}

std::string TProject::OutputName(const TControllerOutput* output) const {
  if (output == nullptr) return {};
  const TController& controller = output->Controller();
  const std::string& description = output->ModelOutput().Description();
  // With several controllers that are not composite, the name is prefixed with the controller's
  // number from 1, e.g. "2-" and the description.
  if (controllers_.Count() > 1 && !controller.Model().Composite()) {
    return sformat("%d-%s", controllers_.IndexOf(&controller) + 1, description.c_str());
  }
  return description;
}

}  // namespace lir
