#pragma once
// The device menu's entries for an audible-signal device or sound informer:
// its configuration written into the device through the transfer library,
// read back from it into the window, and saved into a configuration file.

#include <QString>
#include <functional>

#include "core/configuration/TransferLibrary.h"
#include "core/shell/NavigationPage.h"
#include "core/sounddevices/CheeperChecks.h"

class QWidget;

namespace lir::gui {

class TCheeperHost;

struct TCheeperFlowHost {
  QWidget* window = nullptr;
  TCheeperHost* cheeper = nullptr;
  std::function<TWindowHandle()> handle;
  // A check failed: the window shows the page the failure is about.
  std::function<void(TNavigationPage)> showPage;
};

class TCheeperFlows {
 public:
  explicit TCheeperFlows(TCheeperFlowHost host) : host_(std::move(host)) {}

  // "Записать конфигурацию в устройство": the checks, the image (and the
  // sound stream of the sound informer), the library's export.
  void writeToDevice();
  // "Прочитать конфигурацию из устройства": after the unsaved-changes
  // question the device's image (and sounds) replace the open device.
  void readFromDevice();
  // "Сохранить конфигурацию в файл…": the checks, the image, a save dialog.
  void saveToFile();

 private:
  // The checks of the newer kinds; false after the message and the page.
  bool checksPass();
  // The image of the open device, or an error box and false.
  bool buildImage(std::vector<std::uint8_t>& image);
  TTransferLibrary library() const;

  TCheeperFlowHost host_;
  QString lastFolder_;
};

// The page a failed check of the device is about.
TNavigationPage cheeperCheckPage(TCheeperCheckPage page);

}  // namespace lir::gui
