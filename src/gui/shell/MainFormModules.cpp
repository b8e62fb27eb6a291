// The module devices' entries of the device menu: their configuration written
// into the device and read back, and their firmware.
#include <QAction>
#include <QMenu>

#include "core/shell/DeviceKindTexts.h"
#include "core/common/AtomicFile.h"
#include "core/moduledevices/nav/RememberedNumbers.h"
#include "core/shell/ProjectFormats.h"
#include "gui/common/ExceptionBarrier.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"
#include "gui/programming/RunModuleProgrammer.h"
#include "gui/shell/MainForm.h"

namespace lir::gui {

namespace {

// The ХРЗ goes through the USB programming window; the others through the
// module programmer.
bool throughUsbWindow(DeviceKind kind) { return kind == DeviceKind::CommController; }

// The kinds whose configuration is written and read, and the role of the
// bytes the device holds: the НАВ device holds its image, the others their
// project file, which is their image.
bool hasConfiguration(DeviceKind kind) {
  return kind == DeviceKind::GsmModule || kind == DeviceKind::GprsModule || kind == DeviceKind::CommController ||
         kind == DeviceKind::MeterController;
}

TReaderRole deviceRole(DeviceKind kind) {
  return kind == DeviceKind::GsmModule ? TReaderRole::Image : TReaderRole::Project;
}

}  // namespace

void TMainForm::addModuleEntries() {
  const auto entry = [this](const char* name, const QString& caption, const QString& hint, void (TMainForm::*flow)()) {
    auto* action = new QAction(caption, deviceMenu_);
    deviceMenu_->insertAction(writeConfigFileAction_, action);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, this, guard(this, flow));
    return action;
  };
  writeModuleAction_ = entry("mniWriteModule", QStringLiteral("Записать конфигурацию в устройство"),
                             QStringLiteral("Запись конфигурации проекта в устройство"), &TMainForm::writeModuleToDevice);
  readModuleAction_ = entry("mniReadModule", QStringLiteral("Прочитать конфигурацию из устройства"),
                            QStringLiteral("Чтение конфигурации устройства в проект"), &TMainForm::readModuleFromDevice);
  readHrzFileAction_ = entry("mniReadHrzToFile", QStringLiteral("Прочитать конфигурацию ХРЗ в файл…"),
                             QStringLiteral("Чтение конфигурации ХРЗ в файл проекта"), &TMainForm::readHrzToFile);
  saveNavFileAction_ = entry("mniSaveNavConfig", QStringLiteral("Сохранить конфигурацию в файл…"),
                             QStringLiteral("Сохранение конфигурации НАВ в файл"), &TMainForm::saveNavConfiguration);
  moduleFirmwareAction_ = entry("mniModuleFirmware", QStringLiteral("Обновить прошивку устройства"),
                                QStringLiteral("Запись новой прошивки в устройство из файла .vff"),
                                &TMainForm::updateModuleFirmware);
}

void TMainForm::writeModuleToDevice() {
  if (!hasConfiguration(kind_)) return;
  // The pages' checks first, with the page they are about on screen.
  TNavigationPage page = TNavigationPage::Hrz;
  if (const std::string refused = modules_.CheckBeforeWrite(kind_, page); !refused.empty()) {
    showPage(page);
    showError(QString::fromStdString(refused), this);
    return;
  }
  std::string bytes;
  if (const std::string error = formats_.Write(kind_, bytes, deviceRole(kind_)); !error.empty()) {
    showError(QString::fromStdString(error), this);
    return;
  }
  std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  if (kind_ == DeviceKind::GsmModule) rememberNavNumbers();
  if (throughUsbWindow(kind_)) {
    runUsbProgrammer(TProgMode::pmWriteHRZConfig, std::move(image));
    return;
  }
  TModuleProgRun run;
  run.Mode = TModuleProgMode::Write;
  run.DeviceKind = int(kind_);
  run.Image = std::move(image);
  run.SettingsPath = settingsPath_;
  run.LastFirmwareDir = &settings_.LastFirmwareDir;
  run.Dialogs = dialogs_;
  runModuleProgrammer(std::move(run), this);
}

