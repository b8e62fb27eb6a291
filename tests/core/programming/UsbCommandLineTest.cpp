// lirconf usb, run as a technician runs it from a script, against the USB
// simulator named by LIR_LIBUSB: the device list, a configuration written,
// verified, restarted and read back in a second run (the simulated devices keep
// their memory in the state file beside the scenario), and the failures with
// their exit codes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/common/Checksums.h"
#include "tests/core/programming/FirmwareFileBuilder.h"
#include "tests/core/support/LirconfRun.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using test::runLirconf;
using test::TempFolder;

// An image of n bytes with the mark at bytes 0-3 ("HRZ1") or 1-3 ("LIR") and
// its length at 4 (HRZ1) or 5 (LIR).
std::string image(std::size_t n, bool hrz) {
  // Each byte starts as i*7+3 cut to eight bits, so the body is never uniform; the mark and the
  // length are written over the head afterwards.
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  const std::size_t at = hrz ? 4 : 5;
  // The HRZ mark takes bytes 0-3; the LIR mark takes bytes 1-3 and leaves byte 0 from the pattern.
  bytes.replace(hrz ? 0 : 1, hrz ? 4 : 3, hrz ? "HRZ1" : "LIR");
  // The length is stored as two bytes, low byte first: for a LIR image of n = 700 (0x2BC), byte 5
  // is 0xBC and byte 6 is 0x02.
  bytes[at] = static_cast<char>(n & 0xFF);
  bytes[at + 1] = static_cast<char>(n >> 8);
  return bytes;
}

// Each test gets a fresh folder that holds the scenario, the images, the read-back files and the
// simulator's state file.
class UsbCommandLineTest : public testing::Test {
 protected:
  // The default scenario lists one controller and one HRZ device, both with 256-byte packets. A
  // test that needs other devices rewrites the file before its runs.
  void SetUp() override {
    // An ASSERT in SetUp ends the test before any lirconf run if the folder could not be made.
    ASSERT_TRUE(folder_.ok());
    // Each scenario line describes one simulated device as space-separated key=value fields.
    scenario("kind=controller serial=LIR-9 poll_ms=10 packet_size=256 restart_ms=200\n"
             "kind=hrz serial=HRZ-2 poll_ms=10 packet_size=256 restart_ms=200\n");
    ::setenv("LIR_LIBUSB", (std::string(LIR_PROGRAM_DIR) + "/libusbsim.so").c_str(), 1);
    ::setenv("LIR_USBSIM_SCENARIO", folder_.file("scenario").c_str(), 1);
  }
  // Both variables are removed so that later tests in the same program do not bind the simulator
  // or read this folder's scenario.
  void TearDown() override {
    ::unsetenv("LIR_LIBUSB");
    ::unsetenv("LIR_USBSIM_SCENARIO");
  }
  // The whole file is replaced, so only the runs made afterwards see the new set of devices.
  void scenario(const std::string& lines) const { TempFolder::put(folder_.file("scenario"), lines); }
  // The path is wrapped in single quotes so that a folder path with spaces stays one argument in
  // the command string.
  std::string file(const std::string& name) const { return "'" + folder_.file(name) + "'"; }

  TempFolder folder_;
};

TEST_F(UsbCommandLineTest, ListsTheControllersOnePerLine) {
  // A line without kind is a controller. The module device is left out of the list, and the
  // read-only device is listed by bus and device number with the reason instead of its serial.
  scenario("serial=LIR-9\nkind=hrz serial=HRZ-2\nkind=module serial=M\nserial=RO read_only=1\n");
  const auto run = runLirconf("usb list");
  // On failure, stderr is printed so the reason shows.
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "1. Velmira - LIR-3 controller [LIR-9]\n"
            "2. Velmira - HRZ monitoring device [HRZ-2]\n"
            "3. USB 001:004 - нет прав на запись в устройство: установите правило udev 70-lir-usb.rules и "
            "подключите устройство заново\n");
}

