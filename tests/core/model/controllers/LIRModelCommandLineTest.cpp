// lirconf models, run as the user runs it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/core/support/LIRModelTestSupport.h"
#include "tests/core/support/LirconfRun.h"

namespace lir {
namespace {

using TRun = test::TLirconfRun;
using test::runLirconf;

// Splits on '\n' with getline, so a trailing newline adds no empty last element and a "\r" would
// stay part of its line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(LIRModelCommandLineTest, ListsLoadedModelsAndReportsRefusedOnes) {
  // Runs the command against the test "mix" folder, the same folder the loading tests use, with
  // the path quoted as a single argument.
  const TRun run = runLirconf("models --dir '" + test::testPluginFolder("mix") + "'");
  EXPECT_EQ(run.ExitCode, 0);
  // One tab-separated row per loaded model in list order: the row with the empty description comes
  // first, as LIRModelLoadingTest expects for this folder (907, 901, 908).
  EXPECT_EQ(lines(run.Out), (std::vector<std::string>{
                                "907\t91\t3\t\t6\t2\t0x0000800A",
                                "901\t91\t3\tТест-3.1\t6\t2\t0x0000800A",
                                "908\t91\t3\tТест-3.1\t6\t2\t0x0000800A",
                            }));
  EXPECT_NE(run.Err.find("Ошибка при загрузке библиотеки maskfail.zml.\nФункция GetOutputMask вернула ошибку 5.\n"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("Ошибка при загрузке библиотеки client2.zml.\n"
                         "Библиотека требует более новую версию конфигуратора.\n"),
            std::string::npos);
  EXPECT_EQ(run.Err.find('\r'), std::string::npos);
}

TEST(LIRModelCommandLineTest, DefaultFolderIsTheProgramFolder) {
  const TRun run = runLirconf("models");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  const auto out = lines(run.Out);
  // At least 15 models, the same lower bound that LIRModelSamplesTest sets for the program folder.
  EXPECT_GE(out.size(), 15u);
  EXPECT_NE(run.Out.find("18\t8\t3\tЛИР-3.4Н\t48\t2\t0x"), std::string::npos) << run.Out;
}

// Exit code 1 means a folder that cannot be read, 2 means a usage error, and 0 means help was
// printed.
TEST(LIRModelCommandLineTest, ExitCodesTellFolderAndUsageProblemsApart) {
  struct Case {
    const char* Arguments;
    int ExitCode;
    const char* InOut;  // expected in standard output
    const char* InErr;  // expected in standard error
  };
  const std::vector<Case> cases = {
      {"models --dir /lir-no-such-folder", 1, "", "/lir-no-such-folder"},
      {"models --dir", 2, "", "lirconf models"},
      {"models --bogus", 2, "", "lirconf models"},
      {"models extra", 2, "", "extra"},
      {"frobnicate", 2, "", "frobnicate"},
      {"", 2, "", "models"},
      {"help", 0, "models", ""},
      {"--help", 0, "models", ""},
      {"help models", 0, "--dir", ""},
      {"models --help", 0, "--dir", ""},
      {"help frobnicate", 2, "", "frobnicate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const TRun run = runLirconf(c.Arguments);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    // When InOut or InErr is empty, find("") returns 0, so that expectation always passes and only
    // the non-empty stream is checked.
    EXPECT_NE(run.Out.find(c.InOut), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find(c.InErr), std::string::npos) << run.Err;
    // A failing run must also explain itself on standard error, whatever InErr holds.
    if (c.ExitCode != 0) { EXPECT_FALSE(run.Err.empty()); }
  }
}

}  // namespace
}  // namespace lir
