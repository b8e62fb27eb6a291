// lirconf with the module devices' project files, run as the user runs it:
// dump and diff tell the ХРЗ, ПЕЛ and ЯРС projects and the НАВ project and
// image as the device's facts, check runs the checks the pages run before
// writing, and image writes the image the device receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/common/FileProbe.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/PELImage.h"
#include "core/moduledevices/YRSImage.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/nav/NAVImage.h"
#include "core/moduledevices/nav/NAVProjectFile.h"
#include "core/moduledevices/sensors/HRZSensors.h"
#include "tests/core/moduledevices/ModuleTestDevices.h"
#include "tests/core/moduledevices/nav/NAVTestSupport.h"
#include "tests/core/support/LirconfRun.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;
using TRun = test::TLirconfRun;

// Each test gets freshly filled ХРЗ, sensors, ПЕЛ, ЯРС and НАВ data and a scratch folder. The
// helpers turn that data into the files lirconf is run on.
class ModuleCommandLineTest : public ::testing::Test {
 protected:
  // Every file written by `put` lives in this folder. Separate names keep one case's file from
  // being read by another.
  test::TScratchFolder scratch{"lirconf-modules"};

  void SetUp() override {
    test::fillHrz(hrz, sensors);
    test::fillYrs(yrs);
    // The ХРЗ's НАВ messages are reset and then changed. The recipient toggle on the voltage
    // message shows in the dump as "sent = нет", and the comment on `Params[1]` shows as "Канал 2
    // = 0% (Юг, жёлтый)".
    resetHrzMessages(hrzMessages);
    hrzMessages.ToggleRecipient(hrzMessages.FindMessage(kNAVVoltageCode), kNAVFirstRecipientColumn);
    hrzMessages.SetComment(*hrzMessages.FindMessage(kNAVCurrentCode).Params[1], "Юг, жёлтый");
    // The НАВ device is filled by the shared case whose name is "every field set". The name is a
    // `const char*`, so it is wrapped in `std::string` for a value comparison.
    for (const test::TNavCase& c : test::navDeviceCases()) {
      if (std::string(c.name) == "every field set") c.fill(nav);
    }
  }

  static TRun run(const std::string& arguments) { return test::runLirconf(arguments); }
  // Single quotes keep file names that contain spaces, such as "из устройства.bin", as one
  // argument.
  static std::string quoted(const std::string& path) { return "'" + path + "'"; }