TEST_F(UsbCommandLineTest, WritesVerifiesRestartsAndReadsBackInTheNextRun) {
  // The same write, read-back round runs for the controller and then for the HRZ device, each
  // chosen by serial.
  for (const bool hrz : {false, true}) {
    const std::string written = image(hrz ? 600 : 700, hrz);
    TempFolder::put(folder_.file("image.bin"), written);
    const std::string serial = hrz ? "HRZ-2" : "LIR-9";
    // Stdout carries only the closing sentence. Progress and the verification result go to stderr,
    // which is searched rather than compared whole.
    const auto write = runLirconf("usb write " + file("image.bin") + " --serial " + serial);
    ASSERT_EQ(write.ExitCode, 0) << write.Err;
    EXPECT_EQ(write.Out, "Запись конфигурации успешно завершена.\n");
    EXPECT_NE(write.Err.find("Готово: верификация конфигурации."), std::string::npos) << write.Err;
    // Only the progress line at 512 bytes is required; the total in it is the image size, 700 or
    // 600.
    EXPECT_NE(write.Err.find("запись конфигурации в устройство: 512 из " + std::to_string(written.size()) + " байт"),
              std::string::npos)
        << write.Err;

    // The read-back is a separate lirconf process, so the written bytes reach it only through the
    // state file kept beside the scenario. --hrz is passed only for the HRZ device.
    const auto read = runLirconf(std::string("usb read ") + (hrz ? "--hrz " : "") + "-o " + file("back.bin") +
                                 " --serial " + serial);
    ASSERT_EQ(read.ExitCode, 0) << read.Err;
    // The controller's image comes back with the builder's trailing fill:
    // 700 bytes up to the next multiple of 16 and 16 more.
    const std::string expected = hrz ? written : written + std::string(20, '\xFF');
    // The serial in the message tells which pass failed.
    EXPECT_EQ(TempFolder::contents(folder_.file("back.bin")), expected) << serial;
  }
}

TEST_F(UsbCommandLineTest, UpdatesTheFirmwareAndChecksItAfterTheRestart) {
  const test::TFirmware firmware = test::firmware();
  // The builder's byte vector is copied into a string to be written as the .vff file.
  TempFolder::put(folder_.file("new.vff"), std::string(firmware.file.begin(), firmware.file.end()));
  const auto run = runLirconf("usb firmware " + file("new.vff"));
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "Перепрошивка успешно завершена.\n");
  // Both blocks checked in program memory after the restart.
  EXPECT_NE(run.Err.find("Готово: верификация блока данных 2 (в основной памяти)."), std::string::npos) << run.Err;

  // A broken file says why and touches no device.
  std::string broken(firmware.file.begin(), firmware.file.end());
  // Flipping the low bit of the last byte breaks the file's trailing checksum, while the length
  // and layout stay intact.
  broken.back() = static_cast<char>(broken.back() ^ 1);
  TempFolder::put(folder_.file("broken.vff"), broken);
  const auto refused = runLirconf("usb firmware " + file("broken.vff"));
  // A damaged file counts as a runtime failure, exit code 1, not a usage error.
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_NE(refused.Err.find("Файл поврежден или не является файлом прошивки: file CRC error."), std::string::npos)
      << refused.Err;
}

