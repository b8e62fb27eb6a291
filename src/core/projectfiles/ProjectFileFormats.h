#pragma once
// The project file as the format registry knows it: one reader and one
// writer for every main-controller kind.

#include <functional>

#include "core/shell/DeviceKinds.h"

namespace lir {

class TLIRModelList;
class TProject;
class TProjectFilePrompts;
class TProjectFormats;

struct TProjectFileContext {
  // The window's project: it keeps its identity, only its content changes.
  TProject& Project;
  const TLIRModelList& Models;
  TProjectFilePrompts& Prompts;
  // The setting NoAskAboutFix as it stands when a file is opened; none: off.
  std::function<bool()> NoAskAboutFix;
};

// Registers the reader and the writer for the kinds 0, 12 and 13. The reader
// reads into a fresh project and brings only a complete read into the
// context's project, so a failed open never leaves half a project behind,
// and hands back the device kind the file's models ask for.
void RegisterProjectFileFormats(TProjectFormats& formats, const TProjectFileContext& context);

}  // namespace lir
