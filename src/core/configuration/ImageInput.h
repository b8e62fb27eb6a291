#pragma once
// What one build of a configuration image reads: the project made ready for
// it, the controller the image is for, the options as the image applies them,
// and the variant they give (record lengths, header length). Also the step
// view of a phase that the image's records follow.

#include <cstdint>

#include "core/model/ProjectOptions.h"

namespace lir {

class TController;
class TControllerOutput;
class TLIRModel;
class TPhase;
class TPhaseList;
class TProject;

// The record type bytes.
inline constexpr std::uint8_t kStartRecordType = 14;
inline constexpr std::uint8_t kStepRecordType = 13;
inline constexpr std::uint8_t kSkippedStepRecordType = 141;
// Added to the phase number of a call phase in the ТВП2 variant and in the
// phase table, and of a special phase in the phase table.
inline constexpr std::uint8_t kCallPhaseTypeFlag = 0x40;
inline constexpr std::uint8_t kSpecialPhaseTypeFlag = 0x80;
inline constexpr std::uint16_t kNoRecord = 0xFFFF;

class TImageInput {
 public:
  // Takes the project as it is: run prepareImageProject first. Throws
  // EImageError for what the image cannot carry (see the .cpp).
  TImageInput(const TProject& project, const TController& controller, TProjectOptions options, bool certified);

  const TProject& Project() const { return *project_; }
  const TController& Controller() const { return *controller_; }
  const TLIRModel& Model() const { return *model_; }
  // The 0-based position of the controller in the project.
  int ControllerIndex() const { return controllerIndex_; }

  // The options as given, but without the quick transition to ТВП when no
  // call list is in use.
  TProjectOptions Options() const { return options_; }
  bool Has(TProjectOption option) const { return (options_ & option) != 0; }
  bool Certified() const { return certified_; }

  // The call lists in use (they have a call group).
  bool Call1() const { return call1_; }
  bool Call2() const { return call2_; }
  // The ТВП2 variant: records carry a Call2Next, header bytes 1..3 read "LIr".
  bool Tvp2() const { return call2_; }
  bool Extended() const { return Has(poExpandYearPlan); }
  bool OutputBlocks() const;

  // R: a step record's length; N: the per-cycle bytes of a phase record.
  int StepLength() const { return Tvp2() ? 21 : 19; }
  int PerCycleBytes() const;
  int PhaseRecordLength() const { return StepLength() + PerCycleBytes(); }
  // HL: 36, 38, 40, 44, 45 or 47 by the options and the model's family.
  int HeaderLength() const { return headerLength_; }

  // The output's mask when it is one of this controller's outputs; 0 for
  // none and for the outputs of the project's other controllers.
  std::uint32_t MaskOf(const TControllerOutput* output) const;

 private:
  const TProject* project_;
  const TController* controller_;
  const TLIRModel* model_;
  int controllerIndex_ = -1;
  TProjectOptions options_;
  bool certified_;
  bool call1_;
  bool call2_;
  int headerLength_;
};

// The header length for the options and the model, before any refusal.
int imageHeaderLength(TProjectOptions options, const TLIRModel& model);

// The preparation of the project: the call lists and the start-up sequence
// follow the work phases again, and under the extended year plan the reserve
// cycle's durations become the phases' durations in cycle 0 (ECycleError
// "Invalid reserv program." when cycle 0 is no plain reserve cycle).
void prepareImageProject(TProject& project);

// The transition steps the image writes after a phase: one per change moment
// of its transition into the next phase of its list; none after an all-red
// phase and after the exit phase of a call list.
int transitionStepCount(const TPhase& phase);
// The seconds transition step `step` (0-based) lasts: the gap to the next
// change moment, the last step the smallest moment.
int transitionStepLength(const TPhase& phase, int step);
// The phases between the entry and the exit phase of a call list.
int middlePhaseCount(const TPhaseList& list);

}  // namespace lir
