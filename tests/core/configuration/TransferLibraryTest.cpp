// The transfer library binding: which file is loaded, the messages when it or
// an export is missing or cannot be loaded, and every export driven end to end
// through the stand-in library, which keeps the devices in a temporary data
// folder: the audible-signal devices' images and the sound informer's sounds
// written and read back as the window does it.

#include "core/configuration/TransferLibrary.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/common/ByteStream.h"
#include "core/configuration/TransferExports.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/SoundStream.h"
#include "core/sounddevices/sounds/SoundFlash.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kPlugins = LIR_TEST_PLUGIN_DIR;
const std::string kStandIn = std::string(LIR_STANDIN_DIR) + "/DataExp.so";

// Each test runs in a process of its own, so the variables set here reach
// no other test; they are cleared anyway so that the tests of this file do not
// depend on the order they run in.
class TransferEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv(kTransferLibraryVariable);
    ::unsetenv("LIR_DATAEXP_ERROR");
  }
  void TearDown() override { SetUp(); }
};

using TransferLibraryTest = TransferEnvironment;

TEST_F(TransferLibraryTest, MissingLibraryNamesItsFullPath) {
  const TTransferCall call = callTransferWindowExport(kPlugins + "/empty", "ReadCrushList", 1);
  EXPECT_FALSE(call.called);
  EXPECT_EQ(call.message, "Файл не найден:\r\n" + kPlugins + "/empty/DataExp.so");
}

TEST_F(TransferLibraryTest, LibraryThatCannotBeLoadedNamesTheFileAndTheLoadersReason) {
  const TTransferCall call = callTransferWindowExport(kPlugins + "/transfer-junk", "ReadCrushList", 1);
  EXPECT_FALSE(call.called);
  const std::string head = "Ошибка при загрузке библиотеки DataExp.so.\r\n";
  ASSERT_GT(call.message.size(), head.size()) << call.message;
  EXPECT_EQ(call.message.substr(0, head.size()), head);
}

TEST_F(TransferLibraryTest, MissingExportAsksForAnUpdate) {
  const TTransferCall call = callTransferWindowExport(kPlugins + "/transfer-journal", "ReadJournal", 1);
  EXPECT_FALSE(call.called);
  EXPECT_EQ(call.message, "Функция ReadJournal не найдена.\r\nОбновите библиотеку DataExp.so.");
}

TEST_F(TransferLibraryTest, ExportIsCalledWithTheWindowHandle) {
  const std::string out =
      (std::filesystem::temp_directory_path() / ("lir-transfer-" + std::to_string(::getpid()))).string();
  ::setenv("LIR_TEST_TRANSFER_OUT", out.c_str(), 1);
  const TTransferCall call = callTransferWindowExport(kPlugins + "/transfer-journal", "ReadCrushList", 4242);
  ::unsetenv("LIR_TEST_TRANSFER_OUT");
  EXPECT_TRUE(call.called);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "ReadCrushList 4242\n");
  std::filesystem::remove(out);
}

TEST_F(TransferLibraryTest, TheEnvironmentNamesTheLibraryAndMessagesNameItsFile) {
  EXPECT_EQ(transferLibraryPath("/opt/lir/"), "/opt/lir/DataExp.so");
  ::setenv(kTransferLibraryVariable, "", 1);
  EXPECT_EQ(transferLibraryPath("/opt/lir/"), "/opt/lir/DataExp.so");

  ::setenv(kTransferLibraryVariable, "/nonexistent/Other.so", 1);
  EXPECT_EQ(TTransferLibrary("/opt/lir").ImportDataEx(1).message, "Файл не найден:\r\n/nonexistent/Other.so");

  // A library that is no transfer library at all: a model plug-in.
  const std::string model = std::string(LIR_PROGRAM_DIR) + "/lir34n.zml";
  ::setenv(kTransferLibraryVariable, model.c_str(), 1);
  const TTransferImport import = TTransferLibrary("/opt/lir").ImportDataEx(1);
  EXPECT_FALSE(import.called);
  EXPECT_EQ(import.message, "Функция ImportDataEx не найдена.\r\nОбновите библиотеку lir34n.zml.");
}

// A library with only ReadCrushList: every other export is reported missing
// by its own name, and nothing is called.
class TransferMissingExportTest : public TransferEnvironment, public testing::WithParamInterface<const char*> {};

