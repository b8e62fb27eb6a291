// The USB transport and the task queue end to end, against the simulated
// controllers of libusbsim.so.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/common/Checksums.h"
#include "core/programming/ProtocolCommands.h"
#include "core/programming/ReadConfigTask.h"
#include "core/programming/SimpleTasks.h"
#include "core/programming/UsbModuleException.h"
#include "core/programming/VerifyTask.h"
#include "core/programming/WriteTask.h"
#include "tests/core/programming/UsbSimulatorRig.h"

namespace lir {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using test::UsbSimulatorTest;

// A main-controller image of n bytes: byte 0, "LIR", byte 4, its length at 5.
Bytes lirImage(std::uint16_t n) {
  // The same pattern and layout as the command-line test's LIR image. Byte 0 and byte 4 keep their
  // pattern values, 3 and 31.
  Bytes image(n);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  image[1] = 'L';
  image[2] = 'I';
  image[3] = 'R';
  // For n = 1000 (0x3E8), byte 5 is 0xE8 and byte 6 is 0x03.
  image[5] = static_cast<std::uint8_t>(n);
  image[6] = static_cast<std::uint8_t>(n >> 8);
  return image;
}

TEST_F(UsbSimulatorTest, EnumerationListsMatchingDevicesWithTheirStrings) {
  // addDevice returns the new device's number, counting from 1 after a reset. The test then uses
  // that number with counter and inject.
  ASSERT_EQ(sim.addDevice("serial=A-1 poll_ms=20"), 1);
  // An empty serial is still listed, with empty brackets in the name.
  sim.addDevice("serial=");
  sim.addDevice("serial=C manufacturer=");  // no manufacturer string: not listed
  sim.addDevice("kind=module serial=M");
  // Underscores in the product string become spaces in the listed name, as the expected "Another
  // device" shows.
  sim.addDevice("serial=E product=Another_device");
  const auto devices = Enumerate();
  ASSERT_EQ(devices.size(), 3u);
  EXPECT_EQ(devices[0].Name, "Velmira - LIR-3 controller [A-1]");
  EXPECT_EQ(devices[0].Serial, "A-1");
  EXPECT_EQ(devices[1].Name, "Velmira - LIR-3 controller []");
  EXPECT_EQ(devices[1].Serial, "");
  EXPECT_EQ(devices[2].Name, "Velmira - Another device [E]");
  // The module has vendor 0x1000, so only an enumeration for that vendor lists it. The default
  // filter is 0x1002/0x6666.
  const auto modules = Enumerate(0x1000, 0x6666);
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].Name, "Velmira - module device [M]");
  // Every handle the enumeration opened is closed again.
  for (int device = 1; device <= 5; ++device) EXPECT_EQ(sim.counter(device, "open_handles"), 0) << device;
}

TEST_F(UsbSimulatorTest, ADeviceThatCannotBeOpenedIsNotListed) {
  sim.addDevice("serial=A");
  // The fault is injected once, so it fails only the first open: the first enumeration lists
  // nothing and the second lists the device.
  sim.inject(1, "open_fail", 1, 0);
  EXPECT_TRUE(Enumerate().empty());
  EXPECT_EQ(Enumerate().size(), 1u);
}

// Without write access the library opens the device read-only and every
// request fails: the device is listed with the reason, and connecting says it.
TEST_F(UsbSimulatorTest, ADeviceOpenedReadOnlyIsListedWithTheReason) {
  sim.addDevice("serial=A read_only=1");
  sim.addDevice("serial=B");
  const auto devices = Enumerate();
  ASSERT_EQ(devices.size(), 2u);
  // Bus and device number, as the library names the device node.
  EXPECT_EQ(devices[0].Name, "USB 001:" + devices[0].FileName +
                                 " - нет прав на запись в устройство: установите правило udev 70-lir-usb.rules и "
                                 "подключите устройство заново");
  // The serial is left empty because the string requests fail without write access; Unusable holds
  // the reason.
  EXPECT_EQ(devices[0].Serial, "");
  EXPECT_FALSE(devices[0].Unusable.empty());
  EXPECT_TRUE(devices[1].Unusable.empty());
  selected = devices[0];
  // Connect refuses within the call itself: the link state and the log are checked without running
  // the loop.
  collector.Connect();
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
  EXPECT_EQ(log, std::vector<std::string>{"Не удалось подключиться к устройству: " + devices[0].Unusable});
  // The count of 1 shows that the connect did not open the device again.
  EXPECT_EQ(sim.counter(1, "opens"), 1);  // the enumeration's only
  EXPECT_EQ(sim.counter(1, "open_handles"), 0);
}

