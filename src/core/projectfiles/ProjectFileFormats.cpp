#include "core/projectfiles/ProjectFileFormats.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/model/Project.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/shell/ProjectFormats.h"

namespace lir {

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The read project's content goes into the target through the writer and the
// reader's restore mode: the target object stays the one everybody holds, and
// the bytes are the same as a save of the read project would give.
std::string moveContent(TProject& read, TProject& target, const TLIRModelList& models) {
  std::vector<std::uint8_t> bytes;
  if (std::string error = SaveProjectFile(read, bytes); !error.empty()) return error;
  target.Reset(target.AllRedTime());
  TSilentPrompts silent;
  TProjectFileLoadOptions restore;
  restore.Restore = true;
  return LoadProjectFile(bytes, target, models, silent, restore).Error;
}

}  // namespace

void RegisterProjectFileFormats(TProjectFormats& formats, const TProjectFileContext& context) {
  const auto reader = [context](const std::string& /*path*/, std::string_view bytes, DeviceKind& kind) -> std::string {
    TProject read(context.Project.AllRedTime());
    TProjectFileLoadOptions options;
    options.NoAskAboutFix = context.NoAskAboutFix && context.NoAskAboutFix();
    const TProjectFileLoadResult result = LoadProjectFile(bytesOf(bytes), read, context.Models, context.Prompts, options);
    if (!result.Ok()) return result.Error;
    if (std::string error = moveContent(read, context.Project, context.Models); !error.empty()) return error;
    kind = result.Kind;
    return {};
  };
  const auto writer = [context](std::string& bytes) -> std::string {
    std::vector<std::uint8_t> file;
    if (std::string error = SaveProjectFile(context.Project, file); !error.empty()) return error;
    bytes.assign(file.begin(), file.end());
    return {};
  };
  for (DeviceKind kind : {DeviceKind::MainController, DeviceKind::MainControllerLov, DeviceKind::MainController19}) {
    formats.Register(kind, TReaderRole::Project, reader, writer);
  }
}

}  // namespace lir
