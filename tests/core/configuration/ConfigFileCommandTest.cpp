// lirconf configfile, run as the user runs it: an image into a configuration
// file and back, and the exit codes of its failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/core/support/LirconfRun.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using test::runLirconf;
using test::TempFolder;

// Byte i is i*7 truncated to 8 bits, so the values repeat every 256 bytes; i = 40 gives 280,
// stored as 24.
std::string countingBytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

class ConfigFileCommandTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.ok()); }
  // Wraps the path in single quotes inside the command line passed to runLirconf.
  std::string file(const std::string& name) const { return "'" + folder_.file(name) + "'"; }
  TempFolder folder_;
};

TEST_F(ConfigFileCommandTest, WritesAndReadsBack) {
  const std::string image = countingBytes(1500);
  TempFolder::put(folder_.file("image.bin"), image);
  const auto write = runLirconf("configfile --write " + file("image.bin") + " --limit 2048 -o " + file("a.l0"));
  ASSERT_EQ(write.ExitCode, 0) << write.Err;
  const std::string config = TempFolder::contents(folder_.file("a.l0"));
  // With --limit 2048 and a 1500-byte image, the file fills the whole limit: 1024 image bytes
  // after the filler block and the remaining 1500 - 1024 = 476 at its start.
  ASSERT_EQ(config.size(), 2048u);
  // The image's last 476 bytes over the filler's start, its first 1024 behind it.
  EXPECT_EQ(config.substr(0, 476), image.substr(1024));
  EXPECT_EQ(config.substr(1024), image.substr(0, 1024));

  const auto read = runLirconf("configfile --read " + file("a.l0") + " -o " + file("back.bin"));
  ASSERT_EQ(read.ExitCode, 0) << read.Err;
  const std::string back = TempFolder::contents(folder_.file("back.bin"));
  // The read gives all 2048 bytes back, and only the first 1500 are checked against the image.
  ASSERT_EQ(back.size(), 2048u);
  EXPECT_EQ(back.substr(0, 1500), image);
}

TEST_F(ConfigFileCommandTest, FailuresAndWrongCommandLines) {
  TempFolder::put(folder_.file("image.bin"), countingBytes(700));
  TempFolder::put(folder_.file("short.l0"), countingBytes(30));
  // arguments follow "configfile"; message must appear somewhere in Err.
  struct TCase {
    std::string arguments;
    int exitCode;
    std::string message;  // a part of the error stream
  };
  // Exit code 1 is for failures while running: a 700-byte image over a 600-byte limit, a 30-byte
  // file that is too short, or a missing file. Exit code 2 is for bad command lines: no --limit, a
  // limit that is not a plain non-negative integer, no -o, --read together with --write, or
  // neither.
  const TCase cases[] = {
      {"--write " + file("image.bin") + " --limit 600 -o " + file("a.l0"), 1,
       "Размер данных превышает вместимость устройства!"},
      {"--read " + file("short.l0") + " -o " + file("b.bin"), 1, "Размер слишком мал."},
      {"--read " + file("missing.l0") + " -o " + file("b.bin"), 1, "missing.l0"},
      {"--write " + file("image.bin") + " -o " + file("a.l0"), 2, "--limit"},
      {"--write " + file("image.bin") + " --limit 2k -o " + file("a.l0"), 2, "целым числом"},
      {"--write " + file("image.bin") + " --limit -5 -o " + file("a.l0"), 2, "целым числом"},
      {"--read " + file("short.l0"), 2, "-o"},
      {"--read " + file("short.l0") + " --write " + file("image.bin") + " -o " + file("b.bin"), 2, "--write"},
      {"-o " + file("b.bin"), 2, "--read"},
  };
  for (const TCase& c : cases) {
    const auto run = runLirconf("configfile " + c.arguments);
    // The arguments and the error stream are printed on failure, so the failing row can be found.
    EXPECT_EQ(run.ExitCode, c.exitCode) << c.arguments << "\n" << run.Err;
    EXPECT_NE(run.Err.find(c.message), std::string::npos) << c.arguments << "\n" << run.Err;
  }
  // A refused write leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(folder_.file("a.l0")));
  // Every case aimed at b.bin fails, so none of them may create it.
  EXPECT_FALSE(std::filesystem::exists(folder_.file("b.bin")));
}

TEST_F(ConfigFileCommandTest, HelpStatesTheExitCodes) {
  const auto help = runLirconf("configfile --help");
  // Help exits with 0 and goes to the output stream, not the error stream.
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Out.find("Код выхода: 0"), std::string::npos) << help.Out;
  EXPECT_NE(help.Out.find("2 при ошибке"), std::string::npos) << help.Out;
}

}  // namespace
}  // namespace lir
