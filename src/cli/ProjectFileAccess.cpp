#include "cli/ProjectFileAccess.h"

#include <cstdio>
#include <span>
#include <utility>

#include "cli/CliText.h"
#include "core/common/AtomicFile.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModelException.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/shell/ProjectFileIo.h"

namespace lir::cli {
namespace {

// The command line answers the question; warnings are kept for the caller.
class TCommandLinePrompts final : public TProjectFilePrompts {
 public:
  TCommandLinePrompts(bool renumber, std::vector<std::string>& warnings) : renumber_(renumber), warnings_(warnings) {}
  bool AskRenumberOutputs(const std::string&) override { return renumber_; }
  void Warn(const std::string& text) override { warnings_.push_back(text); }

 private:
  bool renumber_;
  std::vector<std::string>& warnings_;
};

}  // namespace

TProjectFileAccess::TProjectFileAccess(std::string modelFolder) : modelFolder_(std::move(modelFolder)) {}
TProjectFileAccess::~TProjectFileAccess() = default;

bool TProjectFileAccess::LoadModels(const char* command) {
  try {
    models_.LoadModels(modelFolder_, [command](const TLIRModelLoadFailure& failure) {
      std::fprintf(stderr, "lirconf %s: %s\n", command, ConsoleText(failure.Message()).c_str());
    });
    return true;
  } catch (const ELIRModelFolderException& e) {
    std::fprintf(stderr, "lirconf %s: %s\n", command, e.what());
    return false;
  }
}

std::string TProjectFileAccess::Read(const std::string& path, bool renumber, TCliProject& into,
                                     std::vector<std::string>& warnings) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) return cannotOpenMessage(path, error);
  auto project = std::make_unique<TProject>();
  TCommandLinePrompts prompts(renumber, warnings);
  // The switch answers the question, so it is always asked.
  const TProjectFileLoadResult result =
      LoadProjectFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), *project, models_,
                      prompts, {.NoAskAboutFix = false, .Restore = false});
  if (!result.Ok()) return cannotOpenMessage(path, result.Error);
  into.project = std::move(project);
  return {};
}

std::string TProjectFileAccess::Write(TProject& project, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (std::string refusal = SaveProjectFile(project, bytes); !refusal.empty()) return refusal;
  return saveFileAtomically(path, bytes);
}

}  // namespace lir::cli