  // A failed save is recorded by `EXPECT_EQ` without stopping the test. The path is returned
  // either way.
  std::string put(const std::string& name, const Bytes& bytes) {
    const std::string path = scratch.file(name);
    EXPECT_EQ(saveFileAtomically(path, bytes), "");
    return path;
  }
  // Each builder returns an empty text on success. A failure is recorded, and the test goes on
  // with whatever bytes `image` holds.
  Bytes hrzImage() const {
    Bytes image;
    EXPECT_EQ(buildHrzImage(hrz, sensors, hrzMessages, image), "");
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
  Bytes navProject() const {
    Bytes file;
    EXPECT_EQ(buildNavProject(nav, file), "");
    return file;
  }
  Bytes navImage() const {
    Bytes image;
    EXPECT_EQ(buildNavImage(nav, image), "");
    return image;
  }
  // The read error is not examined. A failed read only shows up when the caller compares the
  // result.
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
  TNAVMessagesModel hrzMessages;
  TNAVDevice nav;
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
        "block 1: detector 2 = number 4, no direction", "block 2: identifier = 2",
        "НАВ message 4 (Статус): sent = да", "НАВ message 2 (Контроль напряжения): sent = нет",
        "НАВ message 1 (Температура): period = 1 день", "НАВ message 1 (Температура): Минимальный порог = -30°",
        "НАВ message 3 (Изменение тока): Канал 2 = 0% (Юг, жёлтый)"}},
      // Under any other name the signature tells.
      {put("перекрёсток.bak", hrzImage()), "ХРЗ-1", {"general: SID = sid-1"}},
      {put("объект.pel", pelImage()), "ПЕЛ-1",
       {"object: title = Объект «Север»", "object: current ratio = 300 / 1", "object: flag = да",
        "SIM card 2: PIN = 9876", "registration server 3: request = /cgi-bin/third"}},
      {put("счётчики.yrs", yrsImage()), "ЯРС-1",
       {"general: meter module = да", "identifiers: application = 48879 (0xbeef)",
        "password: default password = да", "password: password = Пароль1"}},
      {put("монитор.nav", navProject()), "НАВ-1",
       {"general: PIN = 0042", "general: object number = 2", "general: own number = +7 (912) 345-67-8",
        "phone 10: name = Абонент №10", "phone 1: number = 8-900-1000", "message 0 (Ошибка): period = по умолчанию",
        // Each phone added on the page receives every message; the fill then
        // takes some away.
        "message 1 (Температура): recipients = 1 (Абонент №1), 2 (Абонент №2), 3 (Абонент №3), 4 (Абонент №4), "
        "6 (Абонент №6), 7 (Абонент №7), 8 (Абонент №8), 9 (Абонент №9)",
        "message 1 (Температура): Минимальный порог = +5°", "message 3 (Изменение тока): Канал 13 = 96%",
        "message 4 (Статус): text = Статус %1", "message 16 (Потеря связи): text = (пусто)",
        "message 32 (Ошибка): recipients = нет", "message 19 (Аварийный ЖМ): period = 65535 минут"}},
      // The image tells the same; under any other name the signature tells.
      {put("монитор.n0", navImage()), "НАВ-1", {"message 32 (Ошибка): recipients = нет", "phone 3: name = Абонент №3"}},
      {put("из устройства.bin", navImage()), "НАВ-1", {"message 2 (Контроль напряжения): Максимальный порог = 1000В"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TRun dump = run("dump " + quoted(c.path));
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    // `rfind` from position 0 matches only at the start, so "device: kind = …" must be the first
    // line of the dump.
    EXPECT_EQ(dump.Out.rfind(std::string("device: kind = ") + c.kind + "\n", 0), 0u) << dump.Out;
    for (const char* line : c.lines) {
      // The newlines on both sides make each expected text match a whole line, not part of a
      // longer one.
      EXPECT_NE(dump.Out.find("\n" + std::string(line) + "\n"), std::string::npos) << line << "\n" << dump.Out;
    }
  }
}

TEST_F(ModuleCommandLineTest, DiffComparesDevicesAndFailsOnADamagedFile) {
  // Files `a` and `same` come from the same state, so their diff must print nothing and exit 0.
  const std::string a = put("a.hrz", hrzImage());
  const std::string same = put("same.hrz", hrzImage());
  hrz.Settings.Set(&THRZValues::Title, "Площадь");
  sensors.Trend(0).SetName("Запад");
  // A period of 120 is printed as "2 часа" in the diff line below.
  hrzMessages.SetPeriod(hrzMessages.FindMessage(kNAVStatusCode), 120);
  const std::string b = put("b.hrz", hrzImage());

  const TRun equal = run("diff " + quoted(a) + " " + quoted(same));
  EXPECT_EQ(equal.ExitCode, 0) << equal.Err;
  EXPECT_EQ(equal.Out, "");
  const TRun different = run("diff " + quoted(a) + " " + quoted(b));
  EXPECT_EQ(different.ExitCode, 1) << different.Err;
  // Each changed value gives one line, "~ section: field: old -> new", and any difference makes
  // diff exit 1.
  EXPECT_EQ(different.Out,
            "~ general: title: Перекрёсток Ленина -> Площадь\n"
            "~ direction 1: name: Север -> Запад\n"
            "~ НАВ message 4 (Статус): period: 1 день -> 2 часа\n");

  // The НАВ project against the image of another version of it.
  const std::string project = put("a.nav", navProject());
  // A period of 10080 is printed as "1 неделя".
  nav.Messages.SetPeriod(nav.Messages.FindMessage(kNAVTemperatureCode), 10080);
  // Phone index 9 is reported as "phone 10", so `SetPhoneNumber` counts from zero.
  nav.SetPhoneNumber(9, "112");
  const std::string image = put("b.n0", navImage());
  const TRun navDiff = run("diff " + quoted(project) + " " + quoted(image));
  EXPECT_EQ(navDiff.ExitCode, 1) << navDiff.Err;
  EXPECT_EQ(navDiff.Out,
            "~ phone 10: number: 8-900-1009 -> 112\n"
            "~ message 1 (Температура): period: 1 день -> 1 неделя\n");

  Bytes damaged = contents(a);
  // Flipping one bit of byte 40 breaks the stored check byte. Diff then exits 2 and names the
  // damaged file with the checksum text.
  damaged[40] ^= 1;
  const std::string broken = put("broken.hrz", damaged);
  const TRun trouble = run("diff " + quoted(a) + " " + quoted(broken));
  EXPECT_EQ(trouble.ExitCode, 2);
  EXPECT_EQ(trouble.Err, "lirconf diff: " + broken + ": " + kModuleImageChecksumText + "\n");
  // A missing file makes dump exit 1, and the error text names the file.
  const TRun missing = run("dump " + quoted(scratch.file("none.pel")));
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("none.pel"), std::string::npos) << missing.Err;
}

