#pragma once

namespace lir::cli {

// lirconf schedule PROJECT.lir --at YYYY-MM-DD[THH:MM] [--controller N]: what
// the controller runs then and the cycle changes of that day.
int RunScheduleCommand(int argc, char* argv[]);
extern const char* const kScheduleUsage;

}  // namespace lir::cli
