#pragma once
// lirconf's way to project files: the model plug-ins loaded once, projects
// read with the reader's question answered by a switch and its warnings
// collected, and projects written atomically.

#include <memory>
#include <string>
#include <vector>

#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"

namespace lir::cli {

struct TCliProject {
  std::unique_ptr<TProject> project;
};

class TProjectFileAccess {
 public:
  explicit TProjectFileAccess(std::string modelFolder);
  ~TProjectFileAccess();
  TProjectFileAccess(const TProjectFileAccess&) = delete;
  TProjectFileAccess& operator=(const TProjectFileAccess&) = delete;

  // False, said on the error stream, when the folder cannot be read.
  bool LoadModels(const char* command);
  // Empty, or the reason the file cannot be opened as the window words it.
  std::string Read(const std::string& path, bool renumber, TCliProject& into, std::vector<std::string>& warnings);
  // Empty, or the reason; the old file stays whole on failure.
  std::string Write(TProject& project, const std::string& path);

 private:
  std::string modelFolder_;
  // Controllers point at their models: the list outlives every project read.
  TLIRModelList models_;
};

}  // namespace lir::cli
