#pragma once
// The project of a main controller: what one intersection is made of. The main
// window holds one; creating, opening and New replace it as a whole.

#include <cstdint>
#include <memory>
#include <string>

#include "core/common/ObjList.h"
#include "core/model/ProjectOptions.h"
#include "core/model/adaptive/AdaptiveSettings.h"
#include "core/model/controllers/Controller.h"
#include "core/model/controllers/ModelCapabilities.h"
#include "core/model/cycles/CycleList.h"
#include "core/model/groups/SchemeRows.h"
#include "core/model/groups/StreetLights.h"
#include "core/model/groups/TrendEvents.h"
#include "core/model/groups/TrendGroup.h"
#include "core/model/outputblocks/PraSettings.h"
#include "core/model/phases/PhaseStorage.h"
#include "core/model/plans/PlanLists.h"

namespace lir {

class TProject {
 public:
  static constexpr const char* kDefaultName = "Новый перекресток";
  static constexpr int kMaxControllers = 3;
  static constexpr int kDefaultAllRedTime = 3;
  // Files and images keep the all-red time in one byte.
  static constexpr int kMaxAllRedTime = 255;
  // Project files and images keep the number of signal groups in one byte.
  static constexpr int kMaxGroups = 255;

  explicit TProject(int allRedTime = kDefaultAllRedTime);

  // Back to an empty project: no signal groups (each announced as destroyed),
  // no controllers, the default name and options, system number 1, the
  // given all-red duration and the phases of a new project. The object stays the same, so whatever holds a
  // reference to it (readers, pages, listeners) keeps working.
  void Reset(int allRedTime);

  std::string Name = kDefaultName;
  TProjectOptions Options = kNewProjectOptions;
  std::uint8_t SystemNumber = 1;  // management-system number, 1..2

  // The duration of the all-red (КК) phase in seconds.
  int AllRedTime() const { return allRedTime_; }
  // A value outside 0..kMaxAllRedTime is clamped, never wrapped into a byte.
  void SetAllRedTime(int seconds);

  bool HasOption(TProjectOption option) const { return (Options & option) != 0; }
  void SetOption(TProjectOption option, bool on);

  const TObjList<TController>& Controllers() const { return controllers_; }
  int ControllerCount() const { return controllers_.Count(); }
  // The first controller's model decides what the project may use; null
  // while the project has no controller.
  TLIRModel* FirstModel() const;
  // Any model for the first controller; further ones only of the first
  // model's family, both allowing several controllers, the first not
  // composite, up to kMaxControllers.
  bool CanAddController(const TLIRModel& model) const;
  // A controller of the model as the user or a project file brings it: the
  // model's Composite flag is set by the rule of the source first
  // (ModelCapabilities.h), and a model chosen from the menu that cannot switch
  // the season time off switches the option "Отключить сезонный перевод
  // времени" off. The caller asks CanAddController first.
  TController& AddController(TLIRModel& model, TModelOrigin source);
  // The controller alone, the model taken as it stands. Either way every
  // signal group gets free outputs for its empty slots.
  TController& AddController(TLIRModel& model);
  // Deletes the controller at index; its outputs leave the slots of the
  // signal groups. The parts of a composite model go from the end, so for
  // such a model the last controller is deleted whatever the index. When the
  // last controller goes and its model could not switch the season time off,
  // the option comes back on, as in a new project. False when there is no
  // controller at index.
  bool DeleteController(int index);

  // Created, changed and destroyed signal groups are announced here.
  TTrendEventList& Events() { return events_; }

  // The phases, kept in step with the signal groups.
  TPhaseStg& Phases() { return phases_; }
  const TPhaseStg& Phases() const { return phases_; }

  // The work cycles and the fixed ЖМ and ОС programs.
  TWorkCycles& Cycles() { return cycles_; }
  const TWorkCycles& Cycles() const { return cycles_; }

  // The day plans, the week plans and the year plan; a new project has one
  // of each. Deleting a work cycle releases it from the day plans.
  TDayPlans& DayPlans() { return dayPlans_; }
  const TDayPlans& DayPlans() const { return dayPlans_; }
  TWeekPlans& WeekPlans() { return weekPlans_; }
  const TWeekPlans& WeekPlans() const { return weekPlans_; }
  TYearPlan& YearPlan() { return yearPlan_; }
  const TYearPlan& YearPlan() const { return yearPlan_; }
  // The user agreed to use the model: the plans lose what it cannot hold.
  void CutPlansDown(const TLIRModel& model) { CutPlansDownForModel(yearPlan_, weekPlans_, model); }

