#pragma once
// lirconf's way to the module devices' files: the ХРЗ, ПЕЛ and ЯРС projects
// (".hrz", ".pel", ".yrs") and the НАВ project and image (".nav", ".n0"), known as the window knows them, by their
// extension or, under any other name, by their signature, and read and built
// through the same registered formats the window uses.

#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/ProjectFacts.h"
#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/formats/ModuleFileFormats.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVMessagesModel.h"
#include "core/moduledevices/sensors/SensorsSettings.h"
#include "core/shell/DeviceKinds.h"
#include "core/shell/ProjectFormats.h"

namespace lir::cli {

enum class TModuleFile : unsigned char {
  NotModule,  // the file is for the other readers
  Read,
  Broken,     // error says why
};

// The module devices a file may hold, one object of each, as the window
// holds them.
class TModuleFiles {
 public:
  TModuleFiles();
  TModuleFiles(const TModuleFiles&) = delete;
  TModuleFiles& operator=(const TModuleFiles&) = delete;

  // A module kind whose files cannot be read yet is Broken with the
  // registry's refusal.
  TModuleFile Read(const std::string& path, std::string& error);

  // After a read: the device's facts.
  std::vector<TProjectFact> Facts() const;
  // After a read: the checks the window runs before writing, then the image
  // the device receives (for all but НАВ also the project file). Empty on
  // success, else the first failure's text.
  std::string BuildImage(std::vector<std::uint8_t>& image) const;

 private:
  THRZProject hrz_;
  TSensorsSettings sensors_;
  TNAVMessagesModel hrzMessages_;
  TPELDevice pel_;
  TYRSSettings yrs_;
  TNAVDevice nav_;
  const TModuleFileContext window_{
      .HRZ = hrz_, .HRZSensors = sensors_, .HRZMessages = hrzMessages_, .PEL = pel_, .YRS = yrs_, .NAV = nav_};
  TProjectFormats formats_;
  DeviceKind kind_ = DeviceKind::CommController;
};

}  // namespace lir::cli
