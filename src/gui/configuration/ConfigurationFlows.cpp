#include "gui/configuration/ConfigurationFlows.h"

#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

#include "core/configuration/ConfigFile.h"
#include "core/configuration/ConfigReadBack.h"
#include "core/configuration/ConfigurationBuild.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"
#include "core/shell/FileKindDetection.h"
#include "core/shell/ProjectFileIo.h"
#include "gui/common/MessageBoxes.h"
#include "gui/configuration/CheckBoxes.h"
#include "gui/common/FileDialogs.h"

namespace lir::gui {
namespace {

// A main controller's memory as a file brings it: the size limit handed to
// the library with an image read from a configuration file.
constexpr std::int32_t kFileImageLimit = 2048;

// The configuration memory of a controller programmed over USB: the limit of
// the file its read image is saved in.
constexpr std::size_t kLovConfigMemory = 2048;

// Byte 4 of an image, the model's revision, names the way into the device.
constexpr std::uint8_t kModuleProgrammerRevision = 13;
constexpr std::uint8_t kUsbProgrammerRevision = 14;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

bool isConfigFile(const QString& path) {
  const std::string extension = lowerCaseExtension(path.toStdString());
  return extension == ".l0" || extension == ".l1" || extension == ".l2";
}

// Why a file that is no configuration cannot be written into the device.
std::string notAConfiguration(const QString& path, const QByteArray& bytes) {
  const TFileKind kind = detectFileKind(path.toStdString(), std::string_view(bytes.constData(), bytes.size()));
  if (!kind.ok()) return kind.refusal;
  if (kind.role == TReaderRole::Project) return "Данный файл проекта не является готовой конфигурацией.";
  return "неверная сигнатура. Формат не поддерживается или файл повреждён.";
}

}  // namespace

bool programmedOverUsb(const TProject& project) {
  return project.ControllerCount() > 0 && project.Controllers().Items(0)->Model().Revision() == kUsbProgrammerRevision;
}

QString configFileName(const QString& projectName, int index, const QString& modelDescription) {
  return QStringLiteral("%1_%2.%3.l%4").arg(projectName).arg(index + 1).arg(modelDescription).arg(index);
}

void TConfigurationFlows::updateFirmware() {
  if (programmedOverUsb(*host_.project) && host_.usbProgrammer) host_.usbProgrammer(TProgMode::pmFirmware, {});
}

TTransferLibrary TConfigurationFlows::library() const { return TTransferLibrary(host_.programFolder.toStdString()); }

void TConfigurationFlows::remember(const QString& path) { lastFolder_ = QFileInfo(path).absolutePath(); }

void TConfigurationFlows::saveToFiles() {
  TProject& project = *host_.project;
  TCheckBoxes boxes(host_.window, host_.checkRequest);
  for (int c = 0; c < project.ControllerCount(); ++c) {
    const TConfigurationBuild build = CheckAndBuildImage(project, c, host_.certified(), boxes);
    if (build.Stopped) return;
    if (!build.Error.empty()) {
      showError(text(build.Error), host_.window);
      return;
    }
    const TLIRModel& model = project.Controllers().Items(c)->Model();
    TFileDialogRequest request;
    request.caption = QStringLiteral("Сохранение конфигурации");
    request.folder = lastFolder_;
    request.fileName = configFileName(text(project.Name), c, text(model.Description()));
    request.filter = qtFilter(c == 0 ? QStringLiteral("Конфигурации ЛИР-3 (*.l0)|*.l0")
                                     : QStringLiteral("Конфигурации ЛИР-3 (*.l0; *.l1)|*.l0;*.l1"));
    request.defaultSuffix = c == 0 ? QStringLiteral("l0") : QStringLiteral("l1");
    const QString path = host_.dialogs().saveFile(host_.window, request);
    if (path.isEmpty()) continue;
    remember(path);
    const std::string error =
        WriteConfigFile(path.toStdString(), build.Image, static_cast<std::size_t>(model.MaxRAMSize()));
    if (!error.empty()) showError(text(error), host_.window);
  }
}

void TConfigurationFlows::writeToDevice() {
  TProject& project = *host_.project;
  if (project.ControllerCount() == 0) return;
  TCheckBoxes boxes(host_.window, host_.checkRequest);
  const TConfigurationBuild build = CheckAndBuildImage(project, 0, host_.certified(), boxes);
  if (build.Stopped) return;
  if (!build.Error.empty()) {
    showError(text(build.Error), host_.window);
    return;
  }
  const TLIRModel& model = project.Controllers().Items(0)->Model();
  if (programmedOverUsb(project) && host_.usbProgrammer) {
    host_.usbProgrammer(TProgMode::pmWriteConfig, build.Image);
    return;
  }
  const TTransferCall call = library().ExportDataEx2(build.Image, model.MaxRAMSize(), host_.handle());
  if (!call.message.empty()) showError(text(call.message), host_.window);
}

void TConfigurationFlows::writeFileToDevice() {
  TFileDialogRequest request;
  request.caption = QStringLiteral("Запись конфигурации в устройство");
  request.folder = lastFolder_;
  request.filter = qtFilter(QStringLiteral(
      "Конфигурации ЛИР-3 (*.l0; *.l1; *.l2)|*.l0;*.l1;*.l2|Конфигурации ВЕЗ и ВТЛГ (*.w0)|*.w0|"
      "Конфигурации ВЕН-5 (*.v0)|*.v0|Все файлы (*.*)|*.*"));
  const QString path = host_.dialogs().openFile(host_.window, request);
  if (path.isEmpty()) return;
  remember(path);
  const auto cannotOpen = [&](const std::string& reason) {
    showError(text(cannotOpenMessage(path.toStdString(), reason)), host_.window);
  };
  if (writeAudibleFileToDevice(path)) return;
  if (!isConfigFile(path)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      cannotOpen(file.errorString().toStdString());
      return;
    }
    cannotOpen(notAConfiguration(path, file.read(16)));
    return;
  }
  std::vector<std::uint8_t> image;
  if (const std::string error = ReadConfigFile(path.toStdString(), image); !error.empty()) {
    showError(text(error), host_.window);
    return;
  }
  const std::uint8_t revision = image.size() > 4 ? image[4] : 0;
  if (revision == kUsbProgrammerRevision && host_.usbProgrammer) {
    host_.usbProgrammer(TProgMode::pmWriteConfig, std::move(image));
    return;
  }
  if (revision == kModuleProgrammerRevision || revision == kUsbProgrammerRevision) {
    // These controllers take their configuration through the USB programmer,
    // which this program does not offer yet.
    showError(QStringLiteral("Конфигурация этого контроллера записывается через USB-программатор, "
                             "который в этой версии программы недоступен."),
              host_.window);
    return;
  }
  const TTransferCall call = library().ExportDataEx2(image, kFileImageLimit, host_.handle());
  if (!call.message.empty()) showError(text(call.message), host_.window);
}

