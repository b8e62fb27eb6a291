// The module programmer window end to end on the simulator's module devices:
// identification on showing, reading, writing with its verify, a firmware
// update from a chosen file, a device of another kind, and the faults on the
// way, each of which ends in its code and an error box, never in a success,
// and leaves the window ready for the next try.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

#include "core/common/IniFile.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVImage.h"
#include "core/moduledevices/nav/NAVMessages.h"
#include "core/programming/modules/ModuleErrors.h"
#include "gui/programming/RunModuleProgrammer.h"
#include "tests/core/programming/modules/ModuleFirmwareBuilder.h"
#include "tests/gui/programming/MegaDevProgFormFixture.h"
#include "tests/gui/support/MainFormFixture.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// These box texts are shared by several tests and fault rows below; a read-phase failure gives
// kReadFailed even when the operation is a write.
constexpr const char* kReadFailed = "Ошибка чтения данных! Попробуйте повторить операцию.";
constexpr const char* kWriteFailed = "Ошибка записи данных!";
constexpr const char* kVerifyFailed = "Ошибка верификации данных! Попробуйте повторить операцию.";

// The empty subclass only gives these tests the suite name MegaDevProgForm.
class MegaDevProgForm : public MegaDevProgFormFixture {};

TEST_F(MegaDevProgForm, IdentifiesTheDeviceOnShowingAndReadsItsConfiguration) {
  const int id = addDevice("kind=module module=3 product=NAV_sim minor=4");
  const Bytes image = moduleImage("NAV1", 1000);
  // The configuration sits in the table area at offset 256, and the read must return exactly its
  // 1000 bytes, a length taken from its header.
  ASSERT_EQ(sim.writeMemory(id, kSimTable, 256, image.data(), 1000), 1000);
  ASSERT_TRUE(openIdentified(TModuleProgMode::Read, 3)) << status();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Программатор"));
  EXPECT_EQ(apply()->text(), QStringLiteral("Прочитать"));
  EXPECT_EQ(stop()->text(), QStringLiteral("Прервать"));
  EXPECT_TRUE(apply()->isEnabled());
  EXPECT_FALSE(stop()->isEnabled());
  // The product name NAV_sim is shown with a space, and minor=4 with no major given appears as
  // version 0.4.
  EXPECT_EQ(memo(), (QStringList{QStringLiteral("Устройство: NAV sim"), QStringLiteral("Версия: 0.4")}));
  EXPECT_FALSE(form->findChild<QCheckBox*>(QStringLiteral("chkLog"))->isVisible());
  saveScreenshot(*form, QStringLiteral("MegaDevProgForm-identified"));

  std::vector<int> shown;
  bool stopWhileRunning = true;
  // Every value is recorded. For values strictly between 0 and 100, Stop must be enabled and Apply
  // disabled, so the buttons are checked for the whole run and not only at one moment.
  QObject::connect(progressBar(), &QProgressBar::valueChanged, [&](int value) {
    shown.push_back(value);
    if (value > 0 && value < 100) stopWhileRunning = stopWhileRunning && stop()->isEnabled() && !apply()->isEnabled();
  });
  apply()->click();
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->ReadStream(), image);
  // Closing the window drops its programmer.
  EXPECT_EQ(form->Programmer(), nullptr) << "closing lets the device go";
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, TMessageKind::Information);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Конфигурация прочитана с устройства."));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 100);
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 100; }));
  EXPECT_TRUE(stopWhileRunning);
}

