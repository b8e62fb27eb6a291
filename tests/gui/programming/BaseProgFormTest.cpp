// The USB programming window end to end on the simulated devices: finding and
// connecting a device, writing, reading back and updating firmware, and the
// faults on the way, each of which must end in its message, never in a
// success, and leave the window usable.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QToolButton>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "gui/programming/LogForm.h"
#include "gui/programming/ProgSettings.h"
#include "tests/core/programming/FirmwareFileBuilder.h"
#include "tests/gui/programming/ProgFormFixture.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A main-controller image of n bytes: "LIR" at 1, revision 14 at 4, its
// length at 5.
Bytes lirImage(std::uint16_t n) {
  // Filler byte i is i*7+3 taken modulo 256, so no stretch of the image repeats a neighbour and a
  // shifted or dropped piece shows up as a mismatch.
  Bytes image(n);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  image[1] = 'L';
  image[2] = 'I';
  image[3] = 'R';
  image[4] = 14;
  // The length is stored low byte first: for n = 1000 (0x03E8), byte 5 is 0xE8 and byte 6 is 0x03.
  image[5] = static_cast<std::uint8_t>(n);
  image[6] = static_cast<std::uint8_t>(n >> 8);
  return image;
}

TEST_F(ProgFormFixture, TheOnlyDeviceIsSelectedAndConnects) {
  // addDevice returns the new device's id, and the first one added after the fixture's reset is
  // expected to be 1; later sim calls address it by that 1.
  ASSERT_EQ(sim.addDevice("serial=A-1 poll_ms=10"), 1);
  ASSERT_TRUE(open(TProgMode::pmWriteConfig, lirImage(100)));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("USB-программатор"));
  EXPECT_EQ(button("btnWork")->text(), QStringLiteral("Записать"));
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblList"))->text(), QStringLiteral("Доступные USB-устройства"));
  // The device list fills in asynchronously after the window shows, so the test polls instead of
  // reading it at once.
  ASSERT_TRUE(waitFor([&] { return devices()->count() == 1; }));
  EXPECT_EQ(devices()->currentRow(), 0);
  EXPECT_EQ(devices()->item(0)->text(), QStringLiteral("1. Velmira - LIR-3 controller [A-1]"));
  EXPECT_TRUE(button("btnConnect")->isEnabled());
  EXPECT_FALSE(button("btnDisconnect")->isEnabled());
  // Writing stays disabled until a link is open, even with a device selected.
  EXPECT_FALSE(button("btnWork")->isEnabled());
  EXPECT_TRUE(form->LogForm().Text().contains(QStringLiteral("LibUSB dll v.")));

  ASSERT_TRUE(connect());
  EXPECT_EQ(status(), "Подключено к \"Velmira - LIR-3 controller [A-1]\".");
  EXPECT_FALSE(button("btnConnect")->isEnabled());
  EXPECT_TRUE(button("btnDisconnect")->isEnabled());
  saveScreenshot(*form, QStringLiteral("BaseProgForm-connected"));

  // Logging off: the status bar still shows the lines, the log takes no more.
  form->LogForm().findChild<QCheckBox*>(QStringLiteral("chkDoLogging"))->setChecked(false);
  const QString logged = form->LogForm().Text();
  button("btnDisconnect")->click();
  ASSERT_TRUE(waitFor([&] { return status() == "Отключено."; }));
  EXPECT_EQ(form->LogForm().Text(), logged);
  EXPECT_TRUE(button("btnConnect")->isEnabled());
}

TEST_F(ProgFormFixture, TheChoiceAmongSeveralDevicesOutlivesTheRefresh) {
  sim.addDevice("serial=A poll_ms=10");
  sim.addDevice("serial=B poll_ms=10");
  ASSERT_TRUE(open(TProgMode::pmReadConfig));
  ASSERT_TRUE(waitFor([&] { return devices()->count() == 2; }));
  // Selecting the second row and then letting several 10 ms poll refreshes pass checks that
  // rebuilding the list keeps the row, not just its count.
  devices()->setCurrentRow(1);
  QTest::qWait(200);  // a few refreshes
  EXPECT_EQ(devices()->currentRow(), 1);
  EXPECT_TRUE(button("btnConnect")->isEnabled());
}