TEST_P(TransferMissingExportTest, NamesTheExport) {
  const TTransferLibrary library(kPlugins + "/transfer-journal");
  const std::string name = GetParam();
  const Bytes image(40, 1);
  TTransferCall call;
  if (name == dataexp::kExportDataEx2) call = library.ExportDataEx2(image, 2048, 1);
  if (name == dataexp::kImportDataEx) call = library.ImportDataEx(1);
  if (name == dataexp::kReadJournal) call = library.ReadJournal(1);
  if (name == dataexp::kExportWEZData) call = library.ExportWEZData(image, 1);
  if (name == dataexp::kExportVN5Data) call = library.ExportVN5Data(image, image, 1);
  if (name == dataexp::kImportWEZData) call = library.ImportWEZData(1);
  if (name == dataexp::kImportVN5Data) call = library.ImportVN5Data(1);
  EXPECT_FALSE(call.called);
  EXPECT_EQ(call.message, "Функция " + name + " не найдена.\r\nОбновите библиотеку DataExp.so.");
}

INSTANTIATE_TEST_SUITE_P(Exports, TransferMissingExportTest,
                         testing::Values(dataexp::kExportDataEx2, dataexp::kImportDataEx, dataexp::kReadJournal,
                                         dataexp::kExportWEZData, dataexp::kExportVN5Data, dataexp::kImportWEZData,
                                         dataexp::kImportVN5Data));

// The stand-in library as the transfer library, its devices in a fresh folder.
class TransferStandInTest : public TransferEnvironment {
 protected:
  void SetUp() override {
    TransferEnvironment::SetUp();
    ASSERT_TRUE(data_.ok());
    ASSERT_TRUE(std::filesystem::is_regular_file(kStandIn)) << kStandIn;
    ::setenv(kTransferLibraryVariable, kStandIn.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    // The program folder has no DataExp.so: only the variable finds the stand-in.
    library_ = TTransferLibrary(LIR_PROGRAM_DIR);
  }

  std::string deviceFolder() const { return data_.file("lir-standin"); }

  TTransferLibrary library_{""};
  test::TempFolder data_;
};

Bytes countingImage(std::size_t n, std::uint8_t start) {
  Bytes image(n);
  for (std::size_t i = 0; i < n; ++i) image[i] = static_cast<std::uint8_t>(start + i);
  return image;
}

TEST_F(TransferStandInTest, ControllerAnswersTheImageAndErasedMemoryUpToTheLastLimit) {
  const Bytes image = countingImage(700, 3);
  ASSERT_TRUE(library_.ExportDataEx2(image, 2048, 7).called);
  TTransferImport read = library_.ImportDataEx(7);
  ASSERT_TRUE(read.called);
  EXPECT_EQ(read.result, 0);
  EXPECT_EQ(read.message, "");
  ASSERT_EQ(read.data.size(), 2048u);
  EXPECT_EQ(Bytes(read.data.begin(), read.data.begin() + 700), image);
  EXPECT_EQ(Bytes(read.data.begin() + 700, read.data.end()), Bytes(1348, 0xFF));

  // A smaller memory the next time: the answer follows it.
  const Bytes smaller = countingImage(40, 9);
  ASSERT_TRUE(library_.ExportDataEx2(smaller, 64, 7).called);
  read = library_.ImportDataEx(7);
  ASSERT_EQ(read.data.size(), 64u);
  EXPECT_EQ(Bytes(read.data.begin(), read.data.begin() + 40), smaller);
  EXPECT_EQ(Bytes(read.data.begin() + 40, read.data.end()), Bytes(24, 0xFF));
}

TEST_F(TransferStandInTest, ControllerRefusesAnImageLargerThanItsMemory) {
  const Bytes image = countingImage(100, 0);
  ASSERT_TRUE(library_.ExportDataEx2(image, 128, 1).called);
  ASSERT_TRUE(library_.ExportDataEx2(countingImage(200, 50), 128, 1).called);
  const TTransferImport read = library_.ImportDataEx(1);
  ASSERT_EQ(read.data.size(), 128u);
  EXPECT_EQ(Bytes(read.data.begin(), read.data.begin() + 100), image);
}

TEST_F(TransferStandInTest, NothingWrittenYetReadsAsZeroBytes) {
  const TTransferImport controller = library_.ImportDataEx(1);
  EXPECT_TRUE(controller.called);
  EXPECT_EQ(controller.result, 0);
  EXPECT_TRUE(controller.data.empty());
  EXPECT_TRUE(library_.ImportWEZData(1).data.empty());
  const TTransferSoundImport informer = library_.ImportVN5Data(1);
  EXPECT_EQ(informer.result, 0);
  EXPECT_TRUE(informer.image.empty());
  EXPECT_TRUE(informer.sounds.empty());
}

// The image of a filled device of the kind.
Bytes imageOf(TCheeperKind kind) {
  Bytes image;
  EXPECT_EQ(BuildCheeperImage(*test::filledDevice(kind), image), "");
  return image;
}

// A sound informer's image and sound stream as the window writes them.
struct TInformerWrite {
  std::unique_ptr<TCheeperDevice> device = test::filledDevice(TCheeperKind::SoundInformer);
  Bytes image;
  Bytes sounds;