TEST_F(MegaDevProgForm, WritesAndVerifiesThroughTheEntryPoint) {
  const int id = addDevice("kind=module module=5 serial=HRZ");
  const Bytes image = moduleImage("HRZ1", 1500);
  // The window is modal: the test acts once it is up.
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<TMegaDevProgForm*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    // This window is built by the entry point, not by the fixture's open, so the faster time scale
    // has to be set on it here.
    shown->SetTimeScale(0.1);
    ASSERT_TRUE(waitFor([&] { return shown->findChild<QLabel*>(QStringLiteral("lbStatus"))->text() ==
                                      QStringLiteral("Устройство подключено и идентифицировано."); }));
    auto* write = shown->findChild<QPushButton*>(QStringLiteral("btnApply"));
    EXPECT_EQ(write->text(), QStringLiteral("Записать"));
    write->click();
  });
  const auto result = runModuleProgrammer({.Mode = TModuleProgMode::Write,
                                           .DeviceKind = 5,
                                           .Image = image,
                                           .SettingsPath = settingsFile()},
                                          nullptr);
  ASSERT_TRUE(result.has_value());
  // A value means the window was accepted. For a write it holds no bytes.
  EXPECT_TRUE(result->empty());
  EXPECT_EQ(sim.memory(id, kSimEeprom, 0, 1500), image);
  // The four bytes after the image are still erased, so the write stopped at the image's length.
  EXPECT_EQ(sim.memory(id, kSimEeprom, 1500, 4), Bytes(4, 0xFF)) << "nothing beyond the image";
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Данные записаны."));
}

TEST_F(MegaDevProgForm, WhatTheWindowRefusesBeforeAnyExchange) {
  // A kind the programmer does not serve: told by the caller, no window.
  EXPECT_FALSE(runModuleProgrammer({.Mode = TModuleProgMode::Read, .DeviceKind = 1}, nullptr).has_value());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, TMessageKind::Error);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Unknown device type."));

  addDevice("kind=module module=4");
  // A firmware-only kind cannot read, and an image below 56 bytes is no configuration.
  struct TCase {
    TModuleProgMode Mode;
    int Kind;
    std::size_t ImageSize;
    const char* Text;
  };
  // Each case opens its own window and destroys it at the end, while the box count carries over,
  // so seen marks where this case's box starts.
  for (const TCase c : {TCase{TModuleProgMode::Read, 7, 0, "Unknown device type."},
                        TCase{TModuleProgMode::Write, 4, 50, "Error config creation: size is small."}}) {
    SCOPED_TRACE(c.Text);
    const std::size_t seen = boxes.shown().size();
    open(c.Mode, c.Kind);
    // A 50-byte image is below the 56 bytes a configuration needs. The read case gets an image
    // too, but its refusal comes from kind 7.
    form->SetWriteStream(moduleImage("PEL1", c.ImageSize));
    apply()->click();
    // Told at once, and no operation began.
    ASSERT_EQ(boxes.shown().size(), seen + 1);
    EXPECT_EQ(boxes.shown()[seen].kind, TMessageKind::Error);
    EXPECT_EQ(boxes.shown()[seen].text, QString::fromUtf8(c.Text));
    // The programmer exists but never started.
    EXPECT_FALSE(form->Programmer()->Running());
    EXPECT_TRUE(usable());
    form.reset();
  }
}

TEST_F(MegaDevProgForm, WithoutTheLibraryTheWindowSaysSoAndCloses) {
  ::setenv(kUsbLibraryVariable, dir.filePath(QStringLiteral("libusb0.so")).toLocal8Bit().constData(), 1);
  open(TModuleProgMode::Read, 4);
  // nextBox(0) waits up to 20 seconds for the first box after none have been shown.
  const TMessage* box = nextBox(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, TMessageKind::Error);
  EXPECT_EQ(box->text, QStringLiteral("Библиотека libusb0.so не найдена. Необходима установка двайвера устройства."));
  // After the box the window closes itself as rejected, without any user action.
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); }));
  EXPECT_EQ(form->result(), QDialog::Rejected);
}