TEST_F(ProgFormFixture, WriteVerifyAndRestartLeaveTheImageInTheDevice) {
  sim.addDevice("serial=W poll_ms=10 packet_size=256 restart_ms=150");
  const Bytes image = lirImage(1000);
  ASSERT_TRUE(open(TProgMode::pmWriteConfig, image));
  ASSERT_TRUE(connect());
  int largestProgress = 0;
  // The largest value seen is kept, and a screenshot is taken when the bar passes 512 in the
  // middle of the transfer.
  QObject::connect(progressBar(), &QProgressBar::valueChanged, [&](int value) {
    largestProgress = std::max(largestProgress, value);
    if (value == 512) saveScreenshot(*form, QStringLiteral("BaseProgForm-writing"));
  });
  button("btnWork")->click();
  ASSERT_TRUE(waitFor([&] { return status() == "Запись конфигурации успешно завершена."; })) << status();
  // Reads back area 0 from offset 0 for exactly the image length, so bytes beyond 1000 are not
  // compared.
  EXPECT_EQ(sim.memory(1, 0, 0, 1000), image);
  EXPECT_EQ(sim.counter(1, "restarts"), 1);
  // With 256-byte pieces and 1000 bytes, the bar is expected to show the start offsets 256, 512
  // and 768 and never a larger value.
  EXPECT_EQ(largestProgress, 768) << "the pieces at 256, 512 and 768 of 1000 were shown";
  // restart_ms=150 makes the device restart after the write; the window must have finished waiting
  // for it before success is declared.
  EXPECT_FALSE(form->WaitingRestart());
  EXPECT_TRUE(waitFor([&] { return button("btnWork")->isEnabled(); }));
  EXPECT_EQ(progressBar()->format(), QStringLiteral("%v из %m байт (%p%)"));
}

TEST_F(ProgFormFixture, ReadingGivesTheTrimmedImageAndClosesWithOk) {
  sim.addDevice("serial=R poll_ms=10 packet_size=128");
  const Bytes image = lirImage(300);
  ASSERT_EQ(sim.writeMemory(1, 0, 0, image.data(), 300), 300);
  ASSERT_TRUE(open(TProgMode::pmReadConfig));
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  Bytes expected = image;
  // The read gives the 300 stored bytes followed by 0xFF up to 320 bytes. That is neither the
  // image length nor a whole number of 128-byte packets (384), so the form's own trimming decides
  // this size.
  expected.resize(320, 0xFF);
  EXPECT_EQ(form->DataStream(), expected);
  // Closing with OK must also close the link to the device.
  EXPECT_EQ(form->Collector().LinkState(), TLinkState::lsClosed);
}

