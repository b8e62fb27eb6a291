// lirconf with the audible-signal devices' files, run as the user runs it:
// dump and diff tell their project and configuration files as the device's
// facts, check runs the device's checks, and image writes the configuration
// image (and the sound informer's sound stream) byte for byte as the window
// builds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/common/FileProbe.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "core/sounddevices/formats/SoundStream.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"
#include "tests/core/support/LirconfRun.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;
using TRun = test::TLirconfRun;

// Each test writes its input files into its own scratch folder and runs lirconf as a separate
// command line, checking its exit code and its stdout and stderr.
class CheeperCommandLineTest : public ::testing::Test {
 protected:
  test::TScratchFolder scratch{"lirconf-cheeper"};

  static TRun run(const std::string& arguments) { return test::runLirconf(arguments); }

  std::string put(const std::string& name, const Bytes& bytes) {
    const std::string path = scratch.file(name);
    // Files are written with saveFileAtomically, and an empty error text is expected, so a failed
    // write shows up in the test that made it.
    EXPECT_EQ(saveFileAtomically(path, bytes), "");
    return path;
  }
  // Serialises the device the same way a saved project is written, then stores it under the given
  // name.
  std::string project(const std::string& name, const TCheeperDevice& device) {
    Bytes file;
    EXPECT_EQ(WriteCheeperProject(device, file), "");
    return put(name, file);
  }
  // The device is passed non-const because BuildCheeperImage takes it that way.
  std::string image(const std::string& name, TCheeperDevice& device) {
    Bytes bytes;
    EXPECT_EQ(BuildCheeperImage(device, bytes), "");
    return put(name, bytes);
  }
  static Bytes contents(const std::string& path) {
    std::string bytes;
    std::string error;
    // The read's error text is not checked; the tests compare only the returned bytes.
    readWholeFile(path, bytes, error);
    return {bytes.begin(), bytes.end()};
  }
  // Each path is single-quoted so runLirconf takes it as one argument.
  static std::string quoted(const std::string& path) { return "'" + path + "'"; }
};

