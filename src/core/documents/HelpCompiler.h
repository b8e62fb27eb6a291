#pragma once
// Compiling the passport's help project. The compiler is a program of its
// own (Debian's chmcmd, package fp-utils), run as a child process in the
// working folder with a time limit. Its exit code alone proves nothing (it
// answers 0 for a project file it cannot find, and a crash leaves an empty
// output), so a compile counts only when it ended with 0 and left a
// non-empty compiled file that starts with the format's signature.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace lir {

// Asked now and then while the compiler runs; true stops it.
using TCancelCheck = std::function<bool()>;

struct TChildProcessResult {
  enum TOutcome { Finished, NotStarted, TimedOut, Cancelled };
  TOutcome Outcome = NotStarted;
  int ExitCode = -1;  // Finished only; -1 when a signal ended the process
  std::string Error;  // NotStarted: the system's reason
};

// Runs the program (a path, or a name looked up on PATH) with the arguments
// in the folder, its output thrown away, until it ends, the time limit passes
// or cancelled answers true; then it is killed.
TChildProcessResult runChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& folder, std::chrono::milliseconds timeLimit,
                                    const TCancelCheck& cancelled);

// The program's full path when it is a path of an executable file or a name
// found on PATH; empty otherwise.
std::string findProgram(const std::string& program);

class THelpCompiler {
 public:
  virtual ~THelpCompiler() = default;
  // Compiles the project file kHelpProjectName of the working folder into
  // kCompiledHelpName beside it. Answers an empty text on success, else the
  // message for the user; cancelledOut tells a stop the user asked for.
  virtual std::string Compile(const std::string& workingFolder, const TCancelCheck& cancelled,
                              bool& cancelledOut) = 0;
};

// The chmcmd adapter.
class TChmCompiler final : public THelpCompiler {
 public:
  static constexpr const char* kProgram = "chmcmd";
  static constexpr std::chrono::minutes kTimeLimit{5};

  explicit TChmCompiler(std::string program = kProgram, std::chrono::milliseconds timeLimit = kTimeLimit)
      : program_(std::move(program)), timeLimit_(timeLimit) {}

  std::string Compile(const std::string& workingFolder, const TCancelCheck& cancelled, bool& cancelledOut) override;

 private:
  std::string program_;
  std::chrono::milliseconds timeLimit_;
};

// Whether the file is a compiled help file: not empty, starting with "ITSF".
bool IsCompiledHelpFile(const std::string& path);

// The messages of the compile.
inline constexpr const char* kNoCompiledFileMessage = "Сгенерированный файл отчета не найден.";
// "%s": the program's name.
inline constexpr const char* kCompilerMissingMessage =
    "Не найден компилятор справки %s.\r\nУстановите пакет fp-utils (sudo apt-get install fp-utils).";
// "%s": the time limit ("5 мин.").
inline constexpr const char* kCompilerTimeoutMessage = "Компилятор справки не завершил работу за %s";
std::string CompilerTimeoutMessage(std::chrono::milliseconds limit);

}  // namespace lir
