#pragma once
// Runs lirconf from the program folder as the user runs it, with its exit
// code, standard output and error stream.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/core/support/LIRModelTestSupport.h"

namespace lir::test {

struct TLirconfRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// arguments: the command line after "lirconf", quoted for the shell.
inline TLirconfRun runLirconf(const std::string& arguments) {
  TScratchFolder scratch("lirconf");
  const std::string errFile = scratch.file("stderr");
  const std::string command = std::string(LIR_PROGRAM_DIR) + "/lirconf " + arguments + " 2>'" + errFile + "'";
  TLirconfRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
  const int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  run.Err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return run;
}

}  // namespace lir::test
