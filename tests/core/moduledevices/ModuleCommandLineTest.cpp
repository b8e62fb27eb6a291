// lirconf with the module devices' project files, run as the user runs it:
// dump and diff tell the ХРЗ, ПЕЛ and ЯРС projects as the device's facts,
// check runs the checks the pages run before writing, and image writes the
// image the device receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/common/FileProbe.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/PELImage.h"
#include "core/moduledevices/YRSImage.h"
#include "core/moduledevices/sensors/HRZSensors.h"
#include "tests/core/moduledevices/ModuleTestDevices.h"
#include "tests/core/support/LirconfRun.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;
using TRun = test::TLirconfRun;

class ModuleCommandLineTest : public ::testing::Test {
 protected:
  test::TScratchFolder scratch{"lirconf-modules"};

  void SetUp() override {
    test::fillHrz(hrz, sensors);
    test::fillYrs(yrs);
  }

  static TRun run(const std::string& arguments) { return test::runLirconf(arguments); }
  static std::string quoted(const std::string& path) { return "'" + path + "'"; }

  std::string put(const std::string& name, const Bytes& bytes) {
    const std::string path = scratch.file(name);
    EXPECT_EQ(saveFileAtomically(path, bytes), "");
    return path;
  }
  Bytes hrzImage() const {
    Bytes image;
    EXPECT_EQ(buildHrzImage(hrz, sensors, image), "");
    return image;
  }
  Bytes pelImage() const {
    Bytes image;
    EXPECT_EQ(buildPelImage(pel, image), "");
    return image;
  }
  Bytes yrsImage() const {
    Bytes image;
    EXPECT_EQ(buildYrsImage(yrs, image), "");
    return image;
  }
  static Bytes contents(const std::string& path) {
    std::string bytes;
    std::string error;
    readWholeFile(path, bytes, error);
    return {bytes.begin(), bytes.end()};
  }

  THRZProject hrz;
  TSensorsSettings sensors;
  TPELDevice pel = test::filledPel();
  TYRSSettings yrs;
};

TEST_F(ModuleCommandLineTest, DumpTellsEveryKindsValues) {
  const struct {
    std::string path;
    const char* kind;
    std::vector<const char*> lines;
  } cases[] = {
      {put("перекрёсток.hrz", hrzImage()), "ХРЗ-1",
       {"general: title = Перекрёсток Ленина", "general: module НАВ = да", "general: time source = Приложение КД",
        "identifiers: own КД = 13 (0xd)", "ethernet: MAC = 02-1a-2b-3c-4d-5e",
        "ethernet: registration server 3 = 10.9.9.9, port 80, request /reg", "gprs: password = secret",
        "sensors: period = 120 s", "direction 2: name = Юг", "block 1: name = ЗИН у школы",
        "block 1: distance = -150 m", "block 1: detector 1 = number 1, direction 2 (Юг)",
        "block 1: detector 2 = number 4, no direction", "block 2: identifier = 2"}},
      // Under any other name the signature tells.
      {put("перекрёсток.bak", hrzImage()), "ХРЗ-1", {"general: SID = sid-1"}},
      {put("объект.pel", pelImage()), "ПЕЛ-1",
       {"object: title = Объект «Север»", "object: current ratio = 300 / 1", "object: flag = да",
        "SIM card 2: PIN = 9876", "registration server 3: request = /cgi-bin/third"}},
      {put("счётчики.yrs", yrsImage()), "ЯРС-1",
       {"general: meter module = да", "identifiers: application = 48879 (0xbeef)",
        "password: default password = да", "password: password = Пароль1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TRun dump = run("dump " + quoted(c.path));
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    EXPECT_EQ(dump.Out.rfind(std::string("device: kind = ") + c.kind + "\n", 0), 0u) << dump.Out;
    for (const char* line : c.lines) {
      EXPECT_NE(dump.Out.find("\n" + std::string(line) + "\n"), std::string::npos) << line << "\n" << dump.Out;
    }
  }
}

TEST_F(ModuleCommandLineTest, DiffComparesDevicesAndFailsOnADamagedFile) {
  const std::string a = put("a.hrz", hrzImage());
  const std::string same = put("same.hrz", hrzImage());
  hrz.Settings.Set(&THRZValues::Title, "Площадь");
  sensors.Trend(0).SetName("Запад");
  const std::string b = put("b.hrz", hrzImage());

  const TRun equal = run("diff " + quoted(a) + " " + quoted(same));
  EXPECT_EQ(equal.ExitCode, 0) << equal.Err;
  EXPECT_EQ(equal.Out, "");
  const TRun different = run("diff " + quoted(a) + " " + quoted(b));
  EXPECT_EQ(different.ExitCode, 1) << different.Err;
  EXPECT_EQ(different.Out,
            "~ general: title: Перекрёсток Ленина -> Площадь\n"
            "~ direction 1: name: Север -> Запад\n");

  Bytes damaged = contents(a);
  damaged[40] ^= 1;
  const std::string broken = put("broken.hrz", damaged);
  const TRun trouble = run("diff " + quoted(a) + " " + quoted(broken));
  EXPECT_EQ(trouble.ExitCode, 2);
  EXPECT_EQ(trouble.Err, "lirconf diff: " + broken + ": " + kModuleImageChecksumText + "\n");
  const TRun missing = run("dump " + quoted(scratch.file("none.pel")));
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("none.pel"), std::string::npos) << missing.Err;
}

TEST_F(ModuleCommandLineTest, CheckAndImageRunThePagesChecksAndWriteTheImage) {
  const struct {
    const char* name;
    Bytes image;
  } good[] = {{"good.hrz", hrzImage()}, {"good.pel", pelImage()}, {"good.yrs", yrsImage()}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.name);
    const std::string path = put(c.name, c.image);
    const TRun check = run("check " + quoted(path));
    EXPECT_EQ(check.ExitCode, 0) << check.Err;
    EXPECT_EQ(check.Out, "Конфигурация строится: " + std::to_string(c.image.size()) + " байт.\n");
    const std::string out = scratch.file("out.bin");
    const TRun image = run("image " + quoted(path) + " -o " + quoted(out));
    ASSERT_EQ(image.ExitCode, 0) << image.Err;
    EXPECT_EQ(contents(out), c.image);
  }

  hrz.Settings.Set(&THRZValues::SID, "  ");
  yrs.Set(&TYRSValues::Title, "");
  const struct {
    const char* name;
    Bytes image;
    std::string text;
  } bad[] = {{"bad.hrz", hrzImage(), "Не задан SID."}, {"bad.yrs", yrsImage(), "Не задано название объекта."}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    const std::string path = put(c.name, c.image);
    const TRun check = run("check " + quoted(path));
    EXPECT_EQ(check.ExitCode, 1);
    EXPECT_EQ(check.Out, c.text + "\nКонфигурация не строится.\n");
    const std::string out = scratch.file(std::string(c.name) + ".bin");
    const TRun image = run("image " + quoted(path) + " -o " + quoted(out));
    EXPECT_EQ(image.ExitCode, 1);
    EXPECT_EQ(image.Err, "lirconf image: " + c.text + "\n");
    EXPECT_FALSE(pathExists(out)) << "nothing is written";
  }
}

}  // namespace
}  // namespace lir