TEST_F(UsbSimulatorTest, LibraryVersionOfTheSimulator) {
  const auto version = test::simulatorLibrary().Version();
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->Minor, 1);
  EXPECT_EQ(version->Micro, 12);
}

TEST_F(UsbSimulatorTest, OpenRefusalsSayWhyAndHoldNothing) {
  struct TCase {
    const char* description;
    const char* fault;
    const char* line;
  };
  const TCase cases[] = {
      {"serial=S no_config=1", nullptr, "Не удалось подключиться к устройству: не получен дескриптор USB"},
      {"serial=S endpoints=in", nullptr,
       "Не удалось подключиться к устройству: подходящий интерфейс с конечными точками 81h и 02h не найден у "
       "данного устройства"},
      {"serial=S endpoints=out", nullptr,
       "Не удалось подключиться к устройству: подходящий интерфейс с конечными точками 81h и 02h не найден у "
       "данного устройства"},
      {"serial=S class=8", nullptr,
       "Не удалось подключиться к устройству: подходящий интерфейс с конечными точками 81h и 02h не найден у "
       "данного устройства"},
      {"serial=S", "claim_fail",
       "Не удалось подключиться к устройству: ошибка выбора конфигурации или интерфейса USB-устройства"},
      {"serial=S", "open_fail", "Не удалось подключиться к устройству"},
  };
  for (const TCase& c : cases) {
    // The reset between cases makes the new device number 1 again and clears any fault left over.
    sim.reset();
    log.clear();
    ASSERT_EQ(sim.addDevice(c.description), 1) << c.description;
    selected = Enumerate().at(0);
    // The fault is injected after the enumeration, so open_fail and claim_fail hit the connect's
    // open, not the listing.
    if (c.fault != nullptr) sim.inject(1, c.fault, 1, 0);
    collector.Connect();
    EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed) << c.description;
    EXPECT_EQ(log, std::vector<std::string>{c.line}) << c.description;
    // Every refusal leaves no handle open.
    EXPECT_EQ(sim.counter(1, "open_handles"), 0) << c.description;
  }
}

TEST_F(UsbSimulatorTest, NothingSelectedOrDeviceGoneOpensNothing) {
  sim.addDevice("serial=S");
  // With nothing selected, Connect logs the bare refusal line, with no reason after it.
  collector.Connect();
  EXPECT_EQ(log, std::vector<std::string>{"Не удалось подключиться к устройству"});
  selected = Enumerate().at(0);
  // The device is unplugged with the error code -19, and selected still holds its old record.
  sim.unplug(1, -19);
  Enumerate();  // the library forgets the record
  collector.Connect();
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
}

// Queues the write of the image and its verification, as the programming
// window does.
void writeConfiguration(TTaskCollector& collector, const Bytes& image) {
  collector.AddTask(std::make_unique<TWriteTask>(command::kWriteConfig, nullptr, "запись конфигурации в устройство",
                                                 collector.MaxPacketSize(), 0, image));
  collector.AddTask(std::make_unique<TVerifyTask>(command::kVerifyConfig, "верификация конфигурации", 0,
                                                  static_cast<std::uint32_t>(image.size()), crc32Zero(image)));
}

