/*
 * Runs the device-menu commands for an audible-signal device through the window parts in
 * TCheeperFlowHost. Writing checks the device, builds its image and exports it through the
 * transfer library, adding a sound stream for kinds with sounds. Reading imports an image (and
 * sounds), parses them into a fresh device and only then moves it into the host's slot. Saving
 * checks, builds and stores the image in a file chosen in a dialog. Every failure ends in an error
 * box on host_.window and leaves the open device as it was; lastFolder_ carries the save folder
 * from one save to the next.
 */
#include "gui/sounddevices/CheeperFlows.h"

#include <QFileInfo>

#include "core/common/AtomicFile.h"
#include "core/sounddevices/CheeperChecks.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/CheeperFactoryFile.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/SoundStream.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/MessageBoxes.h"
#include "gui/sounddevices/CheeperHost.h"

namespace lir::gui {

namespace {

QString text(const std::string& message) { return QString::fromStdString(message); }

}  // namespace

// Maps the page a failed check names to the navigation page that shows it.
TNavigationPage cheeperCheckPage(TCheeperCheckPage page) {
  switch (page) {
    case TCheeperCheckPage::YearPlan: return TNavigationPage::DeviceYearPlan;
    case TCheeperCheckPage::Holidays: return TNavigationPage::DeviceHolidays;
    case TCheeperCheckPage::Sounds: return TNavigationPage::Sounds;
  }
  // A value outside the enum's cases falls back to the device page.
  return TNavigationPage::Device;
}

// A fresh library object is made for every call from the current program folder.
TTransferLibrary TCheeperFlows::library() const {
  return TTransferLibrary(host_.cheeper->programFolder().toStdString());
}

bool TCheeperFlows::checksPass() {
  // An empty result means every check passed.
  const auto failure = CheckCheeperDevice(host_.cheeper->cheeperDevice());
  if (!failure) return true;
  // showPage is optional; when set, the offending page is shown before the error box opens.
  if (host_.showPage) host_.showPage(cheeperCheckPage(failure->Page));
  showError(text(failure->Text), host_.window);
  return false;
}

bool TCheeperFlows::buildImage(std::vector<std::uint8_t>& image) {
  // An empty error string means the image was filled.
  const std::string error = BuildCheeperImage(host_.cheeper->cheeperDevice(), image);
  if (error.empty()) return true;
  showError(text(error), host_.window);
  return false;
}

void TCheeperFlows::writeToDevice() {
  if (!checksPass()) return;
  std::vector<std::uint8_t> image;
  if (!buildImage(image)) return;
  TCheeperDevice& device = host_.cheeper->cheeperDevice();
  TTransferCall call;
  // Kinds with sounds go through the VN5 export with image and sound stream; the others go through
  // the WEZ export with the image alone.
  if (HasSounds(device.Kind())) {
    std::vector<std::uint8_t> sounds;
    // The sound stream is built before any export, so an error here stops the flow before the
    // library is called.
    if (const std::string error = WriteSoundStream(device, sounds); !error.empty()) {
      showError(text(error), host_.window);
      return;
    }
    call = library().ExportVN5Data(image, sounds, host_.handle());
  } else {
    call = library().ExportWEZData(image, host_.handle());
  }
  // Only the message is checked: an empty message counts as success, with no box shown.
  if (!call.message.empty()) showError(text(call.message), host_.window);
}

void TCheeperFlows::readFromDevice() {
  // The kind of the open device decides which import routine is called.
  const bool sounds = HasSounds(host_.cheeper->cheeperDevice().Kind());
  if (!host_.cheeper->confirmDiscard()) return;
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> stream;
  if (sounds) {
    TTransferSoundImport read = library().ImportVN5Data(host_.handle());
    // The message is shown before the result is checked, so a message that comes with result 0 is
    // shown and the read still goes on.
    if (!read.message.empty()) showError(text(read.message), host_.window);
    if (!read.called || read.result != 0) return;
    image = std::move(read.image);
    stream = std::move(read.sounds);
  } else {
    TTransferImport read = library().ImportWEZData(host_.handle());
    if (!read.message.empty()) showError(text(read.message), host_.window);
    if (!read.called || read.result != 0) return;
    image = std::move(read.data);
  }
  // An import that returns no data ends the flow without a message.
  if (image.empty()) return;
  // Read into a new device: the open one stays whole until all is read.
  TCheeperReadResult read = ReadCheeperImage(image);
  // Sounds are parsed into the new device only after its image parsed; a sound error replaces the
  // empty Error, so Ok() fails below.
  if (read.Ok() && !stream.empty()) read.Error = ReadSoundStream(stream, *read.Device);
  if (!read.Ok()) {
    showError(QStringLiteral("Данные повреждены и не могут быть загружены.\r\n") + text(read.Error), host_.window);
    return;
  }
  // Assigning the unique_ptr destroys the old device; from here on cheeperDevice() refers to the
  // device that was read.
  host_.cheeper->cheeperSlot() = std::move(read.Device);
  showInformation(QString::fromUtf8(kCheeperLoadedText), host_.window);
  // What was read is in no file yet: closing asks before it is lost.
  host_.cheeper->cheeperDeviceReplaced(true);
}

void TCheeperFlows::saveToFile() {
  if (!checksPass()) return;
  std::vector<std::uint8_t> image;
  if (!buildImage(image)) return;
  // The kind chooses both the filter and the default suffix: "v0" for kinds with sounds, "w0" for
  // the others.
  const bool informer = HasSounds(host_.cheeper->cheeperDevice().Kind());
  TFileDialogRequest request;
  request.caption = QStringLiteral("Сохранение конфигурации");
  request.folder = lastFolder_;
  request.filter = qtFilter(informer ? QStringLiteral("Конфигурации ВЕН-5 (*.v0)|*.v0")
                                     : QStringLiteral("Конфигурации ВЕЗ и ВТЛГ (*.w0)|*.w0"));
  request.defaultSuffix = informer ? QStringLiteral("v0") : QStringLiteral("w0");
  const QString path = host_.cheeper->fileDialogs().saveFile(host_.window, request);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // The folder is remembered before writing, so the next dialog opens there even if this save
  // fails.
  lastFolder_ = QFileInfo(path).absolutePath();
  if (const std::string error = saveFileAtomically(path.toStdString(), image); !error.empty()) {
    showError(QStringLiteral("Невозможно сохранить файл \"%1\":\r\n%2").arg(path, text(error)), host_.window);
  }
}

}  // namespace lir::gui
