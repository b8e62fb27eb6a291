/*
 * Finds and runs the help compiler as a child process and judges what it left behind. findProgram
 * resolves the name the way execvp would. runChildProcess forks, and a failed chdir or exec is
 * reported back through a close-on-exec pipe. The parent then polls the child every 20 ms against
 * the deadline and the cancel check. TChmCompiler::Compile maps the outcome to the user's message
 * and accepts a run only when it exited with 0 and left a file with the compiled-help signature.
 */
#include "core/documents/HelpCompiler.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "core/common/Format.h"
#include "core/documents/HelpProject.h"

namespace lir {
namespace {

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

void killAndReap(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string findProgram(const std::string& program) {
  if (program.empty()) return {};
  // A name containing a slash is taken as a path and is not looked up on PATH.
  if (program.find('/') != std::string::npos) return isExecutableFile(program) ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    // The last folder has no colon after it, so find's npos is clamped to the end. Because the
    // loop runs while start <= size, a trailing colon yields one more, empty, folder, and an empty
    // folder means the current one: "/bin::" tries /bin, then ".", then "." again.
    const std::size_t colon = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, colon - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
    if (isExecutableFile(candidate)) return candidate;
    start = colon + 1;
  }
  return {};
}

TChildProcessResult runChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& folder, std::chrono::milliseconds timeLimit,
                                    const TCancelCheck& cancelled) {
  TChildProcessResult result;
  // Everything the child needs is made before the fork: after it, only calls
  // that are safe in a child of a threaded process.
  std::vector<std::string> args;
  args.push_back(program);
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The child reports a failed start through this pipe; a successful exec
  // closes it empty.
  int report[2];
  // Close-on-exec means a successful exec closes the child's write end, so the parent reads 0
  // bytes; a failed start writes its errno instead.
  if (::pipe2(report, O_CLOEXEC) != 0) {
    result.Error = std::strerror(errno);
    return result;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    result.Error = std::strerror(errno);
    ::close(report[0]);
    ::close(report[1]);
    return result;
  }
  if (pid == 0) {
    ::close(report[0]);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
      ::dup2(null, STDERR_FILENO);
    }
    int error = 0;
    if (::chdir(folder.c_str()) != 0) {
      error = errno;
    } else {
      ::execvp(argv[0], argv.data());
      error = errno;
    }
    ssize_t ignored = ::write(report[1], &error, sizeof error);
    (void)ignored;
    ::_exit(127);
  }
  ::close(report[1]);
  // The read waits until the child writes an errno, execs or exits; the parent closed its own
  // write end first, so the pipe can end.
  int childError = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  // A full errno means the program never started: the child is reaped, and the outcome stays
  // NotStarted with the system's reason.
  if (got == static_cast<ssize_t>(sizeof childError)) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.Error = std::strerror(childError);
    return result;
  }

  // Polling instead of a blocking wait lets the cancel check and the deadline be looked at every
  // 20 ms.
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.Outcome = TChildProcessResult::Finished;
      result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return result;
    }
    // A wait error other than EINTR ends as Finished with ExitCode still -1, which Compile counts
    // as a failed compile.
    if (done < 0 && errno != EINTR) {
      result.Outcome = TChildProcessResult::Finished;
      return result;
    }
    if (cancelled && cancelled()) {
      killAndReap(pid);
      result.Outcome = TChildProcessResult::Cancelled;
      return result;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      killAndReap(pid);
      result.Outcome = TChildProcessResult::TimedOut;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string CompilerTimeoutMessage(std::chrono::milliseconds limit) {
  // Rounds up to whole seconds and names minutes only for a whole number of them: 300000 ms gives
  // "5 мин.", 90500 ms gives "91 с.".
  const long long seconds = (limit.count() + 999) / 1000;
  if (seconds >= 60 && seconds % 60 == 0) return sformat(kCompilerTimeoutMessage, sformat("%lld мин.", seconds / 60).c_str());
  return sformat(kCompilerTimeoutMessage, sformat("%lld с.", seconds).c_str());
}

bool IsCompiledHelpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char signature[4] = {};
  // A file shorter than four bytes fails the read and counts as not compiled, so an empty output
  // is rejected.
  return in.read(signature, sizeof signature) && std::string(signature, 4) == "ITSF";
}

std::string TChmCompiler::Compile(const std::string& workingFolder, const TCancelCheck& cancelled,
                                  bool& cancelledOut) {
  cancelledOut = false;
  const std::string program = findProgram(program_);
  if (program.empty()) return sformat(kCompilerMissingMessage, program_.c_str());
  const std::string output = workingFolder + "/" + kCompiledHelpName;
  // Relative names only: the compiler writes a relative output into its
  // current folder and stores the entries as they are written.
  const TChildProcessResult run = runChildProcess(program, {kHelpProjectName}, workingFolder, timeLimit_, cancelled);
  switch (run.Outcome) {
    case TChildProcessResult::NotStarted:
      return run.Error;
    case TChildProcessResult::TimedOut:
      return CompilerTimeoutMessage(timeLimit_);
    case TChildProcessResult::Cancelled:
      cancelledOut = true;
      // Callers tell a stop by cancelledOut, which only this case sets.
      return "cancelled";
    case TChildProcessResult::Finished:
      break;
  }
  // A zero exit code and the signature must both hold.
  if (run.ExitCode != 0 || !IsCompiledHelpFile(output)) return kNoCompiledFileMessage;
  return {};
}

}  // namespace lir