// For every kind, four files are dumped: the project and the image under their own extensions, and
// again under unrelated names. Each dump must start with the kind line and show the general volume
// set by filledDevice.
TEST_F(CheeperCommandLineTest, DumpTellsEveryKindsProjectAndConfigurationFile) {
  const struct {
    TCheeperKind kind;
    const char* project;
    const char* image;
    const char* name;
  } cases[] = {
      {TCheeperKind::AudibleSignal, "a.wez", "a.w0", "ВЕЗ-1"},
      {TCheeperKind::PedestrianSound, "b.wez", "b.w0", "ВТЛГ-1"},
      {TCheeperKind::AudibleSignalM, "c.wez", "c.w0", "ВЕЗ-1М"},
      {TCheeperKind::SoundInformer, "d.vn5", "d.v0", "ВЕН-5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto device = test::filledDevice(c.kind);
    const std::string kindLine = std::string("device: kind = ") + c.name + "\n";
    for (const std::string& path : {project(c.project, *device), image(c.image, *device),
                                    // Under any other name the signature tells.
                                    project("project.bak", *device), image("image.bin", *device)}) {
      const TRun dump = run("dump " + quoted(path));
      ASSERT_EQ(dump.ExitCode, 0) << path << dump.Err;
      // rfind with position 0 tests whether the output starts with the kind line.
      EXPECT_EQ(dump.Out.rfind(kindLine, 0), 0u) << dump.Out;
      EXPECT_NE(dump.Out.find("\ndevice: general volume = 77"), std::string::npos) << dump.Out;
    }
    const TRun dump = run("dump " + quoted(scratch.file(c.project)));
    // Sound lines and plan-list lines appear only for the kinds that have those lists.
    if (HasSounds(c.kind)) {
      EXPECT_NE(dump.Out.find("\nsound 3: name = речь.wav\n"), std::string::npos) << dump.Out;
    }
    if (HasPlanLists(c.kind)) {
      EXPECT_NE(dump.Out.find(": name = Свой день\n"), std::string::npos) << dump.Out;
    }
  }
}

TEST_F(CheeperCommandLineTest, DiffComparesDevicesAndFailsOnADamagedFile) {
  auto device = test::filledDevice(TCheeperKind::SoundInformer);
  const std::string a = project("a.vn5", *device);
  const std::string same = project("same.vn5", *device);
  // The volume is changed only after a and same are written, so b differs from them in that one
  // field.
  device->SetGeneralVolume(40);
  const std::string b = project("b.vn5", *device);

  const TRun equal = run("diff " + quoted(a) + " " + quoted(same));
  EXPECT_EQ(equal.ExitCode, 0) << equal.Err;
  EXPECT_EQ(equal.Out, "");
  const TRun different = run("diff " + quoted(a) + " " + quoted(b));
  EXPECT_EQ(different.ExitCode, 1) << different.Err;
  // diff exits 0 with no output for equal devices, and 1 with one line per changed field.
  EXPECT_EQ(different.Out, "~ device: general volume: 77 % -> 40 %\n");
  // The configuration file holds the sounds without data.
  const TRun configuration = run("diff " + quoted(a) + " " + quoted(image("a.v0", *device)));
  EXPECT_EQ(configuration.ExitCode, 1) << configuration.Err;
  EXPECT_NE(configuration.Out.find("- sound 1: data = 124 bytes"), std::string::npos) << configuration.Out;

  Bytes damaged = contents(a);
  // Flipping one bit at offset 60 breaks the checksum; diff then exits 2 and prints the reader's
  // error after the file's path.
  damaged[60] ^= 1;
  const std::string broken = put("broken.vn5", damaged);
  const TRun trouble = run("diff " + quoted(a) + " " + quoted(broken));
  EXPECT_EQ(trouble.ExitCode, 2);
  EXPECT_EQ(trouble.Err, "lirconf diff: " + broken + ": Данные повреждены - check sum error at [file].\n");
  const TRun missing = run("dump " + quoted(scratch.file("none.wez")));
  // A missing file makes dump exit 1, and the error names the file.
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_NE(missing.Err.find("none.wez"), std::string::npos) << missing.Err;
}

// For each kind, lirconf image must write exactly the bytes BuildCheeperImage produces. With
// --sounds, kinds that have sounds also get the WriteSoundStream bytes; the others exit 1 and
// create no sounds file.
TEST_F(CheeperCommandLineTest, ImageWritesTheWindowsImageAndTheSoundStream) {
  for (const TCheeperKind kind : kCheeperKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto device = test::filledDevice(kind);
    Bytes expected;
    ASSERT_EQ(BuildCheeperImage(*device, expected), "");
    // The project is named the way CheeperProjectFileName names it for this kind.
    const std::string path = project(CheeperProjectFileName("устройство", kind), *device);
    const std::string out = scratch.file("out.img");
    const TRun image = run("image " + quoted(path) + " -o " + quoted(out));
    ASSERT_EQ(image.ExitCode, 0) << image.Err;
    EXPECT_EQ(contents(out), expected);

    const std::string sounds = scratch.file("sounds.bin");
    const TRun withSounds = run("image " + quoted(path) + " -o " + quoted(out) + " --sounds " + quoted(sounds));
    if (HasSounds(kind)) {
      ASSERT_EQ(withSounds.ExitCode, 0) << withSounds.Err;
      Bytes stream;
      ASSERT_EQ(WriteSoundStream(*device, stream), "");
      EXPECT_EQ(contents(sounds), stream);
    } else {
      EXPECT_EQ(withSounds.ExitCode, 1);
      EXPECT_EQ(withSounds.Err, "lirconf image: у этого устройства нет звуков.\n");
      EXPECT_FALSE(pathExists(sounds));
    }
  }
}

TEST_F(CheeperCommandLineTest, CheckAndImageStopAtTheDevicesChecks) {
  auto device = test::filledDevice(TCheeperKind::AudibleSignalM);
  const std::string good = project("good.wez", *device);
  // check exits 0 and its output starts with the success line.
  const TRun fits = run("check " + quoted(good));
  EXPECT_EQ(fits.ExitCode, 0) << fits.Err;
  EXPECT_EQ(fits.Out.rfind("Конфигурация строится: ", 0), 0u) << fits.Out;

  // A second holiday on the same day as the first, with no day plan, breaks the rule that holiday
  // dates are unique.
  device->Holidays().AppendHoliday(device->Holidays().Holiday(0)->Day(), "ещё раз", nullptr);
  const std::string twice = project("twice.wez", *device);
  const TRun check = run("check " + quoted(twice));
  // check prints the failing rule, then the refusal line, and exits 1.
  EXPECT_EQ(check.ExitCode, 1);
  EXPECT_EQ(check.Out, "Не допускается дублирование праздничных дат.\nКонфигурация не строится.\n");
  const std::string out = scratch.file("twice.w0");
  const TRun image = run("image " + quoted(twice) + " -o " + quoted(out));
  EXPECT_EQ(image.ExitCode, 1);
  EXPECT_EQ(image.Err, "Не допускается дублирование праздничных дат.\n");
  // image stops at the same check, prints only the rule text to stderr and writes no output file.
  EXPECT_FALSE(pathExists(out)) << "nothing is written";

  // A main controller's project has no sound stream.
  const TRun notHere = run("image " + quoted(scratch.file("x.lir")) + " -o " + quoted(out) + " --sounds " +
                           quoted(scratch.file("s.bin")));
  // This refusal exits with 2, unlike the 1 of the check failures above.
  EXPECT_EQ(notHere.ExitCode, 2);
}

}  // namespace
}  // namespace lir