TEST_F(UsbSimulatorTest, WriteAndReadAConfigurationThroughTheQueue) {
  sim.addDevice("serial=LIR-7 poll_ms=20 packet_size=256 restart_ms=200 out_packet=64");
  ASSERT_TRUE(ConnectTo("LIR-7"));

  // The callback runs when the task ends. Only on success does it store the device's packet size
  // in the collector, for the tasks queued after it.
  collector.AddTask(std::make_unique<TGetPackMaxSizeTask>(), [&](TProgTask& task, TTaskState state, std::string&) {
    if (state == TTaskState::tsDone) collector.SetMaxPacketSize(static_cast<TGetPackMaxSizeTask&>(task).Value());
  });
  ASSERT_TRUE(RunQueue());
  // 256 comes from packet_size=256 in the device description.
  EXPECT_EQ(collector.MaxPacketSize(), 256u);

  const Bytes image = lirImage(1000);
  // Queued only after the first RunQueue, so the write picks up the 256-byte packet size.
  writeConfiguration(collector, image);
  collector.AddTask(std::make_unique<TCommandTask>(command::kRestart, "перезагрузка устройства"));
  ASSERT_TRUE(RunQueue()) << (log.empty() ? "" : log.back());
  EXPECT_EQ(log.back(), "Готово: перезагрузка устройства.");
  EXPECT_EQ(sim.config(1, 1000), image);

  // The device goes away for its restart and comes back under its serial.
  ASSERT_TRUE(loop.RunUntil([&] { return lost > 0; }, 3s));
  // The old connection is closed before enumerating again. The new connection then gets its packet
  // size set directly instead of asking the device.
  collector.Disconnect();
  ASSERT_TRUE(loop.RunUntil([&] { return Enumerate().size() == 1; }, 3s));
  ASSERT_TRUE(ConnectTo("LIR-7"));
  collector.SetMaxPacketSize(256);

  Bytes read;
  // The read is queued from inside the size query's callback, so it starts with the device's
  // maximum configuration size (2048 here).
  collector.AddTask(std::make_unique<TGetMaxConfigSize>(command::kGetMaxConfigSize),
                    [&](TProgTask& task, TTaskState state, std::string&) {
                      if (state != TTaskState::tsDone) return;
                      const std::uint32_t size = static_cast<TGetMaxConfigSize&>(task).Value();
                      collector.AddTask(std::make_unique<TReadConfigTask>(command::kReadConfig, nullptr,
                                                                          "чтение конфигурации",
                                                                          collector.MaxPacketSize(), size),
                                        [&](TProgTask& reader, TTaskState readState, std::string&) {
                                          if (readState != TTaskState::tsDone) return;
                                          const auto& r = static_cast<TReadConfigTask&>(reader);
                                          // Offset is how far the read got. Only that many bytes
                                          // of the buffer are kept, because the buffer is sized
                                          // for the maximum.
                                          read.assign(r.Buffer().begin(), r.Buffer().begin() + r.Offset());
                                        });
                    });
  ASSERT_TRUE(RunQueue()) << (log.empty() ? "" : log.back());
  EXPECT_EQ(read, image) << "the header's length ends the read after 1000 of 2048 bytes";
  EXPECT_EQ(log.back(), "Готово: чтение конфигурации.");
}

