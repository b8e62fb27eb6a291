#pragma once
// The main window's configuration entries of the device menu: the images of
// the project's controllers saved into configuration files or written into
// the controller through the transfer library, a configuration file written
// into the controller, and the controller's image read back into a file.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/configuration/TransferLibrary.h"
#include "core/projectfiles/ProjectChecksPrompts.h"
#include "gui/programming/ProgMode.h"

class QWidget;

namespace lir {
class TLIRModelList;
class TProject;
struct TReadBackImage;
}  // namespace lir

namespace lir::gui {

class TFileDialogs;

// What the flows need of the window.
struct TConfigurationHost {
  QWidget* window = nullptr;
  TProject* project = nullptr;
  const TLIRModelList* models = nullptr;
  std::function<TFileDialogs&()> dialogs;
  // The program folder: the transfer library is looked up there.
  QString programFolder;
  // The setting "Certified": steps skipped in all but the special cycle.
  std::function<bool()> certified;
  // The checks changed the project or need the window (pages, modified mark).
  std::function<void(TCheckRequest)> checkRequest;
  std::function<TWindowHandle()> handle;
  // Runs the USB programming window in the mode, with the image to write;
  // answers the image read when the window closed with the OK result. The
  // controllers that take their configuration over USB need it.
  std::function<std::optional<std::vector<std::uint8_t>>(TProgMode, std::vector<std::uint8_t>)> usbProgrammer;
};

class TConfigurationFlows {
 public:
  explicit TConfigurationFlows(TConfigurationHost host) : host_(std::move(host)) {}

  // "Сохранить конфигурацию в файл…": every controller in order, checked,
  // built and offered in a save dialog; the first failing check ends it.
  void saveToFiles();
  // "Записать конфигурацию в устройство": the first controller's image
  // through ExportDataEx2.
  void writeToDevice();
  // "Записать конфигурацию из файла в устройство...".
  void writeFileToDevice();
  // "Прочитать конфигурацию из устройства в файл…".
  void readDeviceToFile();
  // "Обновить прошивку устройства": the USB programming window in its
  // firmware mode, for the controllers it serves.
  void updateFirmware();

  // The folder of the last configuration file chosen; the next dialog starts there.
  const QString& lastFolder() const { return lastFolder_; }

 private:
  TTransferLibrary library() const;
  // A configuration file of the audible-signal devices goes whole through
  // ExportWEZData (the sound informer's is refused: it has no sounds); false
  // for a file of another kind.
  bool writeAudibleFileToDevice(const QString& path);
  void remember(const QString& path);
  // The image of a controller programmed over USB, read into a file.
  void readUsbDeviceToFile();
  // Offers the save dialog for an image read back and writes the
  // configuration file for a controller memory of limit bytes.
  void saveReadImage(const TReadBackImage& image, std::size_t limit);

  TConfigurationHost host_;
  QString lastFolder_;
};

// The project's first controller takes its configuration through the USB
// programming window (the model's revision says so).
bool programmedOverUsb(const TProject& project);

// "Перекресток_1.ЛИР-3.4Н.l0": the file name offered for controller index.
QString configFileName(const QString& projectName, int index, const QString& modelDescription);

}  // namespace lir::gui
