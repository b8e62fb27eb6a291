// The audible-signal devices' files in the format registry: each kind's
// project file and configuration file open from disk as the window opens
// them, a complete read replaces the window's device, a failed one leaves it,
// and the writers write the window's device back byte for byte.
#include "core/sounddevices/formats/CheeperFileFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shell/ProjectFileIo.h"
#include "core/shell/ProjectFormats.h"
#include "core/sounddevices/CheeperFacts.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the bytes into a std::string one char per byte, the form the registry reads and writes.
std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Casts through int, so this relies on the two enums giving every cheeper kind the same number.
DeviceKind deviceKindOf(TCheeperKind kind) { return static_cast<DeviceKind>(static_cast<int>(kind)); }

// The registry is bound to `window_`. Tests reassign `window_` after SetUp and expect reads and
// writes to follow the new value, so the registration holds the member itself, not the device it
// held at SetUp.
class CheeperFileFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    // If the folder could not be made, the ASSERT stops the test before registration.
    RegisterCheeperFileFormats(formats_, {window_});
  }

  // Returns the full path so the caller can pass it straight to openProjectFile.
  std::string put(const std::string& name, const Bytes& bytes) const {
    const std::string path = folder_.file(name);
    test::TempFolder::put(path, asText(bytes));
    return path;
  }

  // The window holds a device of another kind, so a read must replace it.
  void holdOther(TCheeperKind kind) {
    // An AudibleSignal kind gets a sound-informer window and every other kind gets an
    // AudibleSignal one, so the window's kind always differs from the file's.
    window_ = test::filledDevice(kind == TCheeperKind::AudibleSignal ? TCheeperKind::SoundInformer
                                                                      : TCheeperKind::AudibleSignal);
  }

  test::TempFolder folder_;
  std::unique_ptr<TCheeperDevice> window_;
  TProjectFormats formats_;
};

TEST_F(CheeperFileFormatsTest, EveryKindOpensFromItsProjectFileAndSavesTheSameBytes) {
  for (const TCheeperKind kind : kCheeperKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto original = test::filledDevice(kind);
    Bytes file;
    ASSERT_EQ(WriteCheeperProject(*original, file), "");
    holdOther(kind);

    // The file name comes from CheeperProjectFileName for this kind, and openProjectFile picks the
    // reader from that file.
    const TOpenResult opened = openProjectFile(put(CheeperProjectFileName("проект", kind), file), formats_);
    ASSERT_EQ(opened.outcome, TOpenOutcome::Opened) << opened.message;
    EXPECT_EQ(opened.file.kind, deviceKindOf(kind));
    EXPECT_EQ(opened.file.role, TReaderRole::Project);
    EXPECT_TRUE(opened.file.keepsPath);
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->Kind(), kind);
    // Compares facts, because the read device is a new object and cannot equal `original` by
    // pointer.
    EXPECT_EQ(cheeperFacts(*window_), cheeperFacts(*original));

    std::string written;
    // Write with no role writes a project file, and it must reproduce the original bytes exactly.
    ASSERT_EQ(formats_.Write(deviceKindOf(kind), written), "");
    EXPECT_EQ(written, asText(file));
  }
}

TEST_F(CheeperFileFormatsTest, EveryKindOpensFromItsConfigurationFileAndWritesTheSameImage) {
  for (const TCheeperKind kind : kCheeperKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto original = test::filledDevice(kind);
    Bytes image;
    ASSERT_EQ(BuildCheeperImage(*original, image), "");
    holdOther(kind);

    // The configuration files go by their image signature, whatever the name.
    const TOpenResult opened = openProjectFile(put("конфигурация.bin", image), formats_);
    ASSERT_EQ(opened.outcome, TOpenOutcome::Opened) << opened.message;
    EXPECT_EQ(opened.file.kind, deviceKindOf(kind));
    EXPECT_EQ(opened.file.role, TReaderRole::Image);
    EXPECT_FALSE(opened.file.keepsPath);
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(window_->Kind(), kind);
    // A sound informer's configuration file holds no sound data.
    EXPECT_EQ(window_->Sounds().CountWithData(), 0);
    // Count can be 2 while CountWithData is 0: the image keeps the sound entries but no sound
    // data.
    EXPECT_EQ(window_->Sounds().Count(), HasSounds(kind) ? 2 : 0) << "the sounds with data in the image";

    std::string written;
    ASSERT_EQ(formats_.Write(deviceKindOf(kind), written, TReaderRole::Image), "");
    // The byte-for-byte comparison holds only for kinds without sounds.
    if (!HasSounds(kind)) {
      EXPECT_EQ(written, asText(image));
    }
    // The read device, saved as a project, opens again as the same device.
    std::string project;
    // Saves the image-read device as a project. After holdOther replaces the window, it reads that
    // project back into the window and compares facts with the image-read device.
    ASSERT_EQ(formats_.Write(deviceKindOf(kind), project), "");
    const auto facts = cheeperFacts(*window_);
    holdOther(kind);
    ASSERT_EQ(formats_.Read(deviceKindOf(kind), TReaderRole::Project, "p", project), "");
    EXPECT_EQ(cheeperFacts(*window_), facts);
  }
}