TEST_F(UsbSimulatorTest, TheHrzDeviceSpeaksItsOwnCommands) {
  sim.addDevice("kind=hrz serial=H poll_ms=20 config_size=4096");
  ASSERT_TRUE(ConnectTo("H"));
  // "HRZ1", its length 600 at offset 4, then the body.
  Bytes image(600, 0x42);
  image[0] = 'H';
  image[1] = 'R';
  image[2] = 'Z';
  image[3] = '1';
  // The length 600 (0x0258) is stored low byte first at offsets 4 and 5.
  image[4] = 0x58;
  image[5] = 0x02;
  // The HRZ commands are used throughout, the write with 1024-byte pieces and the read with
  // 256-byte pieces.
  collector.AddTask(std::make_unique<TWriteTask>(command::kHrzWriteConfig, nullptr, "запись конфигурации в устройство",
                                                 1024, 0, image));
  collector.AddTask(std::make_unique<TVerifyTask>(command::kHrzVerifyConfig, "верификация конфигурации", 0, 600,
                                                  crc32Zero(image)));
  std::uint32_t size = 0;
  collector.AddTask(std::make_unique<TGetMaxConfigSize>(command::kHrzGetMaxConfigSize),
                    [&](TProgTask& task, TTaskState state, std::string&) {
                      if (state == TTaskState::tsDone) size = static_cast<TGetMaxConfigSize&>(task).Value();
                    });
  Bytes read;
  collector.AddTask(std::make_unique<TReadConfigTask>(command::kHrzReadConfig, nullptr, "чтение конфигурации", 256, 4096),
                    [&](TProgTask& task, TTaskState state, std::string&) {
                      const auto& reader = static_cast<TReadConfigTask&>(task);
                      // The buffer is copied only when the read ends in success.
                      if (state == TTaskState::tsDone) read.assign(reader.Buffer().begin(), reader.Buffer().begin() + reader.Offset());
                    });
  ASSERT_TRUE(RunQueue());
  // 4096 comes from config_size=4096 in the description.
  EXPECT_EQ(size, 4096u);
  EXPECT_EQ(read, image);
}

