#pragma once

namespace lir::cli {

// lirconf dump PROJECT.lir: the project, one fact per line.
int RunDumpCommand(int argc, char* argv[]);
extern const char* const kDumpUsage;

// lirconf diff A.lir B.lir: what B says differently from A.
int RunDiffCommand(int argc, char* argv[]);
extern const char* const kDiffUsage;

// lirconf upgrade OLD.lir -o NEW.lir: any version in, the current one out.
int RunUpgradeCommand(int argc, char* argv[]);
extern const char* const kUpgradeUsage;

}  // namespace lir::cli
