// lirconf check and lirconf image, run as the user runs them: the findings of
// the checks, the exit codes, a project never cut down, and an image that is
// the window's image byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/common/FileProbe.h"
#include "core/configuration/ConfigurationBuild.h"
#include "core/projectfiles/ProjectChecksPrompts.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"
#include "tests/core/support/LirconfRun.h"

namespace lir {
namespace {

using TRun = test::TLirconfRun;

class ConfigurationCommandLineTest : public ::testing::Test {
 protected:
  test::TScratchFolder scratch{"lirconf-configuration"};

  TRun run(const std::string& arguments) {
    return test::runLirconf(arguments + " --dir '" + test::sampleModelFolder() + "'");
  }

  std::string write(const std::string& name, TProject& project) {
    const std::string path = scratch.file(name);
    EXPECT_EQ(saveFileAtomically(path, test::saved(project)), "");
    return path;
  }

  static std::string contents(const std::string& path) {
    std::string bytes;
    std::string error;
    readWholeFile(path, bytes, error);
    return bytes;
  }

  // Controllers of the model, a vehicle group with yellow, green in the first
  // of two work phases, one cycle that the day plan runs: nothing to warn of.
  static void buildable(TProject& project, int internalId, int controllers) {
    for (int c = 0; c < controllers; ++c) project.AddController(test::sampleModel(internalId), TModelOrigin::Menu);
    ASSERT_GE(project.AddGroup(0), 0);
    project.GridTrend(0)->SetTime(ssYellow, 3);
    ASSERT_NE(project.Phases().WorkPhases().AddPhase(), nullptr);
    project.Phases().WorkPhases().Item(0)->SetState(*project.GridTrend(0), psGreen);
    ASSERT_NE(project.Cycles().AddCycle(), nullptr);
    project.DayPlans().Plan(0)->SetItemCycle(0, project.Cycles().Cycle(0));
  }
};

TEST_F(ConfigurationCommandLineTest, CheckReportsEveryControllerAndExitsZeroWhenEachBuilds) {
  TProject project;
  ASSERT_NO_FATAL_FAILURE(buildable(project, 25, 2));
  const TRun check = run("check '" + write("fits.lir", project) + "'");
  EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
  EXPECT_NE(check.Out.find("Контроллер 0 (ЛИР-3.3У):\nКонфигурация строится: "), std::string::npos) << check.Out;
  EXPECT_NE(check.Out.find("Контроллер 1 (ЛИР-3.3У):\nКонфигурация строится: "), std::string::npos) << check.Out;

  const TRun second = run("check --controller 1 '" + write("fits.lir", project) + "'");
  EXPECT_EQ(second.ExitCode, 0);
  EXPECT_EQ(second.Out.find("Контроллер 0"), std::string::npos) << "only the controller asked for";
  EXPECT_EQ(run("check --controller 2 '" + write("fits.lir", project) + "'").ExitCode, 1);
  EXPECT_EQ(run("check --certified '" + write("fits.lir", project) + "'").ExitCode, 2) << "image's switch only";
}

TEST_F(ConfigurationCommandLineTest, FindingsAreListedAsTheDialogShowsThemAndTheProjectIsNeverCut) {
  TProject project;
  ASSERT_NO_FATAL_FAILURE(buildable(project, 11, 1));
  project.SetOption(poCalcTProm, true);  // ЛИР-3.1 computes no transitions
  const std::string path = write("misfit.lir", project);
  const std::string before = contents(path);

  for (const char* yes : {"", "--yes "}) {
    const TRun check = run(std::string("check ") + yes + "'" + path + "'");
    EXPECT_EQ(check.ExitCode, 1) << yes;
    EXPECT_EQ(check.Out,
              "Контроллер 0 (ЛИР-3.1):\n"
              "Параметры контроллера ЛИР-3.1 не соответствуют текущим данным проекта:\n\n"
              "1. Модель не поддерживает вычисляемые промтакты. Флаг должен быть снят.\n"
              "Конфигурация не строится.\n")
        << yes;
  }
  const std::string image = scratch.file("misfit.bin");
  EXPECT_EQ(run("image --yes '" + path + "' -o '" + image + "'").ExitCode, 1);
  EXPECT_FALSE(isRegularFile(image));
  EXPECT_EQ(contents(path), before) << "lirconf never cuts a project down";
}

TEST_F(ConfigurationCommandLineTest, APreconditionStopsTheBuildWithItsText) {
  TProject project;
  project.AddController(test::sampleModel(14), TModelOrigin::Menu);  // the day plan runs only «ОС»
  const TRun check = run("check '" + write("off.lir", project) + "'");
  EXPECT_EQ(check.ExitCode, 1);
  EXPECT_NE(check.Out.find("Невозможно создать конфигурацию: в суточных планах нет циклов, кроме ОС.\n"),
            std::string::npos)
      << check.Out;
}

TEST_F(ConfigurationCommandLineTest, WarningsFollowTheFindingsOnceAndNeverChangeTheExitCode) {
  TProject project;
  ASSERT_NO_FATAL_FAILURE(buildable(project, 25, 2));
  const std::string clean = write("clean.lir", project);
  EXPECT_EQ(run("check '" + clean + "'").Out.find("предупреждение"), std::string::npos);

  project.GridTrend(0)->SetTime(ssYellow, 0);
  const TRun check = run("check '" + write("no-yellow.lir", project) + "'");
  EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
  const std::string warning =
      "предупреждение: Направление 1Т: жёлтый 0 с — переход от зелёного к красному без жёлтого.\n";
  const std::size_t at = check.Out.find(warning);
  ASSERT_NE(at, std::string::npos) << check.Out;
  EXPECT_EQ(at + warning.size(), check.Out.size()) << "after both controllers' findings:\n" << check.Out;
  EXPECT_EQ(check.Out.find(warning, at + 1), std::string::npos) << "told once for the project";

  // A project that does not build keeps its exit code and still hears them.
  TProject idle;
  idle.AddController(test::sampleModel(14), TModelOrigin::Menu);
  const TRun stopped = run("check '" + write("idle.lir", idle) + "'");
  EXPECT_EQ(stopped.ExitCode, 1);
  EXPECT_NE(stopped.Out.find("Конфигурация не строится.\nпредупреждение: Суточный план «Новый суточный план»: "
                             "только ЖМ и ОС — ни один рабочий цикл не включается.\n"),
            std::string::npos)
      << stopped.Out;
}

TEST_F(ConfigurationCommandLineTest, ImageIsTheWindowsImageByteForByte) {
  TProject project;
  ASSERT_NO_FATAL_FAILURE(buildable(project, 25, 2));
  const std::string path = write("two.lir", project);
  const std::string out = scratch.file("second.bin");
  const TRun image = run("image --controller 1 '" + path + "' -o '" + out + "'");
  ASSERT_EQ(image.ExitCode, 0) << image.Err;

  // The window's road on the same file.
  TProject read;
  TSilentPrompts silent;
  ASSERT_EQ(LoadProjectFile(test::saved(project), read, test::sampleModels(), silent).Error, "");
  TScriptedCheckPrompts prompts;
  const TConfigurationBuild build = CheckAndBuildImage(read, 1, false, prompts);
  ASSERT_TRUE(build.Ok()) << build.Error;
  EXPECT_EQ(contents(out), std::string(build.Image.begin(), build.Image.end()));
  EXPECT_EQ(run("image '" + path + "'").ExitCode, 2) << "-o is required";
}

// dump and diff read images and configuration files as they read projects:
// field by field, so an image and its configuration file differ only in the
// bytes after the image.
TEST_F(ConfigurationCommandLineTest, DumpAndDiffTellImagesFieldByField) {
  TProject project;
  ASSERT_NO_FATAL_FAILURE(buildable(project, 14, 1));
  const std::string path = write("one.lir", project);
  const std::string image = scratch.file("one.bin");
  ASSERT_EQ(run("image '" + path + "' -o '" + image + "'").ExitCode, 0);
  const TRun dump = run("dump '" + image + "'");
  ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
  EXPECT_EQ(dump.Out.rfind("header: length = 36\nheader: variant = LIR\n", 0), 0u) << dump.Out;
  EXPECT_NE(dump.Out.find("\nimage: checksum = верна\n"), std::string::npos);
  EXPECT_NE(dump.Out.find("\nrecord 0x0026: type = 14\n"), std::string::npos) << "the start record follows the header";
  EXPECT_NE(dump.Out.find("\nday plan 0x"), std::string::npos);

  const std::string config = scratch.file("one.l0");
  ASSERT_EQ(test::runLirconf("configfile --write '" + image + "' --limit 2048 -o '" + config + "'").ExitCode, 0);
  const TRun same = run("diff '" + image + "' '" + config + "'");
  EXPECT_EQ(same.ExitCode, 1);
  EXPECT_EQ(same.Out.find("~ image: after the image:"), 0u) << same.Out;
  EXPECT_EQ(same.Out.find('\n'), same.Out.size() - 1) << "nothing else differs: " << same.Out;

  // A corrupt image is said to be so, and nothing is read past its end.
  std::string bytes = contents(image);
  bytes[13] = '\xF0';  // the start record far past the end
  bytes[14] = '\x7F';
  ASSERT_EQ(saveFileAtomically(scratch.file("broken.bin"), bytes), "");
  const TRun broken = run("dump '" + scratch.file("broken.bin") + "'");
  EXPECT_EQ(broken.ExitCode, 1);
  EXPECT_NE(broken.Err.find("вне конфигурации"), std::string::npos) << broken.Err;
  EXPECT_EQ(run("diff '" + image + "' '" + scratch.file("broken.bin") + "'").ExitCode, 2);
}

}  // namespace
}  // namespace lir
