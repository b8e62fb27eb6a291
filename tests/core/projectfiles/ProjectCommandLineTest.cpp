// lirconf dump, diff and upgrade, run as the user runs them, on project files
// the writer made.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/common/AtomicFile.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"
#include "tests/core/support/LirconfRun.h"

namespace lir {
namespace {

using TRun = test::TLirconfRun;

// Each test builds a project in memory, writes it into the scratch folder and runs lirconf on it
// as a separate process, checking the exit code and the text on stdout or stderr.
class ProjectCommandLineTest : public ::testing::Test {
 protected:
  test::TScratchFolder scratch{"lirconf-project"};

  // Every run gets --dir with the sample model folder, so lirconf resolves controller models from
  // the same set the test projects were built with; callers quote file paths in single quotes, as
  // done here for the folder.
  TRun run(const std::string& arguments) {
    return test::runLirconf(arguments + " --dir '" + test::sampleModelFolder() + "'");
  }

  // An empty string from saveFileAtomically means success; a failed save only marks the test
  // failed, so the path is still returned and the lirconf run that uses it fails as well.
  std::string write(const std::string& name, TProject& project) {
    const std::string path = scratch.file(name);
    const std::vector<std::uint8_t> bytes = test::saved(project);
    EXPECT_EQ(saveFileAtomically(path, bytes), "");
    return path;
  }
};

TEST_F(ProjectCommandLineTest, DumpPrintsOneFactPerLine) {
  TProject project;
  test::fillEverySection(project, false);
  const TRun dump = run("dump '" + write("a.lir", project) + "'");
  ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
  // The trailing newline is part of the match, so the name must end its line.
  EXPECT_NE(dump.Out.find("project: name = " + project.Name + "\n"), std::string::npos) << dump.Out;
  // The leading newline anchors each fact at the start of a line; groups and phases are numbered
  // from 1 in the dump.
  EXPECT_NE(dump.Out.find("\ngroup 1: class = "), std::string::npos);
  EXPECT_NE(dump.Out.find("\nphase 1: Tmin = "), std::string::npos);
}

TEST_F(ProjectCommandLineTest, DiffExitsZeroForTheSameOneForDifferentTwoForTrouble) {
  TProject project;
  test::fillEverySection(project, true);
  const std::string a = write("a.lir", project);
  const std::string same = write("same.lir", project);
  // Raising the first work phase's minimum duration by one after a and same are written makes b
  // differ in that one field only, which diff reports as a changed line marked with a tilde.
  project.Phases().WorkPhases().Item(0)->SetMinDuration(project.Phases().WorkPhases().Item(0)->MinDuration() + 1);
  const std::string b = write("b.lir", project);

  const TRun equal = run("diff '" + a + "' '" + same + "'");
  EXPECT_EQ(equal.ExitCode, 0) << equal.Err;
  EXPECT_EQ(equal.Out, "");
  const TRun different = run("diff '" + a + "' '" + b + "'");
  EXPECT_EQ(different.ExitCode, 1) << different.Err;
  EXPECT_NE(different.Out.find("~ phase 1: Tmin: "), std::string::npos) << different.Out;
  // A path that does not exist is trouble, not a difference: exit 2 with the open failure on
  // stderr rather than a listing on stdout.
  const TRun missing = run("diff '" + a + "' '" + scratch.file("none.lir") + "'");
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_NE(missing.Err.find("Невозможно открыть файл"), std::string::npos) << missing.Err;
  EXPECT_EQ(run("diff '" + a + "'").ExitCode, 2) << "one file is a usage error";
}

TEST_F(ProjectCommandLineTest, UpgradeWritesTheCurrentVersionThatReadsTheSame) {
  TProject project;
  test::fillEverySection(project, false);
  const std::string old = write("old.lir", project);
  const std::string upgraded = scratch.file("new.lir");
  const TRun upgrade = run("upgrade '" + old + "' -o '" + upgraded + "'");
  ASSERT_EQ(upgrade.ExitCode, 0) << upgrade.Err;
  // A diff exit code of 0 means the upgraded file reads as the same facts as the old one.
  EXPECT_EQ(run("diff '" + old + "' '" + upgraded + "'").ExitCode, 0);
  EXPECT_EQ(run("upgrade '" + old + "'").ExitCode, 2) << "-o is required";

  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // the next run.
  std::ofstream(scratch.file("broken.lir")) << "not a project";
  // Content that is not a project gives 1, while usage errors such as a missing -o give 2.
  EXPECT_EQ(run("upgrade '" + scratch.file("broken.lir") + "' -o '" + scratch.file("x.lir") + "'").ExitCode, 1);
}

}  // namespace
}  // namespace lir
