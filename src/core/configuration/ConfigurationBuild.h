#pragma once
// The road from a project to the image one of its controllers runs: the
// project checked against the controller's model as a build needs it, the
// special-phase option reset when no special phase exists, then the image
// built. The window and lirconf both go this way, so lirconf's image is the
// window's image byte for byte.

#include <cstdint>
#include <string>
#include <vector>

namespace lir {

class TCheckPrompts;
class TProject;

struct TConfigurationBuild {
  std::vector<std::uint8_t> Image;
  // The checks stopped the build; they have said why through the prompts.
  bool Stopped = false;
  // What the image builder refused, for the caller to show; empty otherwise.
  std::string Error;

  bool Ok() const { return !Stopped && Error.empty(); }
};

// controller is a position in the project's controller list (0-based); a
// position outside it gives an Error.
TConfigurationBuild CheckAndBuildImage(TProject& project, int controller, bool certified, TCheckPrompts& prompts);

}  // namespace lir
