#pragma once
// lirconf's way to the audible-signal devices' files: the project files
// (".wez", ".vn5") and the configuration files (".w0", ".v0"), known by
// their extension or, under any other name, by their signature.

#include <memory>
#include <string>

#include "core/sounddevices/CheeperDevice.h"

namespace lir::cli {

enum class TCheeperFile : unsigned char {
  NotCheeper,  // the file is for the main controller's readers
  Read,
  Broken,      // error says why
};

// A configuration file brings a sound informer's sounds without their data.
TCheeperFile readCheeperFile(const std::string& path, std::unique_ptr<TCheeperDevice>& device, std::string& error);

}  // namespace lir::cli