TEST_F(ProgFormFixture, AFailedReadClosesWithCancel) {
  sim.addDevice("serial=R poll_ms=10 packet_size=128");
  ASSERT_TRUE(open(TProgMode::pmReadConfig));
  ASSERT_TRUE(connect());
  // The fault is injected after connecting so that it hits the read and not the connection.
  sim.inject(1, "wrong_size", 1000, 0);
  button("btnWork")->click();
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
  // A failed read closes the window too, but with Rejected, so the caller gets no data.
  EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(ProgFormFixture, TheHrzDeviceIsWrittenAndReadWithItsOwnCommands) {
  sim.addDevice("kind=hrz serial=H poll_ms=10 packet_size=256 restart_ms=150 config_size=4096");
  // "HRZ1", its length 600 at offset 4, then the body.
  Bytes image(600, 0x42);
  image[0] = 'H';
  image[1] = 'R';
  image[2] = 'Z';
  image[3] = '1';
  // 0x58 and 0x02 are the length 600 (0x0258), low byte first, which matches the vector's size.
  image[4] = 0x58;
  image[5] = 0x02;
  ASSERT_TRUE(open(TProgMode::pmWriteHRZConfig, image));
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  ASSERT_TRUE(waitFor([&] { return status() == "Запись конфигурации успешно завершена."; })) << status();
  EXPECT_EQ(sim.memory(1, 0, 0, 600), image);

  // The writing window is destroyed before a reading one is opened on the same simulated device,
  // whose memory still holds what was written.
  form.reset();
  ASSERT_TRUE(open(TProgMode::pmReadHRZConfig));
  EXPECT_EQ(button("btnWork")->text(), QStringLiteral("Прочитать"));
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Unlike the main-controller read, the HRZ read returns exactly the 600 image bytes with no 0xFF
  // padding.
  EXPECT_EQ(form->DataStream(), image);
}

TEST_F(ProgFormFixture, AnAnnouncedSizeAboveTheLimitReadsNothing) {
  sim.addDevice("serial=R poll_ms=10 config_size=600000");
  ASSERT_TRUE(open(TProgMode::pmReadConfig));
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  // A refused size leaves the window open, so the test waits for it to be idle again instead of
  // waiting for it to close.
  ASSERT_TRUE(waitFor([&] { return !form->Busy() && button("btnWork")->isEnabled(); }));
  EXPECT_EQ(status(),
            "Полученное значение максимального размера конфигурации (600000) превышает допустимое значение (524288)");
  EXPECT_TRUE(form->isVisible());
}

using lir::test::firmware;
using lir::test::TFirmware;

class ProgFormFirmware : public ProgFormFixture {
 protected:
  QString writeFile(const Bytes& bytes) {
    // The file goes into the fixture's temporary dir, which is why the remembered LastDir is
    // expected to be that dir's path.
    const QString path = dir.filePath(QStringLiteral("new.vff"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }
  // Its answers are handed out to the form's file requests in order, and each request's caption,
  // suffix and folder are recorded for the checks.
  TScriptedFileDialogs dialogs;
};

TEST_F(ProgFormFirmware, AnUpdateLeavesTheBlocksInProgramMemory) {
  sim.addDevice("serial=F poll_ms=10 packet_size=256 restart_ms=150");
  const TFirmware f = firmware();
  // The answer is queued before the click, because choosing the file is the first thing the Work
  // button does in firmware mode.
  dialogs.answers.push_back(writeFile(f.file));
  ASSERT_TRUE(open(TProgMode::pmFirmware));
  form->SetFileDialogs(&dialogs);
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  // Exactly one dialog was asked for, and that happens synchronously within the click.
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].caption, QStringLiteral("Выберите файл прошивки"));
  EXPECT_EQ(dialogs.requests[0].defaultSuffix, QStringLiteral("vff"));
  ASSERT_TRUE(waitFor([&] { return status() == "Перепрошивка успешно завершена."; })) << status();
  // Memory area 1 holds the two blocks at their own addresses, and their lengths of 10 and 700
  // bytes come from the firmware builder.
  EXPECT_EQ(sim.memory(1, 1, f.address1, 10), f.block1);
  EXPECT_EQ(sim.memory(1, 1, f.address2, 700), f.block2);
  EXPECT_EQ(sim.entryPoint(1), f.entry);
  const QString log = form->LogForm().Text();
  EXPECT_TRUE(log.contains(QStringLiteral("Файл успешно прочитан: блоков 2, точек вызова 1.")));
  EXPECT_TRUE(log.contains(QStringLiteral("Готово: верификация блока данных 1 (в основной памяти).")));
  EXPECT_EQ(form->Settings().Form.LastDir(), dir.path().toStdString());
}

TEST_F(ProgFormFirmware, AFailedStepDropsTheRestOfTheUpdate) {
  sim.addDevice("serial=F poll_ms=10 packet_size=256 restart_ms=150");
  const TFirmware f = firmware();
  dialogs.answers.push_back(writeFile(f.file));
  ASSERT_TRUE(open(TProgMode::pmFirmware));
  form->SetFileDialogs(&dialogs);
  ASSERT_TRUE(connect());
  // The first verify fails once, so the update stops at the first block and no later step runs.
  sim.inject(1, "verify_mismatch", 1, 0);
  button("btnWork")->click();
  const std::string line =
      "Перепрошивка не выполнена. Ошибка: ошибка верификации (1) [10 байт в адрес 4096] (верификация блока данных 1 "
      "(в буфере)).";
  ASSERT_TRUE(waitFor([&] { return status() == line; })) << status();
  ASSERT_TRUE(waitFor([&] { return !form->Busy() && button("btnWork")->isEnabled(); }));
  // No restart and no entry point prove the steps after the failed one were dropped, not merely
  // reported.
  EXPECT_EQ(sim.counter(1, "restarts"), 0);
  EXPECT_EQ(sim.entryPoint(1), -1) << "the entry point is never written";
  EXPECT_FALSE(form->LogForm().Text().contains(QStringLiteral("Перепрошивка успешно")));
}

TEST_F(ProgFormFirmware, ABrokenFileIsRefusedWithAnErrorAndNothingQueued) {
  sim.addDevice("serial=F poll_ms=10");
  TFirmware f = firmware();
  // The broken CRC is reported by name in the message below, rather than the changed version.
  f.file[8] = 1;  // version 1, the CRC no longer holds: the CRC is told
  dialogs.answers.push_back(writeFile(f.file));
  ASSERT_TRUE(open(TProgMode::pmFirmware));
  form->SetFileDialogs(&dialogs);
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  const std::string message = "Файл поврежден или не является файлом прошивки: file CRC error.";
  // The refusal is synchronous: the status and the box are there right after the click, with no
  // waiting.
  EXPECT_EQ(status(), message);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text.toStdString(), message);
  // No task reached the collector's queue for the broken file.
  EXPECT_EQ(form->Collector().TaskCount(), 0u);
  EXPECT_TRUE(button("btnWork")->isEnabled());
}

