// lir_make_examples FOLDER: builds the example projects with the sample models
// of the program folder and writes each as a project file into FOLDER, the
// way the window saves a project. Run it from the top of the tree as
// `build/tests/lir_make_examples examples` after a change that the example
// tests report.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "tests/examples/ExampleProjects.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lir_make_examples FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    lir::TLIRModelList models;
    models.LoadModels(LIR_PROGRAM_DIR);
    for (const lir::examples::TExampleProject& example : lir::examples::exampleProjects()) {
      lir::TProject project;
      example.build(project, models);
      std::vector<std::uint8_t> bytes;
      std::string error = lir::SaveProjectFile(project, bytes);
      const std::string path = folder + "/" + example.fileName;
      if (error.empty()) error = lir::saveFileAtomically(path, bytes);
      if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
      }
      std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lir_make_examples: %s\n", error.what());
    return 1;
  }
  return 0;
}