TEST_F(UsbSimulatorTest, TheMemoryOutlivesTheSimulatorInItsStateFile) {
  sim.addDevice("serial=KEEP poll_ms=20");
  ASSERT_TRUE(ConnectTo("KEEP"));
  const Bytes image = lirImage(300);
  writeConfiguration(collector, image);
  ASSERT_TRUE(RunQueue());
  collector.Disconnect();
  sim.reset();  // forgets the devices, reads the state file again
  sim.addDevice("serial=KEEP");
  // After the reset, the device is added again with the same serial and gets its written image
  // back from the state file.
  EXPECT_EQ(sim.config(1, 300), image);
  sim.reset();
  sim.addDevice("serial=OTHER");
  // A device with a serial the state file does not know starts with erased memory, all 0xFF.
  EXPECT_EQ(sim.config(1, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Faults on the wire that the protocol gets through: the write and the
// verify still succeed.
TEST_F(UsbSimulatorTest, TheQueueGetsThroughFaultsOnTheWire) {
  struct TCase {
    const char* fault;
    int count;
    int arg;
  };
  // Each case names a fault, how many times it fires and its argument. The negative arguments are
  // error codes handed to the library calls.
  const TCase cases[] = {
      {"junk", 3, 40},           {"split", 3, 3},          {"merge", 1, 0},
      {"bad_crc", 1, 0},         {"drop_replies", 2, 0},   {"late_replies", 2, 150}, {"exact_1024", 1, 0},
      {"short_writes", 3, 0},    {"zero_length", 1, 0},    {"wrong_command", 2, 0},  {"read_error", 3, -110},
      {"write_error", 1, -110},  {"read_error", 1, -32},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + " " + std::to_string(c.count));
    sim.reset();
    log.clear();
    ASSERT_EQ(sim.addDevice("serial=F poll_ms=20 packet_size=512"), 1);
    ASSERT_TRUE(ConnectTo("F"));
    collector.SetMaxPacketSize(512);
    // inject returns 0 when the simulator accepts the fault.
    ASSERT_EQ(sim.inject(1, c.fault, c.count, c.arg), 0);
    const Bytes image = lirImage(1500);
    writeConfiguration(collector, image);
    // The limit is raised to 15 s because retries after dropped or late replies take longer.
    EXPECT_TRUE(RunQueue(15s));
    EXPECT_EQ(log.back(), "Готово: верификация конфигурации.");
    EXPECT_EQ(sim.config(1, 1500), image);
    // None of these faults may be counted as a lost device.
    EXPECT_EQ(lost, 0);
    // Disconnecting before the next case's reset keeps each case on a fresh connection.
    collector.Disconnect();
  }
}

// Replies that are wrong end the task with their own text.
TEST_F(UsbSimulatorTest, WrongRepliesFailTheirTask) {
  struct TCase {
    const char* description;
    const char* fault;
    int arg;
    const char* line;
  };
  const TCase cases[] = {
      {"serial=F poll_ms=20 switched_off=0", nullptr, 0,
       "Ошибка: для записи переведите устройство в режим ОС (отключенное состояние) (запись конфигурации в "
       "устройство)."},
      {"serial=F poll_ms=20", "bad_status", -2,
       "Ошибка: ошибка записи (-2): запись 64 байт в адрес 0 (запись конфигурации в устройство)."},
      {"serial=F poll_ms=20", "wrong_address", 0,
       "Ошибка: на команду записи вернулся другой адрес: 1 вместо 0 (запись конфигурации в устройство)."},
      {"serial=F poll_ms=20", "wrong_size", 0,
       "Ошибка: на команду записи вернулся другой размер: 65 вместо 64 (запись конфигурации в устройство)."},
      // The copy of a piece's reply arrives after the write has moved on.
      {"serial=F poll_ms=20", "duplicate_replies", 0,
       "Ошибка: на команду записи вернулся другой адрес: 0 вместо 64 (запись конфигурации в устройство)."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.description + std::string(" ") + (c.fault != nullptr ? c.fault : ""));
    sim.reset();
    log.clear();
    ASSERT_EQ(sim.addDevice(c.description), 1);
    ASSERT_TRUE(ConnectTo("F"));
    // The packet size is set directly because no size query is made here.
    collector.SetMaxPacketSize(64);
    if (c.fault != nullptr) {
      ASSERT_EQ(sim.inject(1, c.fault, 1, c.arg), 0);
    }
    collector.AddTask(std::make_unique<TWriteTask>(command::kWriteConfig, nullptr,
                                                   "запись конфигурации в устройство", 64, 0, lirImage(100)));
    EXPECT_TRUE(RunQueue());
    // The task's failure is the last log line, and it ends with the task's name in brackets.
    EXPECT_EQ(log.back(), c.line);
    collector.Disconnect();
  }
}

TEST_F(UsbSimulatorTest, VerifyMismatchAndOversizedReadsFail) {
  sim.addDevice("serial=F poll_ms=20");
  ASSERT_TRUE(ConnectTo("F"));
  sim.inject(1, "verify_mismatch", 1, 0);
  // The verify checks 16 bytes from address 0 against CRC 0. With the injected mismatch, the
  // device reports a failure.
  collector.AddTask(std::make_unique<TVerifyTask>(command::kVerifyConfig, "верификация конфигурации", 0, 16, 0));
  ASSERT_TRUE(RunQueue());
  EXPECT_EQ(log.back(), "Ошибка: ошибка верификации (1) [16 байт в адрес 0] (верификация конфигурации).");

  sim.inject(1, "oversized_count", 1, 0);
  collector.AddTask(std::make_unique<TReadConfigTask>(command::kReadConfig, nullptr, "чтение конфигурации", 64, 128));
  ASSERT_TRUE(RunQueue());
  // The reply carries 65 bytes against the 64 asked for, and the read task fails on it.
  EXPECT_EQ(log.back(), "Ошибка: пришло данных (65) больше запрошенного (64) (чтение конфигурации).");
}

TEST_F(UsbSimulatorTest, BootLoaderPacketClosesTheLink) {
  sim.addDevice("serial=F poll_ms=20");
  ASSERT_TRUE(ConnectTo("F"));
  sim.inject(1, "boot_loader", 1, 0);
  // The boot-loader packet arrives with no task queued, and the link closes on its own.
  ASSERT_TRUE(loop.RunUntil([&] { return collector.LinkState() == TLinkState::lsClosed; }, 2s));
  EXPECT_EQ(log.back(),
            "Устройство в загрузочном режиме. Ждите запуска основной программы или воспользуйтесь базовым "
            "программатором.");
}

TEST_F(UsbSimulatorTest, ALostDeviceIsToldOncePerConnection) {
  // The same sequence is run with each of the two unplug error codes.
  for (const int code : {-19, -5}) {
    SCOPED_TRACE(code);
    sim.reset();
    lost = 0;
    sim.addDevice("serial=U poll_ms=20");
    ASSERT_TRUE(ConnectTo("U"));
    sim.unplug(1, code);
    loop.RunFor(300ms);  // the reader meets the gone device some 30 times
    // However many reads fail on the gone device, it is reported once.
    EXPECT_EQ(lost, 1);
    collector.Disconnect();
    // The device is plugged back in so the second connection has something to connect to.
    sim.plug(1);
    ASSERT_TRUE(ConnectTo("U"));
    sim.unplug(1, code);
    loop.RunFor(100ms);
    EXPECT_EQ(lost, 2) << "a new connection tells it again";
    collector.Disconnect();
  }
}

TEST_F(UsbSimulatorTest, UnplugDuringAWrite) {
  sim.addDevice("serial=U poll_ms=20 packet_size=64");
  ASSERT_TRUE(ConnectTo("U"));
  collector.SetMaxPacketSize(64);
  sim.inject(1, "unplug_at_piece", 3, -1);
  collector.AddTask(std::make_unique<TWriteTask>(command::kWriteConfig, nullptr, "запись конфигурации в устройство",
                                                 64, 0, lirImage(640)));
  ASSERT_TRUE(loop.RunUntil([&] { return lost > 0; }, 3s));
  collector.Disconnect();
  // The message refers to the device that was unplugged partway through the write.
  EXPECT_TRUE(Enumerate().empty()) << "it never comes back";
  EXPECT_EQ(sim.counter(1, "open_handles"), 0);
}

TEST_F(UsbSimulatorTest, CloseDuringABlockedReadWaitsForIt) {
  // Without polls the reader sits in a bulk read until its 2 s time-out; the
  // handle must not be closed under it (the simulator counts that).
  sim.addDevice("serial=B poll_ms=20");
  ASSERT_TRUE(ConnectTo("B"));
  sim.inject(1, "stop_polls", 1, 0);
  // The polls are stopped before the close is timed, so the reader is already in a blocked read
  // when Disconnect starts.
  loop.RunFor(200ms);
  const auto start = std::chrono::steady_clock::now();
  collector.Disconnect();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
  // Disconnect waits for the blocked read, so it may take up to its 2 s time-out, but not much
  // longer.
  EXPECT_LT(took, 2500ms);
  EXPECT_EQ(sim.counter(1, "open_handles"), 0);
  // A handle closed while the read was still running would be counted as a violation here.
  EXPECT_EQ(sim.counter(0, "violations"), 0) << sim.lastViolation();
  // Nothing that was on its way reaches the closed link.
  loop.RunFor(50ms);
  EXPECT_EQ(collector.LinkState(), TLinkState::lsClosed);
}

TEST_F(UsbSimulatorTest, RestartComesBackUnderTheSameOrAnotherSerial) {
  sim.addDevice("serial=R poll_ms=20 restart_ms=100");
  // The new_serial fault is armed before connecting, so the restart brings the device back as
  // R-NEW.
  sim.inject(1, "new_serial", 1, 0);
  ASSERT_TRUE(ConnectTo("R"));
  collector.AddTask(std::make_unique<TCommandTask>(command::kRestart, "перезагрузка устройства"));
  ASSERT_TRUE(RunQueue());
  ASSERT_TRUE(loop.RunUntil([&] { return lost > 0; }, 2s));
  collector.Disconnect();
  // restart_ms=100 keeps the device off the bus long enough for this enumeration to find nothing.
  EXPECT_TRUE(Enumerate().empty()) << "away while it restarts";
  ASSERT_TRUE(loop.RunUntil([&] { return Enumerate().size() == 1; }, 2s));
  EXPECT_EQ(Enumerate().at(0).Serial, "R-NEW");
  // The restart counter confirms the device restarted exactly once.
  EXPECT_EQ(sim.counter(1, "restarts"), 1);
}

}  // namespace
}  // namespace lir