bool TConfigurationFlows::writeAudibleFileToDevice(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  // Recognised by the image signature at bytes 1..4, whatever the name.
  const QByteArray signature = bytes.mid(1, 4);
  if (signature == "VNF0") {
    // The file holds the image without the sounds, and the device takes
    // both at once.
    showError(QStringLiteral("Файл конфигурации ВЕН-5 не содержит звуков и не может быть записан в устройство.\r\n"
                             "Откройте проект ВЕН-5 и запишите его командой «Записать конфигурацию в устройство»."),
              host_.window);
    return true;
  }
  if (signature != "WEZs" && signature != "PEDs" && signature != "WEZm") return false;
  const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  const TTransferCall call = library().ExportWEZData(image, host_.handle());
  if (!call.message.empty()) showError(text(call.message), host_.window);
  return true;
}

void TConfigurationFlows::readDeviceToFile() {
  TProject& project = *host_.project;
  if (programmedOverUsb(project) && host_.usbProgrammer) {
    readUsbDeviceToFile();
    return;
  }
  const TTransferImport read = library().ImportDataEx(host_.handle());
  if (!read.message.empty()) {
    showError(text(read.message), host_.window);
    return;
  }
  if (read.data.empty()) return;
  saveReadImage(normaliseReadBack(read.data), read.data.size());
}

void TConfigurationFlows::saveReadImage(const TReadBackImage& image, std::size_t limit) {
  TFileDialogRequest request;
  request.caption = QStringLiteral("Сохранение конфигурации");
  request.folder = lastFolder_;
  request.fileName = text(readBackFileName(image, *host_.models));
  request.filter = qtFilter(QStringLiteral("Конфигурации ЛИР-3 (*.l0)|*.l0"));
  request.defaultSuffix = QStringLiteral("l0");
  const QString path = host_.dialogs().saveFile(host_.window, request);
  if (path.isEmpty()) return;
  remember(path);
  if (const std::string error = WriteConfigFile(path.toStdString(), image.Data, limit); !error.empty()) {
    showError(text(error), host_.window);
  }
}

void TConfigurationFlows::readUsbDeviceToFile() {
  const std::optional<std::vector<std::uint8_t>> read = host_.usbProgrammer(TProgMode::pmReadConfig, {});
  if (!read || read->empty()) return;
  TReadBackImage image;
  image.Data = *read;
  image.Recognised = image.Data.size() > 4;
  image.Revision = image.Recognised ? image.Data[4] : 0;
  // The window has cut the image to its length; the file takes the whole
  // memory of the controller.
  saveReadImage(image, kLovConfigMemory);
}

}  // namespace lir::gui