TEST_F(CheeperFileFormatsTest, AFailedReadGivesItsTextAndLeavesTheWindowsDevice) {
  const auto original = test::filledDevice(TCheeperKind::AudibleSignalM);
  Bytes file;
  ASSERT_EQ(WriteCheeperProject(*original, file), "");
  Bytes image;
  ASSERT_EQ(BuildCheeperImage(*original, image), "");
  Bytes badChecksum = file;
  // Flipping one bit at byte 40 of the project breaks its file checksum. Flipping byte 6 of the
  // image, without re-summing, breaks the header checksum.
  badChecksum[40] ^= 1;
  Bytes badHeader = image;
  badHeader[6] ^= 1;

  const struct {
    const char* name;
    TReaderRole role;
    Bytes bytes;
    std::string text;
  } cases[] = {
      {"checksum", TReaderRole::Project, badChecksum, "Данные повреждены - check sum error at [file]."},
      // The checksum is what a cut file fails first.
      {"cut project", TReaderRole::Project, Bytes(file.begin(), file.begin() + 20),
       "Данные повреждены - check sum error at [file]."},
      {"an image as a project", TReaderRole::Project, image, "Данные повреждены - check sum error at [file]."},
      {"header checksum", TReaderRole::Image, badHeader, "Данные повреждены - check sum error at [header]."},
      {"short image", TReaderRole::Image, Bytes(image.begin(), image.begin() + 13), kCheeperCorruptText},
      {"cut image", TReaderRole::Image, Bytes(image.begin(), image.end() - 1), kCheeperCorruptText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The window holds a filled sound informer while the read is for AudibleSignalM, so any
    // replacement would change the pointer or the facts.
    window_ = test::filledDevice(TCheeperKind::SoundInformer);
    const TCheeperDevice* before = window_.get();
    const auto facts = cheeperFacts(*window_);
    // Starting `asked` at a kind the read would never report shows that a failed read leaves it
    // untouched.
    DeviceKind asked = DeviceKind::SoundInformer;
    // Read returns the error text, or an empty text on success.
    EXPECT_EQ(formats_.Read(DeviceKind::AudibleSignalM, c.role, "f", asText(c.bytes), &asked), c.text);
    EXPECT_EQ(window_.get(), before);
    EXPECT_EQ(cheeperFacts(*window_), facts);
    EXPECT_EQ(asked, DeviceKind::SoundInformer) << "a failed read asks for no kind";
  }

  // Opened from disk, the text comes inside the window's message.
  const TOpenResult opened = openProjectFile(put("сломан.wez", badChecksum), formats_);
  EXPECT_EQ(opened.outcome, TOpenOutcome::Failed);
  // The file's own error text is wrapped by cannotOpenMessage together with the full path.
  EXPECT_EQ(opened.message, cannotOpenMessage(folder_.file("сломан.wez"),
                                              "Данные повреждены - check sum error at [file]."));
}

TEST_F(CheeperFileFormatsTest, TheContentNamesTheKindItIsReadAs) {
  Bytes file;
  ASSERT_EQ(WriteCheeperProject(*test::filledDevice(TCheeperKind::PedestrianSound), file), "");
  DeviceKind asked = DeviceKind::AudibleSignal;
  // Read for AudibleSignal, a PedestrianSound file reports its own kind through `asked` and puts a
  // PedestrianSound device in the window, which was empty until now.
  ASSERT_EQ(formats_.Read(DeviceKind::AudibleSignal, TReaderRole::Project, "f", asText(file), &asked), "");
  EXPECT_EQ(asked, DeviceKind::PedestrianSound);
  EXPECT_EQ(window_->Kind(), TCheeperKind::PedestrianSound);
}

TEST_F(CheeperFileFormatsTest, AWriterRefusesWhenTheWindowHoldsNoDeviceOfItsKind) {
  for (const TReaderRole role : {TReaderRole::Project, TReaderRole::Image}) {
    for (const TCheeperKind kind : kCheeperKinds) {
      EXPECT_TRUE(formats_.HasReader(deviceKindOf(kind), role));
      EXPECT_TRUE(formats_.HasWriter(deviceKindOf(kind), role));
    }
    std::string bytes = "old";
    window_.reset();
    // Both refusals, an empty window and a window of another kind, give the unknown-error text.
    // After the second one, the "old" contents are cleared rather than left behind.
    EXPECT_EQ(formats_.Write(DeviceKind::AudibleSignal, bytes, role), kCheeperUnknownErrorText);
    window_ = test::filledDevice(TCheeperKind::AudibleSignal);
    EXPECT_EQ(formats_.Write(DeviceKind::AudibleSignalM, bytes, role), kCheeperUnknownErrorText);
    EXPECT_TRUE(bytes.empty());
  }
  // A device the file cannot hold is refused with the writer's own text.
  window_ = std::make_unique<TCheeperDevice>(TCheeperKind::AudibleSignal);
  // Adds 100 day plans with one item each, more than the 512-byte image can hold.
  for (int i = 0; i < 100; ++i) window_->DayPlans().Add(std::make_unique<TCheeperDayPlan>()).AppendItem(0);
  std::string image;
  EXPECT_EQ(formats_.Write(DeviceKind::AudibleSignal, image, TReaderRole::Image),
            "Нельзя добавить элемент, т.к. будет превышение доступной памяти ВЕЗ (512 байт).");
}

}  // namespace
}  // namespace lir