// One injected fault during a configuration write, and what it must end in.
struct TFault {
  // Test-name suffix, used by the suite's name generator.
  const char* name;
  // Fault name handed to sim.inject, with count and arg passed along unchanged.
  const char* fault;
  int count;
  int arg;
  // Matched as a prefix, so any detail after it is ignored.
  std::string line;  // the status bar at the end (prefix)
};

class ProgFormFault : public ProgFormFixture, public ::testing::WithParamInterface<TFault> {};

TEST_P(ProgFormFault, EndsInItsMessageAndAUsableWindow) {
  const TFault& c = GetParam();
  sim.addDevice("serial=X poll_ms=10 packet_size=256 restart_ms=150");
  ASSERT_TRUE(open(TProgMode::pmWriteConfig, lirImage(1000)));
  ASSERT_TRUE(connect());
  sim.inject(1, c.fault, c.count, c.arg);
  button("btnWork")->click();
  // rfind(line, 0) == 0 is a prefix test. The 8-second limit leaves room for the retries and reply
  // waits a fault causes.
  ASSERT_TRUE(waitFor([&] { return status().rfind(c.line, 0) == 0; }, std::chrono::seconds(8))) << status();
  EXPECT_FALSE(form->LogForm().Text().contains(QStringLiteral("успешно"))) << form->LogForm().Text().toStdString();
  // The device may need its time to come back; the window must then take it.
  if (std::string(c.fault) == "never_back") sim.plug(1);
  EXPECT_TRUE(waitFor([&] { return usable() && !form->Busy(); })) << status();
  EXPECT_FALSE(form->WaitingRestart());
}

