// lir_make_examples FOLDER: builds the example projects with the sample models
// of the program folder, the example audible-signal devices and the example
// module devices, and writes each as a project file into FOLDER, the way the
// window saves a project. Run it from the top of the tree as
// `build/tests/lir_make_examples examples` after a change that the example
// tests report.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/formats/ModuleFileFormats.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/sensors/SensorsSettings.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/shell/ProjectFormats.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "tests/examples/ExampleModules.h"
#include "tests/examples/ExampleProjects.h"

namespace {

// Writes one example; false, said on the error stream, when it cannot.
bool writeExample(const std::string& folder, const char* fileName, std::string error,
                  const std::vector<std::uint8_t>& bytes) {
  const std::string path = folder + "/" + fileName;
  if (error.empty()) error = lir::saveFileAtomically(path, bytes);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
  return true;
}

// Builds one module device in a new window's objects and writes it through
// the window's format registry.
bool writeModuleExample(const std::string& folder, const lir::examples::TExampleModule& example) {
  lir::THRZProject hrz;
  lir::TSensorsSettings sensors;
  lir::TNAVMessagesModel hrzMessages;
  lir::resetHrzMessages(hrzMessages);
  lir::TPELDevice pel;
  lir::TYRSSettings yrs;
  lir::TNAVDevice nav;
  const lir::TModuleFileContext window{
      .HRZ = hrz, .HRZSensors = sensors, .HRZMessages = hrzMessages, .PEL = pel, .YRS = yrs, .NAV = nav};
  lir::TProjectFormats formats;
  lir::RegisterModuleFileFormats(formats, window);
  example.build(window);
  std::string file;
  std::string error = formats.Write(example.kind, file);
  return writeExample(folder, example.fileName, std::move(error), std::vector<std::uint8_t>(file.begin(), file.end()));
}

}  // namespace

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
      if (!writeExample(folder, example.fileName, std::move(error), bytes)) return 1;
    }
    for (const lir::examples::TExampleDevice& example : lir::examples::exampleDevices()) {
      std::vector<std::uint8_t> bytes;
      std::string error = lir::WriteCheeperProject(*example.build(), bytes);
      if (!writeExample(folder, example.fileName, std::move(error), bytes)) return 1;
    }
    for (const lir::examples::TExampleModule& example : lir::examples::exampleModules()) {
      if (!writeModuleExample(folder, example)) return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lir_make_examples: %s\n", error.what());
    return 1;
  }
  return 0;
}