  // The output blocks of a family-9 controller; a new project has none. Adding
  // a controller with output blocks starts them afresh for its model, and a
  // deleted controller's outputs leave their channels.
  TPRASettings& Pra() { return pra_; }
  const TPRASettings& Pra() const { return pra_; }

  // The street-light groups with the switches of each; the rows follow the
  // groups as they come and go.
  TStreetLights& StreetLights() { return streetLights_; }
  const TStreetLights& StreetLights() const { return streetLights_; }

  // The detectors of adaptive control with their algorithms' parameters.
  TAdaptiveSettings& Adaptive() { return adaptive_; }
  const TAdaptiveSettings& Adaptive() const { return adaptive_; }

  // The intersection scheme: one row per direction of the signal-group grid,
  // following the groups as they come and go.
  TSchemeModel& Scheme() { return scheme_; }
  const TSchemeModel& Scheme() const { return scheme_; }
  // Lines the scheme's rows up with the grid again.
  void SyncSchemeRows() { schemeRows_.Sync(); }

  // The signal groups in creation order.
  const TObjList<TTrendGroup>& Groups() const { return groups_; }
  int GroupCount() const { return groups_.Count(); }
  // Room for one more group and, once there is a controller, a free output.
  bool CanAddGroup() const;
  // A group of the menu entry's class (TrendKinds.h) with automatic outputs.
  // Answers the number of grid rows before it, where its first row will be;
  // -1 when the project already has kMaxGroups groups.
  int AddGroup(int menuTag);
  // A group of the class, with or without automatic outputs (a project being
  // read links its own); null when the project already has kMaxGroups groups.
  TTrendGroup* AddGroupOfClass(TGroupClass cls, bool assignOutputs = true);
  // A call group owned by the call phase list; null at kMaxGroups.
  TCall* AddCallGroup(const TObject& callList);
  // Removes the group owning the grid row's trend; false when there is none
  // or it is a call group still owned by its call list.
  bool RemoveGroup(int row);
  bool DeleteGroup(TTrendGroup& group);
  // The call list's own way to remove its group; false when the group
  // belongs to another list or to no project group.
  bool RemoveCallGroup(TCall& group, const TObject& callList);

  // The trends shown in the signal-group grid, group by group.
  int GridRowCount() const;
  // Null when row is out of range.
  TTrend* GridTrend(int row) const;
  // The editor's way to link an output (or none) to a slot of a grid row.
  void SetTrendOutput(int row, int slot, TControllerOutput* output);

  // "%d%s": the 1-based position of the trend's group and the kind's suffix
  // (for example 3Пм).
  std::string TrendName(const TTrend& trend) const;
  // The output's description, prefixed "%d-" with the 1-based controller
  // position when the project has several controllers that are not parts
  // of a composite model; empty for none.
  std::string OutputName(const TControllerOutput* output) const;

 private:
  void DestroyGroup(TTrendGroup& group);
  void ClearGroups();

  std::uint8_t allRedTime_;

  // Declared before the lists: groups report to it until they are gone, and
  // groups are destroyed before the controllers whose outputs they hold.
  TTrendEventList events_;
  TObjList<TController> controllers_{true};
  TObjList<TTrendGroup> groups_{true};
  // Last: it subscribes to events_ and reads the groups when created, and
  // goes before the groups whose trends its phases refer to.
  TPhaseStg phases_{*this};
  // After the phases: it listens to them, and its positions go before the
  // phases they run.
  TWorkCycles cycles_{*this};
  // After the cycles, each level after the one its items link to: items
  // release their links when destroyed, so the year plan goes first, the day
  // plans last.
  TDayPlans dayPlans_{cycles_.Off(), [this] { return static_cast<const TLIRModel*>(FirstModel()); }};
  TWeekPlans weekPlans_{dayPlans_, [this] { return static_cast<const TLIRModel*>(FirstModel()); }};
  TYearPlan yearPlan_{[this] { return static_cast<const TLIRModel*>(FirstModel()); }};
  // After the phases, which it listens to and whose phases its detectors name.
  TAdaptiveSettings adaptive_{*this};
  // After events_, which it listens to; it only keeps pointers to the groups.
  TStreetLights streetLights_{events_};
  // Its channels point at controller outputs, which it forgets before they go.
  TPRASettings pra_;
  // Last: the rows' listener leaves events_ before the scheme goes.
  TSchemeModel scheme_;
  TSchemeRows schemeRows_{*this, scheme_};
};

}  // namespace lir
