#pragma once
// The configuration image of one controller of a project: the byte structure
// the controller executes. The build either hands back the bytes, ready to be
// programmed or saved, or the text that says why there are none; the core
// shows nothing itself.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/ProjectOptions.h"

namespace lir {

class TController;
class TProject;

struct TImageBuild {
  std::vector<std::uint8_t> Bytes;
  // Empty on success; otherwise the text for the user, and no bytes.
  std::string Error;

  bool Ok() const { return Error.empty(); }
};

// `options` is the project's option word as the image should apply it (the
// project's own, normally); `certified` lets marked transition steps be
// skipped (step type 141). The project is made ready first: the call lists
// and the start-up phases follow the work phases again, and under the
// extended year plan the reserve cycle's durations become the phases'
// durations in cycle 0. The controller must be one of the project's.
TImageBuild BuildImage(TProject& project, const TController& controller, TProjectOptions options, bool certified);

}  // namespace lir