// Check prints the size of the image it would build. `image -o` must then write exactly that
// image.
TEST_F(ModuleCommandLineTest, CheckAndImageRunThePagesChecksAndWriteTheImage) {
  const struct {
    const char* name;
    Bytes image;
    Bytes file;  // empty: the image is the file
  } good[] = {{"good.hrz", hrzImage()},
              {"good.pel", pelImage()},
              {"good.yrs", yrsImage()},
              // The НАВ project file gives its NAV1 image.
              {"good.nav", navImage(), navProject()},
              {"good.n0", navImage()}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.name);
    // An empty `file` means the image itself is the input. For .nav, the project is the input, but
    // the size and output are those of its NAV image.
    const std::string path = put(c.name, c.file.empty() ? c.image : c.file);
    const TRun check = run("check " + quoted(path));
    EXPECT_EQ(check.ExitCode, 0) << check.Err;
    EXPECT_EQ(check.Out, "Конфигурация строится: " + std::to_string(c.image.size()) + " байт.\n");
    // Every good case writes to the same out.bin, and each run overwrites the last one.
    const std::string out = scratch.file("out.bin");
    const TRun image = run("image " + quoted(path) + " -o " + quoted(out));
    ASSERT_EQ(image.ExitCode, 0) << image.Err;
    EXPECT_EQ(contents(out), c.image);
  }

  // Each project is made to fail one check: a blank SID, an empty ЯРС title, or a 3-character PIN.
  hrz.Settings.Set(&THRZValues::SID, "  ");
  yrs.Set(&TYRSValues::Title, "");
  nav.Settings.Set(&TNAVValues::PIN, "123");
  const struct {
    const char* name;
    Bytes image;
    std::string text;
  } bad[] = {{"bad.hrz", hrzImage(), "Не задан SID."},
             {"bad.yrs", yrsImage(), "Не задано название объекта."},
             {"bad.nav", navProject(), kNAVPinWarningText}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    const std::string path = put(c.name, c.image);
    const TRun check = run("check " + quoted(path));
    EXPECT_EQ(check.ExitCode, 1);
    // A failing check prints the first failure's text followed by "Конфигурация не строится." and
    // exits 1.
    EXPECT_EQ(check.Out, c.text + "\nКонфигурация не строится.\n");
    // A separate output name per case keeps `pathExists` from finding the out.bin left by the good
    // cases.
    const std::string out = scratch.file(std::string(c.name) + ".bin");
    const TRun image = run("image " + quoted(path) + " -o " + quoted(out));
    EXPECT_EQ(image.ExitCode, 1);
    // Image reports the same text on stderr, prefixed "lirconf image: ", and creates no output
    // file.
    EXPECT_EQ(image.Err, "lirconf image: " + c.text + "\n");
    EXPECT_FALSE(pathExists(out)) << "nothing is written";
  }
}

}  // namespace
}  // namespace lir
