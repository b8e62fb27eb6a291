#pragma once
// The pages of the main window and which of their buttons the second toolbar
// shows for a device kind and the state of the project.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/ProjectOptions.h"
#include "core/shell/NavigationPage.h"

namespace lir {

class TLIRModel;

// What the project tells about itself beyond its options and model. The
// defaults are those of a project that has none of these things.
struct TNavigationState {
  TProjectOptions Options = kNewProjectOptions;
  const TLIRModel* FirstModel = nullptr;  // null while there is no controller
  int YearPlanItemCount = 0;
  bool SpecialPhasesExist = false;
  bool Call1Linked = false;  // the ТВП1 list has a call group
  bool Call2Linked = false;
  bool AdaptiveDetectorsExist = false;
  // The ХРЗ's modules (bit 1 СО, 2 НАВ, 3 КД): each has its page while it is on.
  std::uint8_t HRZModules = 0x0F;
};

// The buttons shown for the device kind, left to right; the first is the page
// the kind opens on. Empty for a number that is no device kind.
std::vector<TNavigationPage> visibleNavigationButtons(int deviceKind, const TNavigationState& state);

// The page a button leads to: «Рабочие циклы» opens the programs while the
// extended year plan is on.
TNavigationPage navigationTarget(TNavigationPage button, TProjectOptions options);

// The caption of a page's button; the audible-signal device page is named
// after the device of the kind.
std::string navigationCaption(TNavigationPage page, int deviceKind);

}  // namespace lir