// A firmware file is told field by field, and two of them compared.
TEST_F(UsbCommandLineTest, DumpAndDiffTellAFirmwareFile) {
  const test::TFirmware firmware = test::firmware();
  TempFolder::put(folder_.file("a.vff"), std::string(firmware.file.begin(), firmware.file.end()));
  // dump prints one "name = value" line per header field, block field and entry point, numbering
  // blocks and entry points from 1.
  const auto dump = runLirconf("dump " + file("a.vff"));
  ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
  EXPECT_EQ(dump.Out,
            "firmware: format version = 2\n"
            "firmware: blocks = 2\n"
            "firmware: entry points = 1\n"
            "block 1: kind = 0\n"
            "block 1: address = 0x00001000\n"
            "block 1: size = 10\n"
            "block 1: crc32 = 0xC6AA3F0D\n"
            "block 2: kind = 0\n"
            "block 2: address = 0x00008000\n"
            "block 2: size = 700\n"
            "block 2: crc32 = 0xD839F42F\n"
            "entry point 1: address = 0x00001004\n");

  test::TFirmware other = test::firmware();
  // Only block 2's address changes, from 0x8000 to 0x9000; its size and crc32 stay the same, so
  // diff reports one field.
  other.file[18 + 4 + 17 + 6] = 0x90;  // block 2's address, second byte: 0x9000
  // The old two-byte trailing CRC-16/Kermit is dropped and recomputed over the edited bytes, then
  // appended low byte first. Without this the file would be refused as damaged, and diff would
  // never reach the field comparison.
  other.file.resize(other.file.size() - 2);
  const std::uint16_t crc = crc16Kermit(other.file);
  other.file.push_back(static_cast<std::uint8_t>(crc));
  other.file.push_back(static_cast<std::uint8_t>(crc >> 8));
  TempFolder::put(folder_.file("b.vff"), std::string(other.file.begin(), other.file.end()));
  const auto diff = runLirconf("diff " + file("a.vff") + " " + file("b.vff"));
  // Like diff(1), exit code 1 means the files differ. The line is marked "~" and shows the old
  // value -> the new value.
  EXPECT_EQ(diff.ExitCode, 1) << diff.Err;
  EXPECT_EQ(diff.Out, "~ block 2: address: 0x00008000 -> 0x00009000\n");

  // A text this short is refused by dump with the same "damaged or not firmware" text the firmware
  // command uses.
  TempFolder::put(folder_.file("broken.vff"), "not firmware");
  const auto broken = runLirconf("dump " + file("broken.vff"));
  EXPECT_EQ(broken.ExitCode, 1);
  EXPECT_NE(broken.Err.find("Файл поврежден или не является файлом прошивки"), std::string::npos) << broken.Err;
}

TEST_F(UsbCommandLineTest, FailuresSayWhyWithTheirExitCodes) {
  TempFolder::put(folder_.file("plain.bin"), std::string(100, 'x'));
  TempFolder::put(folder_.file("image.bin"), image(300, false));
  // Each case gives the arguments, the expected exit code and a piece of the stderr text: 2 for
  // usage errors, 1 for failures met while running.
  const struct {
    const char* arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {"usb", 2, "не указано действие"},
      {"usb erase", 2, "неизвестное действие «erase»"},
      {"usb write", 2, "не указан файл образа"},
      {"usb firmware", 2, "не указан файл прошивки"},
      {"usb read", 2, "не указан файл результата (-o)"},
      {"usb list --hrz", 2, "--hrz и -o относятся только к read"},
      {"usb write @plain.bin", 1, "в образе нет метки «LIR» или «HRZ1»"},
      {"usb write @missing.bin", 1, "missing.bin"},
      {"usb write @image.bin --serial NOBODY", 1, "нет устройства с серийным номером NOBODY"},
  };
  for (const auto& c : cases) {
    std::string arguments = c.arguments;
    // Only the first '@' is replaced, with the test folder and a slash, so the table can name
    // files in a folder that differs per run.
    if (const auto at = arguments.find('@'); at != std::string::npos) arguments.replace(at, 1, folder_.path() + "/");
    const auto run = runLirconf(arguments);
    EXPECT_EQ(run.ExitCode, c.exitCode) << c.arguments;
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << c.arguments << ": " << run.Err;
    // No failure prints anything to stdout.
    EXPECT_EQ(run.Out, "") << c.arguments;
  }
  // No device at all.
  scenario("kind=module serial=M\n");
  const auto run = runLirconf("usb read -o " + file("back.bin"));
  EXPECT_EQ(run.ExitCode, 1);
  // Not finding a device is a runtime failure, exit code 1.
  EXPECT_NE(run.Err.find("устройство не найдено."), std::string::npos) << run.Err;
}

}  // namespace
}  // namespace lir