class MegaDevProgFormFirmware : public MegaDevProgFormFixture {
 protected:
  // A firmware file in a folder of its own.
  QString firmwareFile(const Bytes& bytes) {
    // A Cyrillic folder name makes the path travel through the dialog, the settings file and back
    // with non-ASCII characters.
    const QString folder = dir.filePath(QStringLiteral("прошивки"));
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/qlm.vff");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }
  TScriptedFileDialogs dialogs;
};

TEST_F(MegaDevProgFormFirmware, UpdatesBothMemoriesFromTheChosenFileAndRemembersItsFolder) {
  const int id = addDevice("kind=module module=7");
  Bytes program(1000);
  // i*31 modulo 256 gives a program with no repeating runs at small shifts.
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<std::uint8_t>(i * 31);
  const Bytes eeprom = {9, 8, 7, 6, 5};
  // The blocks are tagged 1 and 2, and the checks below find tag 1 in program memory at 0x400 and
  // tag 2 in EEPROM at 0x10.
  const QString path = firmwareFile(lir::test::moduleFirmwareFile({{1, 0x400, program}, {2, 0x10, eeprom}}));
  ASSERT_TRUE(openIdentified(TModuleProgMode::Firmware, 7));
  EXPECT_EQ(apply()->text(), QStringLiteral("Перепрошить"));
  form->SetFileDialogs(&dialogs);

  // A cancelled dialog starts nothing.
  dialogs.answers = {QString(), path};
  apply()->click();
  EXPECT_TRUE(usable());
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].caption, QStringLiteral("Выберите файл прошивки"));
  // The first request has no folder, because none has been remembered yet.
  EXPECT_EQ(dialogs.requests[0].folder, QString());
  EXPECT_EQ(dialogs.requests[0].defaultSuffix, QStringLiteral("vff"));
  EXPECT_EQ(dialogs.requests[0].filter, QStringLiteral("Velmira firmware file (*.vff)"));

  apply()->click();
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Перепрошивка завершена."));
  EXPECT_EQ(sim.memory(id, kSimProgram, 0x400, 1000), program);
  EXPECT_EQ(sim.memory(id, kSimEeprom, 0x10, 5), eeprom);

  // The folder is the main window's firmware folder in the settings file,
  // and the next window opens there.
  const QString folder = QFileInfo(path).absolutePath();
  EXPECT_EQ(form->LastFirmwareDir(), folder);
  TIniFile ini;
  // The remembered folder must be written to the settings file itself, not only kept in the form.
  ASSERT_EQ(ini.LoadFile(settingsFile().toStdString()), "");
  EXPECT_EQ(ini.ReadString("General", "LastFirmwareDir", ""), folder.toStdString());
  form.reset();
  open(TModuleProgMode::Firmware, 7);
  form->SetFileDialogs(&dialogs);
  // The second window's dialog is cancelled; only the folder it opened in matters.
  dialogs.answers = {QString()};
  apply()->click();
  EXPECT_EQ(dialogs.requests.back().folder, folder);
}

TEST_F(MegaDevProgFormFirmware, TheEntryPointHandsTheFolderBackToTheMainWindow) {
  addDevice("kind=module module=7");
  const QString path = firmwareFile(lir::test::moduleFirmwareFile({{1, 0, Bytes(300, 0x5A)}}));
  // The caller's folder goes in as the dialog's starting folder and comes back replaced by the
  // chosen file's folder.
  std::string lastFolder = "/nowhere";
  dialogs.answers = {path};
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<TMegaDevProgForm*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    shown->SetTimeScale(0.1);
    shown->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
  });
  const auto result = runModuleProgrammer({.Mode = TModuleProgMode::Firmware,
                                           .DeviceKind = 7,
                                           .SettingsPath = settingsFile(),
                                           .LastFirmwareDir = &lastFolder,
                                           .Dialogs = &dialogs},
                                          nullptr);
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].folder, QStringLiteral("/nowhere"));
  EXPECT_EQ(lastFolder, QFileInfo(path).absolutePath().toStdString());
}

TEST_F(MegaDevProgFormFirmware, AZinBlockIsReachedThroughItsIdentifier) {
  // block=5 gives the device a block identifier, and the window only reaches it when opened with
  // that same block.
  const int id = addDevice("kind=module module=6 block=5");
  const Bytes program(300, 0x5A);
  dialogs.answers = {firmwareFile(lir::test::moduleFirmwareFile({{1, 0, program}}))};
  ASSERT_TRUE(openIdentified(TModuleProgMode::Firmware, 6, 5)) << status();
  form->SetFileDialogs(&dialogs);
  apply()->click();
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(sim.memory(id, kSimProgram, 0, 300), program);
}

