#pragma once

namespace lir::cli {

// lirconf configfile --write IMAGE --limit M -o FILE.l0
// lirconf configfile --read FILE.l0 -o IMAGE: a controller's image into a
// configuration file and back.
int RunConfigFileCommand(int argc, char* argv[]);
extern const char* const kConfigFileUsage;

}  // namespace lir::cli