// The last lambda names each instance after its row, for example
// ProgFormFault.EndsInItsMessageAndAUsableWindow/BadCrc.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgFormFault,
    ::testing::Values(
        TFault{"DroppedReplies", "drop_replies", 1000, 0,
               "Запись не выполнена. Ошибка: истекло время ожидания ответа на команду (запись конфигурации в "
               "устройство)."},
        TFault{"BadCrc", "bad_crc", 1000, 0,
               "Запись не выполнена. Ошибка: истекло время ожидания ответа на команду (запись конфигурации в "
               "устройство)."},
        TFault{"WrongCommand", "wrong_command", 1000, 0,
               "Запись не выполнена. Ошибка: истекло количество попыток выполнить команду (запись конфигурации в "
               "устройство)."},
        TFault{"RefusedWrite", "bad_status", 1, -6,
               "Запись не выполнена. Ошибка: для записи переведите устройство в режим ОС (отключенное состояние) "
               "(запись конфигурации в устройство)."},
        TFault{"VerifyMismatch", "verify_mismatch", 1, 0,
               "Запись не выполнена. Ошибка: ошибка верификации (1) [1000 байт в адрес 0] (верификация "
               "конфигурации)."},
        TFault{"UnplugAtPiece", "unplug_at_piece", 2, 300, "Запись не выполнена. Связь с устройством потеряна."},
        TFault{"NeverBack", "never_back", 1, 0,
               "Истекло время ожидания перезапуска устройства. Попробуйте повторить операцию."}),
    [](const ::testing::TestParamInfo<TFault>& row) { return std::string(row.param.name); });

TEST_F(ProgFormFixture, CancelStopsATransferAndTheWindowWorksOn) {
  // 16-byte packets make 2000 bytes take 125 pieces, so the transfer is still running when the bar
  // first moves.
  sim.addDevice("serial=C poll_ms=10 packet_size=16");
  ASSERT_TRUE(open(TProgMode::pmWriteConfig, lirImage(2000)));
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  ASSERT_TRUE(waitFor([&] { return progressBar()->value() > 0; })) << status();
  EXPECT_TRUE(button("btnCancel")->isEnabled());
  button("btnCancel")->click();
  // Cancel acts synchronously: the status and the empty queue are checked straight after the
  // click.
  EXPECT_EQ(status(), "Запись не выполнена. Операция прервана пользователем.");
  EXPECT_EQ(form->Collector().TaskCount(), 0u);
  // Connecting again proves the link and the window survived the cancel.
  ASSERT_TRUE(connect());
}

TEST_F(ProgFormFixture, ClosingDuringATransferIsClean) {
  sim.addDevice("serial=C poll_ms=10 packet_size=16");
  ASSERT_TRUE(open(TProgMode::pmWriteConfig, lirImage(2000)));
  ASSERT_TRUE(connect());
  button("btnWork")->click();
  ASSERT_TRUE(waitFor([&] { return progressBar()->value() > 0; })) << status();
  form->close();
  EXPECT_EQ(form->Collector().LinkState(), TLinkState::lsClosed);
  // The simulator counts the handles open on the device, so 0 shows closing released them.
  EXPECT_EQ(sim.counter(1, "open_handles"), 0);
  // The first wait lets queued events arrive while the form still exists. The second, after reset,
  // covers events aimed at a deleted form.
  QTest::qWait(100);  // nothing posted by the transport may arrive at a closed window
  form.reset();
  QTest::qWait(50);
}

TEST_F(ProgFormFixture, TheSettingsGoBackIntoTheProgramsFile) {
  ASSERT_TRUE(open(TProgMode::pmReadConfig));
  form->Settings().Form.SetLastDir("/tmp/firmware");
  form->Settings().USB.Timeout = 5000;
  form.reset();
  TProgSettings settings(settingsFile().toStdString());
  EXPECT_EQ(settings.Form.LastDir(), "/tmp/firmware");
  // Log() was never set here, so true is what the settings keep by default.
  EXPECT_TRUE(settings.Form.Log());
  EXPECT_EQ(settings.USB.Timeout, 5000);
  EXPECT_EQ(settings.USB.VID, 0x1002);
  EXPECT_EQ(settings.USB.PID, 0x6666);
  QFile file(settingsFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("[BaseProgForm]"));
  EXPECT_TRUE(text.contains("[BaseProgUSB]"));
  // PID=26214 is 0x6666 written in decimal.
  EXPECT_TRUE(text.contains("PID=26214"));
}

}  // namespace
}  // namespace lir::gui::test
