// The passport export with a stand-in compiler (a small shell script) and,
// where the system has it, the real chmcmd.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/common/Cp1251.h"
#include "core/documents/PassportExport.h"
#include "core/model/Project.h"
#include "core/model/phases/PhaseNumbers.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Template help project with CRLF lines; the compile test expects Files\missing.png (no such
// file), the absolute /etc/hostname and the blank line before [INFOTYPES] to be dropped, and
// Files\tpYB.png to come out as Files/tpYB.png.
constexpr const char* kTemplateHhp =
    "[OPTIONS]\r\n"
    "Compiled file=\r\n"
    "Title=\r\n"
    "Default topic=index.htm\r\n"
    "\r\n"
    "[FILES]\r\n"
    "index.htm\r\n"
    "Files\\tpYB.png\r\n"
    "Files\\missing.png\r\n"
    "/etc/hostname\r\n"
    "\r\n"
    "[INFOTYPES]\r\n";

// Begins with ITSF like a real help file, so comparing the output with this text proves a failed
// export left the older passport untouched.
constexpr const char* kOldPassport = "ITSF the old passport";

// A template folder, a scratch folder for the working folders and an older
// passport at the output path.
struct PassportExportTest : ::testing::Test {
  TempFolder root;
  std::string templ;
  std::string temporary;
  std::string output;
  TProject project;

  void SetUp() override {
    ASSERT_TRUE(root.ok());
    // Only the template folder holds Temp.Hhp; Files/tpYB.png is the one listed entry that exists
    // there.
    templ = root.file("HtmlHelp.template");
    temporary = root.file("tmp");
    output = root.file("Мира.chm");
    fs::create_directories(templ + "/Files");
    fs::create_directories(temporary);
    TempFolder::put(templ + "/Temp.Hhp", kTemplateHhp);
    TempFolder::put(templ + "/index.htm", "<html><script src=\"General.js\"></script></html>");
    TempFolder::put(templ + "/Files/tpYB.png", "png");
    TempFolder::put(output, kOldPassport);
    // The apostrophe and the CRLF test the title rewrite: the expected title is "Мира'  Ленина",
    // with the line break turned into two spaces.
    project.Name = "Мира'\r\nЛенина";
  }

