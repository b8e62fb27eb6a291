/*
 * Runs TModuleProgrammer end to end against simulated USB modules from the ModuleSimulatorTest
 * fixture, on virtual timers. Each test describes devices to the simulator with key=value text,
 * makes a programmer for a kind with Make, starts an operation and drives it to its end with Run.
 * It then checks the result, the status and info lines that were reported, and the simulated
 * memory. A parameterized suite injects one fault per run into a ПЕЛ device and expects either a
 * given error code or a normal finish. Other tests cover identification, memory limits, firmware
 * compatibility, cancelling and a missing or unusable USB library.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/MessageText.h"
#include "core/programming/UsbModuleException.h"
#include "core/programming/modules/ModuleErrors.h"
#include "tests/core/programming/modules/ModuleFirmwareBuilder.h"
#include "tests/core/programming/modules/ModuleSimulatorRig.h"

namespace lir::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ModuleProgrammer : public ModuleSimulatorTest {};

TEST_F(ModuleProgrammer, ConnectsAndIdentifiesOnItsOwn) {
  // product=HRZ_sim shows up as the description "HRZ sim", and minor=7 shows up as version 2.7.
  AddDevice("kind=module module=5 product=HRZ_sim minor=7");
  Make(5);
  // No operation is started: Settle lets the programmer connect and identify on its own, which
  // fills Device() and the info lines but gives no result.
  Settle();
  EXPECT_TRUE(programmer->Connected());
  ASSERT_TRUE(programmer->Device().Identified);
  EXPECT_EQ(programmer->Device().Description, "HRZ sim");
  EXPECT_EQ(programmer->Device().EepromSize, 2048u);
  EXPECT_EQ(programmer->Device().TableSize, 8192u);
  EXPECT_EQ(programmer->Device().ProgramSize, 131072u);
  EXPECT_EQ(info, (std::vector<std::string>{"Устройство: HRZ sim", "Версия: 2.7"}));
  EXPECT_TRUE(HasStatus("Устройство подключено и идентифицировано."));
  EXPECT_FALSE(result.has_value());
}

TEST_F(ModuleProgrammer, ReadsTheConfigurationOfEachMemory) {
  struct TCase {
    int Kind;
    const char* Mark;
    int Area;
    unsigned Address;
    std::size_t Size;
  };
  // НАВ keeps its configuration in table memory at 256 and the others keep theirs in EEPROM at 0,
  // as in the kind table's ConfigMemory and ConfigAddress.
  for (const TCase c : {TCase{3, "NAV1", kSimTable, 256, 1000}, TCase{5, "HRZ1", kSimEeprom, 0, 700},
                        TCase{4, "PEL1", kSimEeprom, 0, 56}}) {
    SCOPED_TRACE(c.Kind);
    // The programmer, simulator and result are reset so that each case starts with a fresh device
    // and no earlier outcome.
    programmer.reset();
    sim.reset();
    result.reset();
    const int id = AddDevice("kind=module module=" + std::to_string(c.Kind));
    const Bytes image = moduleImage(c.Mark, c.Size);
    // writeMemory returns the count written, so a short write fails here rather than later in the
    // read.
    ASSERT_EQ(sim.writeMemory(id, c.Area, c.Address, image.data(), static_cast<unsigned>(image.size())),
              static_cast<int>(image.size()));
    Make(c.Kind).StartRead();
    ASSERT_TRUE(Run());
    EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
    EXPECT_EQ(result->Text, "Конфигурация прочитана с устройства.");
    EXPECT_EQ(result->Image, image);
    // The last progress report is 100 once the read completes.
    EXPECT_EQ(progress.back(), 100);
    EXPECT_FALSE(programmer->Running());
  }
}

TEST_F(ModuleProgrammer, WritesAndVerifies) {
  const int nav = AddDevice("kind=module module=3 serial=NAV");
  const Bytes image = moduleImage("NAV1", 1500);
  Make(3).StartWrite(image);
  // running logs each change of Running(): true as soon as the write starts, false after it ends.
  EXPECT_EQ(running, std::vector<bool>{true});
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  EXPECT_EQ(result->Text, "Данные записаны.");
  // The 1500 bytes land at table address 256, while the 4 bytes from 1756 = 256 + 1500 onward stay
  // 0xFF.
  EXPECT_EQ(sim.memory(nav, kSimTable, 256, 1500), image);
  // Nothing outside the range was touched.
  EXPECT_EQ(sim.memory(nav, kSimTable, 1756, 4), Bytes(4, 0xFF));
  EXPECT_EQ(running, (std::vector<bool>{true, false}));

  // And it reads back identical, in a new session.
  programmer.reset();
  result.reset();
  // A fresh programmer must read back exactly the bytes that were written.
  Make(3).StartRead();
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Image, image);
}

TEST_F(ModuleProgrammer, TheDeviceKeepsItsMemoryInTheStateFile) {
  AddDevice("kind=module module=10 serial=YRS-1");
  const Bytes image = moduleImage("YRS1", 300);
  Make(10).StartWrite(image);
  ASSERT_TRUE(Run());
  ASSERT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  programmer.reset();
  // After the simulator is reset, a device with the same serial gets its EEPROM back from the
  // saved state.
  sim.reset();
  const int again = AddDevice("kind=module module=10 serial=YRS-1");
  EXPECT_EQ(sim.memory(again, kSimEeprom, 0, 300), image);
}

TEST_F(ModuleProgrammer, UpdatesFirmwareInBothMemories) {
  const int id = AddDevice("kind=module module=7");
  Bytes program(1000);
  // Multiplying the index by 31 makes each byte differ from its neighbours, so a shifted or
  // misplaced write would show.
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<std::uint8_t>(i * 31);
  const Bytes eeprom = {9, 8, 7, 6, 5};
  // Kind 7 has no config memory, yet its firmware takes a program block at 0x400 and an EEPROM
  // block at 0x10.
  Make(7).StartFirmwareUpdate(moduleFirmwareFile({{1, 0x400, program}, {2, 0x10, eeprom}}), "qlm.vff");
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  EXPECT_EQ(result->Text, "Перепрошивка завершена.");
  EXPECT_EQ(sim.memory(id, kSimProgram, 0x400, 1000), program);
  EXPECT_EQ(sim.memory(id, kSimEeprom, 0x10, 5), eeprom);
}

TEST_F(ModuleProgrammer, AZinBlockIsWokenWithItsIdentifier) {
  const int id = AddDevice("kind=module module=6 block=5");
  const Bytes program(300, 0x5A);
  // Kind 6 is made with block 5, which matches the device's block=5, so its TRQ wake word reaches
  // that device.
  Make(6, 5).StartFirmwareUpdate(moduleFirmwareFile({{1, 0, program}}), "zin.vff");
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  EXPECT_EQ(sim.memory(id, kSimProgram, 0, 300), program);

  // Another block does not answer, and the wait for it is 20 seconds.
  programmer.reset();
  result.reset();
  // No device is block 4, so every request goes unanswered.
  Make(6, 4).StartFirmwareUpdate(moduleFirmwareFile({{1, 0, program}}), "zin.vff");
  const long started = timers.Now();
  ASSERT_TRUE(Run(200000));
  EXPECT_EQ(result->ErrorCode, kModuleErrTimeout);
  // More than 60000 ms of virtual time, over three of the 20000 ms reply limits, passes before the
  // timeout code is given.
  EXPECT_GT(timers.Now() - started, 3 * 20000);
}

TEST_F(ModuleProgrammer, ADeviceOfAnotherKindNeverAnswers) {
  const int pel = AddDevice("kind=module module=4");
  // The kind-4 device ignores the kind-3 wake word, so the read times out and the device's request
  // counter stays 0.
  Make(3).StartRead();
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Failed);
  EXPECT_EQ(result->ErrorCode, kModuleErrTimeout);
  EXPECT_EQ(result->Text, "Ошибка чтения данных! Попробуйте повторить операцию.");
  EXPECT_TRUE(HasStatus("Истекло время ожидания. Устройство не отвечает."));
  // Code 14 is kModuleErrTimeout, shown with its text in brackets, the same layout that the fault
  // suite builds from moduleErrorText.
  EXPECT_TRUE(HasInfo("Ошибка: 14 [Time out.]"));
  EXPECT_EQ(sim.counter(pel, "requests"), 0);
}

TEST_F(ModuleProgrammer, NoDeviceIsNoConnection) {
  Make(4).StartRead();
  ASSERT_TRUE(Run());
  // With no device attached the error is kModuleErrNoConnection, not a timeout.
  EXPECT_EQ(result->ErrorCode, kModuleErrNoConnection);
  EXPECT_TRUE(HasStatus("Устройство не найдено."));
}

// One fault run: the simulator fault's name, the count and argument passed to sim.inject, the
// operation to start and the code expected.
struct TFault {
  const char* Name;
  int Count;
  int Arg;
  TModuleProgMode Mode;
  int Error;  // 0: the operation still completes
};

// Gives each parameter a readable name in test output, such as "drop_replies/3".
void PrintTo(const TFault& fault, std::ostream* out) { *out << fault.Name << "/" << fault.Count; }

class ModuleProgrammerFault : public ModuleSimulatorTest, public ::testing::WithParamInterface<TFault> {};

TEST_P(ModuleProgrammerFault, EndsWithItsCodeOrIsOvercome) {
  const TFault& fault = GetParam();
  const int id = AddDevice("kind=module module=4 serial=PEL");
  const Bytes stored = moduleImage("PEL1", 600);
  // The device holds a 600-byte image so that a read has something to return; the write and
  // firmware runs use other data.
  ASSERT_GT(sim.writeMemory(id, kSimEeprom, 0, stored.data(), 600), 0);
  // inject returns 0 once the fault is set; it is set before Make, so faults such as open_fail can
  // also hit connection and identification.
  ASSERT_EQ(sim.inject(id, fault.Name, fault.Count, fault.Arg), 0);
  Make(4);
  const Bytes image = moduleImage("PEL1", 900);
  switch (fault.Mode) {
    case TModuleProgMode::Read: programmer->StartRead(); break;
    case TModuleProgMode::Write: programmer->StartWrite(image); break;
    case TModuleProgMode::Firmware:
      programmer->StartFirmwareUpdate(moduleFirmwareFile({{1, 0x100, Bytes(700, 1)}}), "pel.vff");
      break;
  }
  ASSERT_TRUE(Run(200000));
  // An expected code of 0 means the fault must be ridden over: a read returns the stored 600 bytes
  // and a write leaves the new 900 bytes in EEPROM, while a firmware run only has to complete.
  if (fault.Error == 0) {
    EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
    if (fault.Mode == TModuleProgMode::Read) {
      EXPECT_EQ(result->Image, stored);
    } else if (fault.Mode == TModuleProgMode::Write) {
      EXPECT_EQ(sim.memory(id, kSimEeprom, 0, 900), image);
    }
    return;
  }
  // A failure carries the expected code and an info line "Ошибка: code [text]", returns no image
  // and leaves the programmer idle.
  EXPECT_EQ(result->Outcome, TModuleOutcome::Failed);
  EXPECT_EQ(result->ErrorCode, fault.Error);
  EXPECT_TRUE(HasInfo("Ошибка: " + std::to_string(fault.Error) + " [" + moduleErrorText(fault.Error) + "]"));
  EXPECT_TRUE(result->Image.empty());
  EXPECT_FALSE(programmer->Running());
}

// Counts of 1000 or 100000 keep a fault firing and must end in its code, while small counts of the
// same faults, such as drop_replies 3 or read_error 10, must be overcome; zero_size's argument
// goes with the size error expected: 0x20 EEPROM, 0x30 table, 0x10 program.
INSTANTIATE_TEST_SUITE_P(
    Faults, ModuleProgrammerFault,
    ::testing::Values(
        // Each fault of the list, with the code it ends with.
        TFault{"open_fail", 1000, 0, TModuleProgMode::Read, kModuleErrCannotConnect},
        TFault{"zero_size", 1, 0x20, TModuleProgMode::Read, kModuleErrEepromSize},
        TFault{"zero_size", 1, 0x30, TModuleProgMode::Read, kModuleErrTableSize},
        TFault{"zero_size", 1, 0x10, TModuleProgMode::Firmware, kModuleErrProgramSize},
        TFault{"no_description", 1, 0, TModuleProgMode::Write, kModuleErrDescription},
        TFault{"read_error", 1000, -5, TModuleProgMode::Read, kModuleErrReconnect},
        TFault{"wrong_command", 1000, 0, TModuleProgMode::Read, kModuleErrTaskFailed},
        TFault{"wrong_address", 1000, 0, TModuleProgMode::Write, kModuleErrTaskFailed},
        TFault{"oversized_count", 1, 0, TModuleProgMode::Read, kModuleErrTaskFailed},
        TFault{"zero_count", 1, 0, TModuleProgMode::Read, kModuleErrRead},
        TFault{"verify_mismatch", 1, 0, TModuleProgMode::Write, kModuleErrVerify},
        TFault{"verify_mismatch", 1, 0, TModuleProgMode::Firmware, kModuleErrVerify},
        TFault{"drop_replies", 100000, 0, TModuleProgMode::Write, kModuleErrTimeout},
        TFault{"bad_crc", 100000, 0, TModuleProgMode::Read, kModuleErrTimeout},
        TFault{"foreign_wake", 100000, 0, TModuleProgMode::Firmware, kModuleErrTimeout},
        // Faults the protocol rides over.
        TFault{"drop_replies", 3, 0, TModuleProgMode::Write, 0},
        TFault{"bad_crc", 2, 0, TModuleProgMode::Read, 0},
        TFault{"zero_length", 3, 0, TModuleProgMode::Write, 0},
        TFault{"junk", 5, 20000, TModuleProgMode::Read, 0},
        TFault{"foreign_wake", 2, 0, TModuleProgMode::Write, 0},
        TFault{"wrong_command", 3, 0, TModuleProgMode::Read, 0},
        TFault{"wrong_address", 3, 0, TModuleProgMode::Write, 0},
        TFault{"short_size", 3, 0, TModuleProgMode::Read, 0},
        TFault{"long_description", 1, 0, TModuleProgMode::Read, 0},
        TFault{"read_error", 10, -5, TModuleProgMode::Write, 0},
        TFault{"write_error", 2, -5, TModuleProgMode::Write, 0}));

TEST_F(ModuleProgrammer, ABadSignatureOrAnOverlongSizeInTheDevice) {
  const int id = AddDevice("kind=module module=4 eeprom_size=1024");
  const Bytes foreign = moduleImage("HRZ1", 100);
  // A ПЕЛ device that holds an image marked HRZ1 fails with a signature error that quotes the
  // mark.
  sim.writeMemory(id, kSimEeprom, 0, foreign.data(), 100);
  Make(4).StartRead();
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->ErrorCode, kModuleErrSignature);
  EXPECT_TRUE(HasStatus("Не удалось прочитать конфигурацию: сигнатура не опознана - \"HRZ1\"."));

  // A size beyond the memory reads the memory, and the image is cut there.
  Bytes overlong = moduleImage("PEL1", 1024);
  // Bytes 4 and 5 hold the image size, low byte first: 0x3000 = 12288, beyond the 1024-byte
  // EEPROM.
  overlong[4] = 0x00;
  overlong[5] = 0x30;  // 12288
  sim.writeMemory(id, kSimEeprom, 0, overlong.data(), 1024);
  programmer.reset();
  result.reset();
  Make(4).StartRead();
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  // The read stops at the end of memory, so the image is the full 1024 bytes with its overlong
  // size field unchanged.
  EXPECT_EQ(result->Image, overlong);
}

TEST_F(ModuleProgrammer, WhatCannotStartIsRefusedBeforeAnyExchange) {
  const int id = AddDevice("kind=module module=0");
  Make(0);
  // Returns the message that a start throws, or an empty string if the start goes through.
  const auto refusal = [](const std::function<void()>& start) -> std::string {
    try {
      start();
    } catch (const EUSBModuleException& e) {
      return e.what();
    }
    return "";
  };
  // Kind 0 cannot read, a 50-byte image is refused as too small, block kind 3 is unknown to a
  // firmware update, and 10 zero bytes are not a firmware file.
  EXPECT_EQ(refusal([&] { programmer->StartRead(); }), "Unknown device type");
  EXPECT_EQ(refusal([&] { programmer->StartWrite(Bytes(50, 1)); }), "Error config creation: size is small.");
  EXPECT_EQ(refusal([&] { programmer->StartFirmwareUpdate(moduleFirmwareFile({{3, 0, {1}}}), "x.vff"); }),
            "Unknown block type.");
  EXPECT_EQ(refusal([&] { programmer->StartFirmwareUpdate(Bytes(10, 0), "x.vff"); }),
            "Файл поврежден или имеет неверный формат: \r\nx.vff");
  EXPECT_FALSE(programmer->Running());
  // Each refusal throws before Running changes, so running logged nothing.
  EXPECT_TRUE(running.empty());
  programmer.reset();
  // Kinds 7, 11 and 6 refuse both configuration read and write.
  for (const int kind : {7, 11, 6}) {
    // Built directly on the fixture's port and timers, without Make.
    TModuleProgrammer other(*port, timers, kind);
    EXPECT_EQ(refusal([&] { other.StartRead(); }), "Unknown device type");
    EXPECT_EQ(refusal([&] { other.StartWrite(Bytes(100, 1)); }), "Unknown device type");
  }
  // Kind 9 is not in the table, so even construction throws.
  EXPECT_THROW((TModuleProgrammer{*port, timers, 9}), EUSBModuleException);
  // Kinds 0 and 12 write their table memory, though they never read it.
  Make(12).StartWrite(Bytes(100, 0x42));
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  EXPECT_EQ(sim.memory(id, kSimTable, 256, 100), Bytes(100, 0x42));
}

TEST_F(ModuleProgrammer, AnImageLargerThanTheMemoryIsRefusedAfterIdentification) {
  // The device's EEPROM is smaller than the 2048 bytes assumed until it says.
  const int id = AddDevice("kind=module module=5 eeprom_size=512");
  // 600 bytes fit the 2048 assumed at first but not the 512 reported, so the write fails only
  // after identification and the EEPROM stays 0xFF.
  Make(5).StartWrite(moduleImage("HRZ1", 600));
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Failed);
  EXPECT_EQ(result->Text, "Конфигурация (600 байт) не помещается в память устройства (512 байт).");
  EXPECT_TRUE(programmer->Device().Identified);
  EXPECT_EQ(sim.memory(id, kSimEeprom, 0, 512), Bytes(512, 0xFF));
  // A НАВ image may fill the table memory above its address, not more.
  const int nav = AddDevice("kind=module module=3 table_size=1280");
  // The HRZ device is unplugged so that only the НАВ device can be found.
  sim.unplug(id, -19);
  programmer.reset();
  result.reset();
  // 1280 bytes of table less the 256 before the config address leave 1024, so 1025 bytes are
  // refused and exactly 1024 are written.
  Make(3).StartWrite(moduleImage("NAV1", 1025));
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Text, "Конфигурация (1025 байт) не помещается в память устройства (1024 байт).");
  programmer.reset();
  result.reset();
  Make(3).StartWrite(moduleImage("NAV1", 1024));
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  EXPECT_EQ(sim.memory(nav, kSimTable, 256, 1024), moduleImage("NAV1", 1024));
}

TEST_F(ModuleProgrammer, AnIncompatibleFirmwareStopsConfigurationsButNotUpdates) {
  struct TCase {
    const char* Device;
    std::string Text;
  };
  // major=1 is below and major=3 above the major version 2 that the messages call for; mark=boot
  // gives a version table with a wrong signature.
  const TCase cases[] = {
      {"major=1", "Версия прошивки устарела и несовместима с конфигуратором.\r\nНеобходимо обновить прошивку до версии 2"},
      {"major=3",
       "Версия конфигуратора устарела и несовместима с текщей прошивкой устройства.\r\nНеобходимо обновить "
       "конфигуратор."},
      {"mark=boot", "Неверная сигнатура таблицы версии: boot. Необходимо перепрошить устройство!"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Device);
    programmer.reset();
    sim.reset();
    const int id = AddDevice(std::string("kind=module module=5 ") + c.Device);
    // Read and write are both refused before any memory is touched, so its first bytes stay 0xFF.
    for (const bool write : {false, true}) {
      programmer.reset();
      result.reset();
      info.clear();
      if (write) {
        Make(5).StartWrite(moduleImage("HRZ1", 100));
      } else {
        Make(5).StartRead();
      }
      ASSERT_TRUE(Run());
      EXPECT_EQ(result->Outcome, TModuleOutcome::Failed);
      // The result text is the info text with a full stop added by withFullStop.
      EXPECT_EQ(result->Text, withFullStop(c.Text));
      EXPECT_TRUE(HasInfo(c.Text));
      EXPECT_EQ(sim.memory(id, kSimEeprom, 0, 4), Bytes(4, 0xFF));
    }
    programmer.reset();
    result.reset();
    // A firmware update still completes on the same incompatible device.
    Make(5).StartFirmwareUpdate(moduleFirmwareFile({{1, 0, Bytes(10, 3)}}), "hrz.vff");
    ASSERT_TRUE(Run());
    EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  }
}

TEST_F(ModuleProgrammer, NavMessagesTheFirmwareDoesNotHandleAreAskedAbout) {
  // The device's firmware lacks NAV messages 9 and 17.
  const int id = AddDevice("kind=module module=3 nav_missing=9 nav_missing=17");
  const Bytes image = moduleImage("NAV1", 200);
  // Turns each code into the name used in the question text.
  const auto name = [](int code) { return "message " + std::to_string(code); };
  // answer is the reply given to the programmer's question; false declines the write.
  answer = false;
  // Of the codes 1, 9, 16 and 17 in use, only 9 and 17 are missing, so only they are listed.
  Make(3).StartWrite(image, {{1, 9, 16, 17}, name});
  ASSERT_TRUE(Run());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0],
            "Прошивка устройства не поддерживает некоторые из сообщений, задействованных в конфигурации:\r\n"
            "-- message 9\r\n-- message 17\r\n\r\n"
            "Если записать конфигурацию, то эти сообщения не будут обрабатываться. Продолжить запись?");
  // Declining cancels the write before anything is written.
  EXPECT_EQ(result->Outcome, TModuleOutcome::Cancelled);
  EXPECT_EQ(sim.memory(id, kSimTable, 256, 4), Bytes(4, 0xFF));

  answer = true;
  programmer.reset();
  result.reset();
  // With answer true the write goes on despite code 9.
  Make(3).StartWrite(image, {{1, 9}, name});
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
  EXPECT_EQ(sim.memory(id, kSimTable, 256, 200), image);
  // Codes the firmware handles ask nothing.
  questions.clear();
  programmer.reset();
  result.reset();
  // Codes 1 and 16 are both handled, so no question is asked.
  Make(3).StartWrite(image, {{1, 16}, name});
  ASSERT_TRUE(Run());
  EXPECT_TRUE(questions.empty());
}

TEST_F(ModuleProgrammer, CancelStopsTheRunningOperation) {
  const int id = AddDevice("kind=module module=3");
  Make(3);
  // "Прервать" once a quarter of the image is written, from inside the
  // engine's own report.
  programmer->Events.OnProgress = [this](int percent) {
    if (percent >= 25 && statuses.back() == "Запись данных...") programmer->Cancel();
  };
  programmer->StartWrite(moduleImage("NAV1", 4000));
  ASSERT_TRUE(Run());
  // The first byte was written and the last of the 4000 was not, so the write stopped part way.
  EXPECT_NE(sim.memory(id, kSimTable, 256, 1)[0], 0xFF);
  EXPECT_EQ(sim.memory(id, kSimTable, 256 + 3999, 1)[0], 0xFF);
  EXPECT_EQ(result->Outcome, TModuleOutcome::Cancelled);
  EXPECT_EQ(result->Text, "Операция прервана.");
  EXPECT_EQ(statuses.back(), "Операция прервана.");
  EXPECT_FALSE(programmer->Running());
  EXPECT_EQ(running.back(), false);
  // The window stays usable: the next operation runs.
  result.reset();
  // Cleared so that the next write is not cancelled too.
  programmer->Events.OnProgress = nullptr;
  programmer->StartWrite(moduleImage("NAV1", 100));
  ASSERT_TRUE(Run());
  EXPECT_EQ(result->Outcome, TModuleOutcome::Completed) << result->Text;
}

TEST_F(ModuleProgrammer, NoLibraryIsAFailureNeverATransfer) {
  // A port whose library file does not exist.
  TModuleLibUsbPort missing(data.file("libusb-missing.so"));
  TModuleProgrammer engine(missing, timers, 4);
  std::optional<TModuleResult> finished;
  engine.Events.OnFinished = [&](const TModuleResult& r) { finished = r; };
  // Activate reports the failure through OnFinished at once, before any timer advances.
  engine.Activate();
  ASSERT_TRUE(finished.has_value());
  EXPECT_EQ(finished->Outcome, TModuleOutcome::Failed);
  EXPECT_EQ(finished->Text, "Библиотека libusb-missing.so не найдена. Необходима установка двайвера устройства.");
  // Starting afterwards throws instead of attempting a transfer.
  EXPECT_THROW(engine.StartRead(), EUSBModuleException);
  EXPECT_THROW(engine.StartWrite(Bytes(100, 0)), EUSBModuleException);
  // Ten seconds of virtual time start nothing either.
  timers.Advance(10000);
  EXPECT_FALSE(engine.Running());
}

TEST_F(ModuleProgrammer, ALibraryWithoutTheEntryPointsSaysWhichIsMissing) {
  // A shared library that loads but lacks the libusb entry points.
  TModuleLibUsbPort foreign(std::string(LIR_STANDIN_DIR) + "/DataExp.so");
  ASSERT_TRUE(foreign.LibraryLoaded());
  TModuleProgrammer engine(foreign, timers, 4);
  std::optional<TModuleResult> finished;
  engine.Events.OnFinished = [&](const TModuleResult& r) { finished = r; };
  // The start fails through OnFinished, naming the missing function and the library file, and the
  // engine does not stay running.
  engine.StartRead();
  ASSERT_TRUE(finished.has_value());
  EXPECT_EQ(finished->Outcome, TModuleOutcome::Failed);
  EXPECT_EQ(finished->Text, "Function usb_find_busses not found in DataExp.so. Please, update drivers.");
  EXPECT_FALSE(engine.Running());
}

}  // namespace
}  // namespace lir::test