TEST_F(MegaDevProgFormFirmware, ABrokenFileIsToldAndNothingStarts) {
  const int id = addDevice("kind=module module=7");
  Bytes file = lir::test::moduleFirmwareFile({{1, 0, Bytes(100, 1)}});
  // Flipping the last byte breaks the CRC check, so the file is refused.
  file.back() ^= 0xFF;  // the CRC no longer fits
  const QString path = firmwareFile(file);
  ASSERT_TRUE(openIdentified(TModuleProgMode::Firmware, 7));
  form->SetFileDialogs(&dialogs);
  dialogs.answers = {path};
  const int requests = sim.counter(id, "requests");
  apply()->click();
  const TMessage* box = nextBox(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, TMessageKind::Error);
  EXPECT_EQ(box->text.toStdString(), "Файл поврежден или имеет неверный формат: \n" + path.toStdString() + ".");
  EXPECT_TRUE(usable());
  // The request counter is unchanged, so nothing was sent to the device for the broken file.
  EXPECT_EQ(sim.counter(id, "requests"), requests);
}

TEST_F(MegaDevProgForm, ADeviceOfAnotherKindNeverAnswers) {
  // A ПЕЛ device on the bus, a НАВ window: its wake word is not the device's.
  const int pel = addDevice("kind=module module=4");
  // A kind 3 window with only a kind 4 device present: the test allows 30 seconds for the timeout
  // and its retries.
  open(TModuleProgMode::Read, 3);
  apply()->click();
  const TMessage* box = nextBox(0, std::chrono::seconds(30));
  ASSERT_NE(box, nullptr) << status();
  EXPECT_EQ(box->kind, TMessageKind::Error);
  EXPECT_EQ(box->text, QString::fromUtf8(kReadFailed));
  EXPECT_TRUE(memo().contains(QStringLiteral("Ошибка: 14 [Time out.]")));
  EXPECT_EQ(status(), "Истекло время ожидания. Устройство не отвечает.");
  // The device present was never addressed at all.
  EXPECT_EQ(sim.counter(pel, "requests"), 0);
  EXPECT_TRUE(usable());
}

struct TFault {
  const char* Name;
  int Count;
  int Arg;
  TModuleProgMode Mode;
  int Error;
  const char* Box;
  // Which point in the flow the fault is injected at. By default this is after the window has
  // identified the device.
  enum { OnIdentified, BeforeShowing, WhenWriting } When = OnIdentified;
};

// gtest prints a parameter with this when a test fails. The instances here are numbered and
// several names repeat, so the mode is printed next to the name.
void PrintTo(const TFault& fault, std::ostream* out) { *out << fault.Name << "/" << static_cast<int>(fault.Mode); }

class MegaDevProgFormFault : public MegaDevProgFormFixture, public ::testing::WithParamInterface<TFault> {};