void TMainForm::readModuleFromDevice() {
  if (!hasConfiguration(kind_) || !confirmDiscard()) return;
  std::optional<std::vector<std::uint8_t>> read;
  if (throughUsbWindow(kind_)) {
    read = runUsbProgrammer(TProgMode::pmReadHRZConfig, {});
  } else {
    TModuleProgRun run;
    run.Mode = TModuleProgMode::Read;
    run.DeviceKind = int(kind_);
    run.SettingsPath = settingsPath_;
    run.LastFirmwareDir = &settings_.LastFirmwareDir;
    run.Dialogs = dialogs_;
    read = runModuleProgrammer(std::move(run), this);
  }
  if (!read || read->empty()) return;
  // The readers fill the project only when all of it was read.
  DeviceKind kind = kind_;
  const std::string bytes(read->begin(), read->end());
  if (const std::string error = formats_.Read(kind_, deviceRole(kind_), std::string(), bytes, &kind); !error.empty()) {
    showError(QStringLiteral("Данные повреждены и не могут быть загружены.\r\n") + QString::fromStdString(error), this);
    return;
  }
  showProject(kind_, QString());
  // What was read is in no file yet: closing asks before it is lost.
  setModified(true);
  showInformation(QStringLiteral("Данные успешно загружены в проект."), this);
}

void TMainForm::readHrzToFile() {
  const std::optional<std::vector<std::uint8_t>> read = runUsbProgrammer(TProgMode::pmReadHRZConfig, {});
  if (!read || read->empty()) return;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Сохранение конфигурации");
  request.filter = qtFilter(QStringLiteral("Проекты ХРЗ (*.hrz)|*.hrz"));
  request.defaultSuffix = QStringLiteral("hrz");
  request.folder = QString::fromStdString(settings_.FileDir);
  const QString path = dialogs_->saveFile(this, request);
  if (path.isEmpty()) return;
  // The device's bytes unchanged: they are the project file.
  if (const std::string error = saveFileAtomically(path.toStdString(), *read); !error.empty()) {
    showError(QStringLiteral("Невозможно сохранить файл \"%1\":\r\n%2").arg(path, QString::fromStdString(error)), this);
  }
}

void TMainForm::saveNavConfiguration() {
  // The image writer runs the checks before writing (PIN, SMS centre).
  std::string bytes;
  if (const std::string error = formats_.Write(kind_, bytes, TReaderRole::Image); !error.empty()) {
    showError(QString::fromStdString(error), this);
    return;
  }
  rememberNavNumbers();
  TFileDialogRequest request;
  request.caption = QStringLiteral("Сохранение конфигурации");
  request.filter = qtFilter(QStringLiteral("Конфигурации НАВ (*.n0)|*.n0"));
  request.defaultSuffix = QStringLiteral("n0");
  request.folder = QString::fromStdString(settings_.FileDir);
  const QString path = dialogs_->saveFile(this, request);
  if (path.isEmpty()) return;
  const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  if (const std::string error = saveFileAtomically(path.toStdString(), image); !error.empty()) {
    showError(QStringLiteral("Невозможно сохранить файл \"%1\":\r\n%2").arg(path, QString::fromStdString(error)), this);
  }
}

void TMainForm::rememberNavNumbers() {
  TRememberedNumbers numbers;
  // A settings file that cannot be written only loses the remembering.
  if (!numbers.RememberNumbers(settingsPath_.toStdString(), modules_.NAV).empty()) return;
  refreshEditorPages(nullptr);
}

void TMainForm::updateModuleFirmware() {
  TModuleProgRun run;
  run.Mode = TModuleProgMode::Firmware;
  run.DeviceKind = int(kind_);
  run.BlockId = std::uint8_t(modules_.ZinBlock);
  run.SettingsPath = settingsPath_;
  run.LastFirmwareDir = &settings_.LastFirmwareDir;
  run.Dialogs = dialogs_;
  runModuleProgrammer(std::move(run), this);
}

}  // namespace lir::gui