  TInformerWrite() {
    EXPECT_EQ(BuildCheeperImage(*device, image), "");
    EXPECT_EQ(WriteSoundStream(*device, sounds), "");
  }
};

TEST_F(TransferStandInTest, AudibleDevicesAnswerTheImageWritten) {
  for (const TCheeperKind kind : {TCheeperKind::AudibleSignal, TCheeperKind::PedestrianSound,
                                  TCheeperKind::AudibleSignalM}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Bytes wez = imageOf(kind);
    ASSERT_TRUE(library_.ExportWEZData(wez, 1).called);
    const TTransferImport readWez = library_.ImportWEZData(1);
    EXPECT_EQ(readWez.result, 0);
    EXPECT_EQ(readWez.data, wez);
  }
  const Bytes wez = imageOf(TCheeperKind::AudibleSignalM);
  const TInformerWrite vn5;
  ASSERT_TRUE(library_.ExportVN5Data(vn5.image, vn5.sounds, 1).called);
  EXPECT_EQ(library_.ImportVN5Data(1).image, vn5.image);
  // Each kind of device keeps its own memory.
  EXPECT_EQ(library_.ImportWEZData(1).data, wez);
}

// The window's road: the sound informer written, read back into a new device
// from the image and the sound stream, and every sound finds its data.
TEST_F(TransferStandInTest, TheSoundInformerGivesItsSoundsBackAtTheirFlashAddresses) {
  const TInformerWrite written;
  ASSERT_TRUE(library_.ExportVN5Data(written.image, written.sounds, 1).called);
  const TTransferSoundImport read = library_.ImportVN5Data(1);
  ASSERT_EQ(read.result, 0);
  EXPECT_EQ(read.image, written.image);

  // The same records and data, without padding; only the first field of each
  // record now holds the sound's flash address: 0, then the first sound's
  // length in whole blocks of 264 bytes.
  ASSERT_EQ(read.sounds.size(), written.sounds.size());
  const TSound& first = *written.device->Sounds().Items(0);
  const std::size_t second = 1 + kSoundStreamRecord + first.DataSize();
  ASSERT_EQ(first.DataSize(), 124u);
  ByteReader records(read.sounds);
  EXPECT_EQ(records.u8(), 2);
  EXPECT_EQ(records.u32(), 0u);
  records.seek(second);
  EXPECT_EQ(records.u32(), 264u);
  Bytes addressesAsWritten = read.sounds;
  ByteWriter offsets;
  offsets.u32(1 + kSoundStreamRecord);
  offsets.u32(static_cast<std::uint32_t>(second + kSoundStreamRecord));
  std::copy(offsets.data().begin(), offsets.data().begin() + 4, addressesAsWritten.begin() + 1);
  std::copy(offsets.data().begin() + 4, offsets.data().end(), addressesAsWritten.begin() + second);
  EXPECT_EQ(addressesAsWritten, written.sounds);

  TCheeperReadResult device = ReadCheeperImage(read.image);
  ASSERT_EQ(device.Error, "");
  ASSERT_EQ(ReadSoundStream(read.sounds, *device.Device), "");
  // The image holds the sounds with data, in list order.
  std::vector<const TSound*> withData;
  for (int i = 0; i < written.device->Sounds().Count(); ++i) {
    if (written.device->Sounds().Items(i)->HasData()) withData.push_back(written.device->Sounds().Items(i));
  }
  ASSERT_EQ(withData.size(), 2u);
  ASSERT_EQ(device.Device->Sounds().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TSound& sound = *device.Device->Sounds().Items(i);
    EXPECT_EQ(sound.Data(), withData[static_cast<std::size_t>(i)]->Data());
    EXPECT_EQ(sound.Name, withData[static_cast<std::size_t>(i)]->Name);
    EXPECT_TRUE(sound.CrcValid);
  }
  Bytes again;
  ASSERT_EQ(BuildCheeperImage(*device.Device, again), "");
  EXPECT_EQ(again, written.image) << "the device read back builds the image written";
}

TEST_F(TransferStandInTest, AudibleDevicesRefuseWhatTheyWouldNotRun) {
  const Bytes wez = imageOf(TCheeperKind::AudibleSignal);
  const TInformerWrite vn5;
  ASSERT_TRUE(library_.ExportWEZData(wez, 1).called);
  ASSERT_TRUE(library_.ExportVN5Data(vn5.image, vn5.sounds, 1).called);

  Bytes damaged = wez;
  damaged[8] ^= 1;
  const Bytes cutSounds(vn5.sounds.begin(), vn5.sounds.end() - 1);
  // Refused writes are calls all the same; the devices keep what they had.
  EXPECT_TRUE(library_.ExportWEZData(damaged, 1).called);
  EXPECT_TRUE(library_.ExportWEZData(vn5.image, 1).called);
  EXPECT_TRUE(library_.ExportWEZData(countingImage(100, 0), 1).called);
  EXPECT_TRUE(library_.ExportVN5Data(wez, vn5.sounds, 1).called);
  EXPECT_TRUE(library_.ExportVN5Data(vn5.image, cutSounds, 1).called);
  EXPECT_EQ(library_.ImportWEZData(1).data, wez);
  const TTransferSoundImport read = library_.ImportVN5Data(1);
  EXPECT_EQ(read.image, vn5.image);
  EXPECT_EQ(read.sounds.size(), vn5.sounds.size());

  // A sound informer without sounds: no stream at all, or a stream of none.
  for (const Bytes& none : {Bytes{}, Bytes{0}}) {
    ASSERT_TRUE(library_.ExportVN5Data(vn5.image, none, 1).called);
    EXPECT_EQ(library_.ImportVN5Data(1).sounds, none);
  }
}

TEST_F(TransferStandInTest, ImportErrorCodes) {
  ASSERT_TRUE(library_.ExportDataEx2(countingImage(100, 0), 2048, 1).called);
  ASSERT_TRUE(library_.ExportWEZData(imageOf(TCheeperKind::AudibleSignal), 1).called);
  const TInformerWrite informer;
  ASSERT_TRUE(library_.ExportVN5Data(informer.image, informer.sounds, 1).called);
  ::setenv("LIR_DATAEXP_ERROR", "5", 1);

  const TTransferImport controller = library_.ImportDataEx(1);
  EXPECT_TRUE(controller.called);
  EXPECT_EQ(controller.result, 5);
  EXPECT_EQ(controller.message, "Функция ImportDataEx библиотеки DataExp.so вернула ошибку 5.");
  EXPECT_TRUE(controller.data.empty());

  // The audible devices end without a message; the code is there.
  const TTransferImport wez = library_.ImportWEZData(1);
  EXPECT_EQ(wez.result, 5);
  EXPECT_EQ(wez.message, "");
  EXPECT_TRUE(wez.data.empty());
  const TTransferSoundImport vn5 = library_.ImportVN5Data(1);
  EXPECT_EQ(vn5.result, 5);
  EXPECT_EQ(vn5.message, "");
  EXPECT_TRUE(vn5.image.empty());
  EXPECT_TRUE(vn5.sounds.empty());
}

TEST_F(TransferStandInTest, FailingWriteLeavesTheDeviceAsItWas) {
  const Bytes image = countingImage(100, 0);
  ASSERT_TRUE(library_.ExportDataEx2(image, 256, 1).called);
  ::setenv("LIR_DATAEXP_ERROR", "-3", 1);
  EXPECT_TRUE(library_.ExportDataEx2(countingImage(120, 9), 2048, 1).called);
  EXPECT_EQ(library_.ImportDataEx(1).message, "Функция ImportDataEx библиотеки DataExp.so вернула ошибку -3.");
  ::unsetenv("LIR_DATAEXP_ERROR");
  const TTransferImport read = library_.ImportDataEx(1);
  ASSERT_EQ(read.data.size(), 256u);
  EXPECT_EQ(Bytes(read.data.begin(), read.data.begin() + 100), image);
}

TEST_F(TransferStandInTest, JournalsAreWrittenBesideTheDevices) {
  ASSERT_TRUE(library_.ReadCrushList(4242).called);
  ASSERT_TRUE(library_.ReadJournal(17).called);
  const std::string faults = test::TempFolder::contents(deviceFolder() + "/crushlist.txt");
  const std::string events = test::TempFolder::contents(deviceFolder() + "/journal.txt");
  EXPECT_NE(faults.find("4242"), std::string::npos) << faults;
  EXPECT_NE(events.find("17"), std::string::npos) << events;
  EXPECT_NE(faults, events);
}

}  // namespace
}  // namespace lir