TEST_P(MegaDevProgFormFault, EndsInItsCodeAndTheWindowTriesAgain) {
  const TFault& fault = GetParam();
  const int id = addDevice("kind=module module=4 serial=PEL");
  const Bytes stored = moduleImage("PEL1", 600);
  ASSERT_EQ(sim.writeMemory(id, kSimEeprom, 0, stored.data(), 600), 600);
  const Bytes image = moduleImage("PEL1", 900);
  TScriptedFileDialogs dialogs;
  QString firmware;
  // The firmware file is answered twice, once for the failing run and once for the retry.
  if (fault.Mode == TModuleProgMode::Firmware) {
    firmware = dir.filePath(QStringLiteral("pel.vff"));
    const Bytes bytes = lir::test::moduleFirmwareFile({{1, 0x100, Bytes(700, 1)}});
    QFile file(firmware);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Firmware rows do not check memory after the retry; only acceptance is checked for them.
    dialogs.answers = {firmware, firmware};
  }
  switch (fault.When) {
    case TFault::BeforeShowing:
      // It would not touch a link already open.
      ASSERT_EQ(sim.inject(id, fault.Name, fault.Count, fault.Arg), 0);
      open(fault.Mode, 4);
      break;
    case TFault::OnIdentified:
      ASSERT_TRUE(openIdentified(fault.Mode, 4)) << status();
      ASSERT_EQ(sim.inject(id, fault.Name, fault.Count, fault.Arg), 0);
      break;
    case TFault::WhenWriting:
      // Past the identification, which would meet it first.
      ASSERT_TRUE(openIdentified(fault.Mode, 4)) << status();
      // form.get() is the context object, which lets the disconnect below remove this handler
      // before the retry. id is captured by value.
      QObject::connect(progressBar(), &QProgressBar::valueChanged, form.get(), [&, id] {
        // Injecting on the first progress change while writing places the fault after
        // identification and any reads.
        if (status() == "Запись данных...") sim.inject(id, fault.Name, fault.Count, fault.Arg);
      });
      break;
  }
  form->SetWriteStream(image);
  form->SetFileDialogs(&dialogs);

  apply()->click();
  const TMessage* box = nextBox(0, std::chrono::seconds(30));
  ASSERT_NE(box, nullptr) << status();
  EXPECT_EQ(box->kind, TMessageKind::Error);
  EXPECT_EQ(box->text, QString::fromUtf8(fault.Box));
  // The memo line is built from the row's code and moduleErrorText, so the code and its text are
  // checked together.
  EXPECT_TRUE(memo().contains(
      QString::fromStdString("Ошибка: " + std::to_string(fault.Error) + " [" + moduleErrorText(fault.Error) + "]")))
      << memo().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(usable());
  // No data is kept from a failed operation.
  EXPECT_TRUE(form->ReadStream().empty());
  if (std::string(fault.Name) == "verify_mismatch") saveScreenshot(*form, QStringLiteral("MegaDevProgForm-failed"));

  // The fault gone, the same window does the work.
  progressBar()->disconnect(form.get());
  // A count of 0 clears the fault.
  ASSERT_EQ(sim.inject(id, fault.Name, 0, 0), 0);
  apply()->click();
  ASSERT_TRUE(waitFor([&] { return !form->isVisible(); }, std::chrono::seconds(30))) << status();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Firmware rows check only that the window was accepted.
  if (fault.Mode == TModuleProgMode::Read) {
    EXPECT_EQ(form->ReadStream(), stored);
  } else if (fault.Mode == TModuleProgMode::Write) {
    EXPECT_EQ(sim.memory(id, kSimEeprom, 0, 900), image);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MegaDevProgForm, MegaDevProgFormFault,
    ::testing::Values(TFault{"open_fail", 1000, 0, TModuleProgMode::Read, kModuleErrCannotConnect, kReadFailed,
                             TFault::BeforeShowing},
                      TFault{"zero_size", 1, 0x20, TModuleProgMode::Write, kModuleErrEepromSize, kReadFailed},
                      TFault{"zero_size", 1, 0x30, TModuleProgMode::Read, kModuleErrTableSize, kReadFailed},
                      TFault{"zero_size", 1, 0x10, TModuleProgMode::Firmware, kModuleErrProgramSize, kReadFailed},
                      TFault{"no_description", 1, 0, TModuleProgMode::Write, kModuleErrDescription, kReadFailed},
                      TFault{"read_error", 1000, -5, TModuleProgMode::Read, kModuleErrReconnect, kReadFailed},
                      TFault{"wrong_address", 1000, 0, TModuleProgMode::Read, kModuleErrTaskFailed, kReadFailed},
                      TFault{"wrong_address", 1000, 0, TModuleProgMode::Write, kModuleErrTaskFailed, kWriteFailed,
                             TFault::WhenWriting},
                      TFault{"drop_replies", 100000, 0, TModuleProgMode::Write, kModuleErrTimeout, kWriteFailed,
                             TFault::WhenWriting},
                      TFault{"oversized_count", 1, 0, TModuleProgMode::Read, kModuleErrTaskFailed, kReadFailed},
                      TFault{"zero_count", 1, 0, TModuleProgMode::Read, kModuleErrRead, kReadFailed},
                      TFault{"verify_mismatch", 1, 0, TModuleProgMode::Firmware, kModuleErrVerify, kVerifyFailed},
                      TFault{"drop_replies", 100000, 0, TModuleProgMode::Write, kModuleErrTimeout, kReadFailed}));

TEST_F(MegaDevProgForm, ABadSignatureInTheDeviceIsCode13) {
  const int id = addDevice("kind=module module=4");
  // A configuration with another mark stored in a PEL device. The status quotes the mark it did
  // not recognise.
  const Bytes foreign = moduleImage("HRZ1", 100);
  ASSERT_EQ(sim.writeMemory(id, kSimEeprom, 0, foreign.data(), 100), 100);
  ASSERT_TRUE(openIdentified(TModuleProgMode::Read, 4));
  apply()->click();
  const TMessage* box = nextBox(0);
  ASSERT_NE(box, nullptr) << status();
  EXPECT_EQ(box->text, QString::fromUtf8(kReadFailed));
  EXPECT_TRUE(memo().contains(QStringLiteral("Ошибка: 13 [Signature of config is invalid.]")));
  EXPECT_EQ(status(), "Не удалось прочитать конфигурацию: сигнатура не опознана - \"HRZ1\".");
  EXPECT_TRUE(usable());
  EXPECT_TRUE(form->ReadStream().empty());
}

TEST_F(MegaDevProgForm, StopEndsTheWriteAndTheWindowStays) {
  const int id = addDevice("kind=module module=3");
  // 7000 bytes make the write long enough to still be running at 20 on the 0–100 bar.
  const Bytes image = moduleImage("NAV1", 7000);
  ASSERT_TRUE(openIdentified(TModuleProgMode::Write, 3));
  form->SetWriteStream(image);
  // The device falls silent a fifth of the way: the write hangs there, the
  // engine asking again, until the user stops it.
  QObject::connect(progressBar(), &QProgressBar::valueChanged, [&](int value) {
    // The fault is injected only once the write phase has reached 20 on the bar, so the earlier
    // steps finish normally.
    if (value >= 20 && status() == "Запись данных...") sim.inject(id, "drop_replies", 1000000, 0);
  });
  apply()->click();
  // The user's click comes from the event loop, between the engine's steps.
  ASSERT_TRUE(waitFor([&] { return progressBar()->value() >= 20 && status() == "Запись данных..."; })) << status();
  // The wait confirms that the write hangs: the status is unchanged after 200 ms of retries.
  QTest::qWait(200);
  EXPECT_EQ(status(), "Запись данных...");
  saveScreenshot(*form, QStringLiteral("MegaDevProgForm-writing"));
  stop()->click();
  // Stop acts inside the click: the status and the buttons are checked at once.
  EXPECT_EQ(status(), "Операция прервана.");
  EXPECT_TRUE(usable());
  // Waiting past the reply time shows that no late error box follows the stop.
  QTest::qWait(300);  // the device would have gone on by now
  EXPECT_TRUE(boxes.shown().empty());
  // The NAV configuration goes to the table area at 256, and the stopped write left it different
  // from the image.
  EXPECT_NE(sim.memory(id, kSimTable, 256, 7000), image);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(MegaDevProgForm, ClosingInTheMiddleLetsTheDeviceGo) {
  const int id = addDevice("kind=module module=3");
  ASSERT_TRUE(openIdentified(TModuleProgMode::Write, 3));
  form->SetWriteStream(moduleImage("NAV1", 7000));
  // The device falls silent once the write began, so that it is still going.
  QObject::connect(progressBar(), &QProgressBar::valueChanged, [&] {
    if (status() == "Запись данных...") sim.inject(id, "drop_replies", 1000000, 0);
  });
  apply()->click();
  ASSERT_TRUE(waitFor([&] { return status() == "Запись данных..."; })) << status();
  // reject() in the middle of the write must drop the programmer and close every device handle at
  // once.
  form->reject();
  EXPECT_EQ(form->Programmer(), nullptr);
  EXPECT_EQ(sim.counter(id, "open_handles"), 0);
  // Gives late events the chance to arrive; none of them may show a box.
  QTest::qWait(100);
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(form->result(), QDialog::Rejected);
}

TEST_F(MegaDevProgForm, WithLoggingTheMemoKeepsEarlierLines) {
  const int id = addDevice("kind=module module=4 product=PEL");
  const Bytes image = moduleImage("PEL1", 100);
  ASSERT_EQ(sim.writeMemory(id, kSimEeprom, 0, image.data(), 100), 100);
  // The same device is read twice, without and with logging, each time in a fresh window.
  for (const bool logging : {false, true}) {
    SCOPED_TRACE(logging);
    ASSERT_TRUE(openIdentified(TModuleProgMode::Read, 4));
    form->findChild<QCheckBox*>(QStringLiteral("chkLog"))->setChecked(logging);
    apply()->click();
    ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
    // The operation identifies the device once more.
    EXPECT_EQ(memo().count(QStringLiteral("Устройство: PEL")), logging ? 2 : 1);
    form.reset();
  }
}

TEST_F(MegaDevProgForm, OldFirmwareRefusesTheConfigurationWithTheReason) {
  const int id = addDevice("kind=module module=5 major=1");
  ASSERT_TRUE(openIdentified(TModuleProgMode::Write, 5));
  // With major=1 the memo has four lines: device, version, and two about the outdated firmware.
  EXPECT_EQ(memo().size(), 4) << "the device, its version and what is wrong with it, on two lines";
  form->SetWriteStream(moduleImage("HRZ1", 200));
  apply()->click();
  const TMessage* box = nextBox(0);
  ASSERT_NE(box, nullptr) << status();
  EXPECT_EQ(box->kind, TMessageKind::Error);
  EXPECT_EQ(box->text, QStringLiteral("Версия прошивки устарела и несовместима с конфигуратором.\n"
                                      "Необходимо обновить прошивку до версии 2."));
  EXPECT_EQ(status(), "Операция прервана.");
  EXPECT_TRUE(usable());
  // The refusal comes before any write, so the EEPROM still reads erased.
  EXPECT_EQ(sim.memory(id, kSimEeprom, 0, 4), Bytes(4, 0xFF));
}

TEST_F(MegaDevProgForm, NavMessagesTheFirmwareLacksAreAskedAbout) {
  // nav_missing is given twice, so the firmware lacks two messages.
  const int id = addDevice("kind=module module=3 nav_missing=5 nav_missing=9");
  const Bytes image = moduleImage("NAV1", 300);
  for (const TMessageAnswer answer : {TMessageAnswer::No, TMessageAnswer::Yes}) {
    SCOPED_TRACE(answer == TMessageAnswer::Yes ? "yes" : "no");
    boxes.answer(answer);
    const std::size_t seen = boxes.shown().size();
    ASSERT_TRUE(openIdentified(TModuleProgMode::Write, 3));
    form->SetWriteStream(image);
    // The image is said to use messages 1, 5 and 9. Only 5 and 9 are missing from the firmware, so
    // only they are named in the question.
    form->SetNavMessageCheck({{1, 5, 9}, [](int code) { return navMessageName(code); }});
    apply()->click();
    const TMessage* question = nextBox(seen);
    ASSERT_NE(question, nullptr) << status();
    EXPECT_EQ(question->kind, TMessageKind::QuestionYesNo);
    EXPECT_EQ(question->text,
              QString::fromStdString("Прошивка устройства не поддерживает некоторые из сообщений, задействованных в "
                                     "конфигурации:\n-- " + navMessageName(5) + "\n-- " + navMessageName(9) +
                                     "\n\nЕсли записать конфигурацию, то эти сообщения не будут обрабатываться. "
                                     "Продолжить запись?"));
    // Answering No aborts before any piece is written, which leaves the table erased.
    if (answer == TMessageAnswer::No) {
      ASSERT_TRUE(waitFor([&] { return usable(); }));
      EXPECT_EQ(status(), "Операция прервана.");
      EXPECT_EQ(sim.memory(id, kSimTable, 256, 4), Bytes(4, 0xFF));
    } else {
      ASSERT_TRUE(waitFor([&] { return !form->isVisible(); })) << status();
      EXPECT_EQ(sim.memory(id, kSimTable, 256, 300), image);
    }
    form.reset();
  }
}

// Answers a question as a person does: after a while, with the event loop
// running under the box.
class TSlowAnswer : public TMessagePresenter {
 public:
  // Stands in for the presenter: records every box and runs meanwhile while the box is "open".
  explicit TSlowAnswer(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
  TMessageAnswer present(QWidget*, const TMessage& message) override {
    shown.push_back(message);
    // meanwhile spins the event loop, so the window's timers keep running while the question is
    // pending.
    meanwhile_();
    // Only questions get the scripted answer; every other kind is acknowledged with Ok.
    return message.kind == TMessageKind::QuestionYesNo ? answer : TMessageAnswer::Ok;
  }
  std::vector<TMessage> shown;
  TMessageAnswer answer = TMessageAnswer::No;

 private:
  std::function<void()> meanwhile_;
};

TEST_F(MegaDevProgForm, NothingGoesToTheDeviceWhileTheQuestionIsOpen) {
  const int id = addDevice("kind=module module=3 nav_missing=5");
  // -1 marks that the box was never shown, so a 0 can only come from the measurement.
  int requestsUnderTheBox = -1;
  TSlowAnswer person([&] {
    const int before = sim.counter(id, "requests");
    QTest::qWait(500);  // five watchdog ticks and a hundred polls
    requestsUnderTheBox = sim.counter(id, "requests") - before;
  });
  // Boxes go to person for the rest of this test, which is why person.shown, not boxes, is
  // checked.
  TMessagePresenterScope scope(person);
  ASSERT_TRUE(openIdentified(TModuleProgMode::Write, 3));
  form->SetWriteStream(moduleImage("NAV1", 300));
  form->SetNavMessageCheck({{5}, [](int code) { return navMessageName(code); }});
  apply()->click();
  ASSERT_TRUE(waitFor([&] { return !person.shown.empty(); })) << status();
  // No request reached the device during the 500 ms the question stayed open.
  EXPECT_EQ(requestsUnderTheBox, 0);
  ASSERT_TRUE(waitFor([&] { return usable(); }));
  EXPECT_EQ(status(), "Операция прервана.");
  EXPECT_EQ(sim.memory(id, kSimTable, 256, 4), Bytes(4, 0xFF)) << "no piece went while the user was asked";
}

TEST_F(MegaDevProgForm, TheEntryPointAsksAboutTheMessagesOfTheNavImageItself) {
  TNAVDevice device;
  device.AddPhone();
  // The first phone's column.
  device.Messages.ToggleRecipient(device.Messages.FindMessage(17), 3);
  Bytes image;
  ASSERT_EQ(buildNavImage(device, image), "");
  // navMessageCheck extracts the used messages from the image itself, as a sorted list.
  const TNavMessageCheck check = navMessageCheck(image);
  ASSERT_GE(check.UsedMessages.size(), 2u);
  EXPECT_TRUE(std::is_sorted(check.UsedMessages.begin(), check.UsedMessages.end()));
  EXPECT_TRUE(navMessageCheck(moduleImage("PEL1", 100)).UsedMessages.empty());
  // Flipping the last byte makes the image unreadable, and such an image yields no messages; a
  // second flip restores it.
  image.back() ^= 0xFF;
  EXPECT_TRUE(navMessageCheck(image).UsedMessages.empty()) << "an image that does not read uses nothing";
  image.back() ^= 0xFF;

  // The firmware lacks one message the image uses and one it does not.
  const int lacking = check.UsedMessages[1];
  const int id = addDevice("kind=module module=3 nav_missing=" + std::to_string(lacking) + " nav_missing=250");
  boxes.answer(TMessageAnswer::No);
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<TMegaDevProgForm*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    shown->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
    // Once the question has been answered No, the window is rejected so that runModuleProgrammer
    // returns.
    ASSERT_TRUE(waitFor([&] { return boxes.shown().size() == 1; }, std::chrono::seconds(20)));
    shown->reject();
  });
  // A rejected window yields no value, which converts to false.
  EXPECT_FALSE(runModuleProgrammer({.Mode = TModuleProgMode::Write, .DeviceKind = 3, .Image = image}, nullptr));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, TMessageKind::QuestionYesNo);
  // Only the message the firmware lacks is named.
  EXPECT_TRUE(boxes.shown()[0].text.contains(QString::fromStdString("\n-- " + navMessageName(lacking) + "\n\n")));
  // Only one "-- " entry appears, so the message the image does not use is not listed.
  EXPECT_EQ(boxes.shown()[0].text.count(QStringLiteral("-- ")), 1);
  EXPECT_EQ(sim.memory(id, kSimTable, 256, 4), Bytes(4, 0xFF));
}

}  // namespace
}  // namespace lir::gui::test