  // A stand-in compiler: the script's body runs in the working folder.
  std::string fakeCompiler(const std::string& name, const std::string& body) {
    const std::string path = root.file(name);
    // A second call with the same name overwrites the script; chmod 0755 makes it runnable through
    // its shebang.
    TempFolder::put(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }

  TPassportExportResult run(THelpCompiler& compiler, TCancelCheck cancelled = {}) {
    TPassportExportSettings settings;
    settings.TemplateFolder = templ;
    settings.TemporaryFolder = temporary;
    settings.Script.Version = "3.5";
    settings.Compiler = &compiler;
    settings.Cancelled = std::move(cancelled);
    // The pictures are written into the working folder and their names returned; the expected
    // project lists them after the template's entries and before the generated General.js.
    settings.WritePictures = [](const std::string& folder) {
      TempFolder::put(folder + "/Phase_1.gif", "GIF89a");
      TempFolder::put(folder + "/Scheme.gif", "GIF89a");
      return std::vector<std::string>{"Phase_1.gif", "Scheme.gif"};
    };
    return ExportPassport(project, output, settings);
  }

  // Working folders are created under temporary, so an empty folder means each one was removed, on
  // success or failure.
  bool workingFoldersGone() const { return fs::is_empty(temporary); }
};

// The compiler runs in the working folder on a project of relative entries
// that all exist there; its help file replaces the old passport.
TEST_F(PassportExportTest, CompilesTheRewrittenProjectInTheWorkingFolder) {
  // The script builds the fake help file in a temporary file, ITSF, the project it was given, then
  // the sorted file list, and moves it into place as Temp.chm; the result shows which project and
  // files the compiler saw.
  TChmCompiler compiler(fakeCompiler("good", "part=$(mktemp)\n{ printf ITSF; cat Temp.Hhp; find . -type f | sort; } > \"$part\"\n"
                                             "mv \"$part\" Temp.chm"));
  const TPassportExportResult result = run(compiler);
  ASSERT_TRUE(result.Ok) << result.Error;
  // The copied help file holds the project in CP1251, so it is converted before comparing with
  // UTF-8 text.
  const std::string chm = cp1251ToUtf8(TempFolder::contents(output));
  const std::string expected =
      "ITSF[OPTIONS]\r\n"
      "Compiled file=Temp.chm\r\n"
      "Title=Мира'  Ленина\r\n"
      "Default topic=index.htm\r\n"
      "\r\n"
      "[FILES]\r\n"
      "index.htm\r\n"
      "Files/tpYB.png\r\n"
      "Phase_1.gif\r\n"
      "Scheme.gif\r\n"
      "General.js\r\n"
      "[INFOTYPES]\r\n"
      "./Files/tpYB.png\n"
      "./General.js\n"
      "./Phase_1.gif\n"
      "./Scheme.gif\n"
      "./Temp.Hhp\n"
      "./index.htm\n";
  EXPECT_EQ(chm, expected);
  EXPECT_TRUE(workingFoldersGone());
}

// Whatever goes wrong, the older passport stays as it was and the working
// folder goes.
TEST_F(PassportExportTest, AFailedCompileKeepsTheOldPassport) {
  // Every case yields kNoCompiledFileMessage: an empty file, no file, content without the ITSF
  // marker, and even an ITSF file with a nonzero exit code all count as failure.
  const struct {
    const char* what;
    const char* body;
    const char* message;
  } cases[] = {
      {"a crash that leaves an empty file", ": > Temp.chm; exit 217", kNoCompiledFileMessage},
      {"an empty file and exit code 0", ": > Temp.chm", kNoCompiledFileMessage},
      {"no file and exit code 0", "exit 0", kNoCompiledFileMessage},
      {"a file that is no help file", "echo hello > Temp.chm", kNoCompiledFileMessage},
      {"a sound file but a failing exit code", "printf ITSF > Temp.chm; exit 1", kNoCompiledFileMessage},
  };
  for (const auto& c : cases) {
    TChmCompiler compiler(fakeCompiler("bad", c.body));
    const TPassportExportResult result = run(compiler);
    EXPECT_FALSE(result.Ok) << c.what;
    EXPECT_EQ(result.Error, c.message) << c.what;
    EXPECT_EQ(TempFolder::contents(output), kOldPassport) << c.what;
    EXPECT_TRUE(workingFoldersGone()) << c.what;
  }
}

TEST_F(PassportExportTest, ACompilerThatHangsIsStoppedAtTheTimeLimit) {
  // exec makes sleep the compiler process itself, so stopping that process ends the wait; the 300
  // ms limit is reported as "1 с".
  TChmCompiler compiler(fakeCompiler("hang", "exec sleep 30"), std::chrono::milliseconds(300));
  const auto start = std::chrono::steady_clock::now();
  const TPassportExportResult result = run(compiler);
  // The 10 s bound is far below sleep's 30 s, so passing it shows the process was stopped rather
  // than waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, "Компилятор справки не завершил работу за 1 с.");
  EXPECT_EQ(TempFolder::contents(output), kOldPassport);
  EXPECT_TRUE(workingFoldersGone());
  EXPECT_EQ(CompilerTimeoutMessage(TChmCompiler::kTimeLimit), "Компилятор справки не завершил работу за 5 мин.");
}

TEST_F(PassportExportTest, CancellingStopsTheCompiler) {
  TChmCompiler compiler(fakeCompiler("hang", "exec sleep 30"));
  int asked = 0;
  const auto start = std::chrono::steady_clock::now();
  // The check answers true from its sixth call on, with the default time limit, so only cancelling
  // can end the run early.
  const TPassportExportResult result = run(compiler, [&] { return ++asked > 5; });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(result.Cancelled);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(TempFolder::contents(output), kOldPassport);
  EXPECT_TRUE(workingFoldersGone());
}

TEST_F(PassportExportTest, FailuresBeforeTheCompileName) {
  {
    TChmCompiler compiler(root.file("no-such-compiler"));
    const TPassportExportResult result = run(compiler);
    // A compiler that does not exist gives an error that names the fp-utils package.
    EXPECT_NE(result.Error.find("fp-utils"), std::string::npos) << result.Error;
  }
  {
    // The output's folder is a file: the passport cannot be written there.
    TChmCompiler compiler(fakeCompiler("good", "printf ITSF > Temp.chm"));
    // The parent of this path is the old passport file, so no file can be created there; the error
    // names only the file name.
    output = root.file("Мира.chm") + "/passport.chm";
    const TPassportExportResult result = run(compiler);
    EXPECT_EQ(result.Error, "Не удается перезаписать файл \"passport.chm\".\r\nЕсли он открыть, закройте его.");
  }
  {
    // The template project lists Files\tpYB.png; once it is gone the export reports a template
    // mismatch.
    fs::remove(templ + "/Files/tpYB.png");
    TChmCompiler compiler(fakeCompiler("good", "printf ITSF > Temp.chm"));
    const TPassportExportResult result = run(compiler);
    EXPECT_EQ(result.Error, kTemplateMismatchMessage);
  }
  // None of the three failures touched the older passport at the usual output path.
  EXPECT_EQ(TempFolder::contents(root.file("Мира.chm")), kOldPassport);
  EXPECT_TRUE(workingFoldersGone());
}

TEST(PassportPictures, PhaseNumbersInUseWithoutTheReservedOnes) {
  TPhaseNumbers numbers;
  for (int n : {1, 2, 12, 16, 31, 32}) numbers.Mark(n);
  // All six marked numbers come back in ascending order, so none of them is dropped.
  EXPECT_EQ(PassportPhaseNumbers(numbers), (std::vector<int>{1, 2, 12, 16, 31, 32}));
  EXPECT_EQ(PhasePictureName(16), "Phase_16.gif");
}

// The real compiler: a help file whose General.js holds the project's name.
TEST_F(PassportExportTest, RealChmcmdMakesAHelpFileWithTheScript) {
  // Runs only where both chmcmd and chmls are installed; otherwise the test is skipped.
  if (findProgram(TChmCompiler::kProgram).empty() || findProgram("chmls").empty()) {
    GTEST_SKIP() << "chmcmd and chmls (package fp-utils) are not installed";
  }
  project.Name = "Проспект Мира";
  TChmCompiler compiler;
  const TPassportExportResult result = run(compiler);
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(TempFolder::contents(output).substr(0, 4), "ITSF");
  const std::string extracted = root.file("General.js");
  // chmls pulls General.js out of the compiled file so its text can be searched.
  const std::string command = "chmls extract '" + output + "' /General.js '" + extracted + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // General.js is stored in CP1251 and must carry the project name as its Description.
  EXPECT_NE(cp1251ToUtf8(TempFolder::contents(extracted)).find("Description = \"Проспект Мира\";"), std::string::npos);
}

}  // namespace
}  // namespace lir
