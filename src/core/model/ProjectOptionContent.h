#pragma once
// The content of a project that some options carry with them, as the option
// rules see it: the special phases, the work cycles and the adaptive
// detectors.

#include "core/model/ProjectOptionRules.h"

namespace lir {

class TProject;

class TProjectOptionContent : public TOptionContent {
 public:
  explicit TProjectOptionContent(TProject& project) : project_(project) {}

  bool SpecialPhasesExist() const override;
  void DeleteSpecialPhases() override;
  bool AdaptiveDetectorsExist() const override;
  // Switching adaptive control off clears all of its settings.
  void DeleteAdaptiveDetectors() override;
  // Work cycles become programs (with the reserve cycle first) or go back.
  bool SwitchExpandYearPlan(bool on) override;

 private:
  TProject& project_;
};

}  // namespace lir
