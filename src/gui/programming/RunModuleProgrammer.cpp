#include "gui/programming/RunModuleProgrammer.h"

#include <memory>

#include "core/programming/UsbModuleException.h"
#include "gui/common/MessageBoxes.h"
#include "gui/programming/MegaDevProgForm.h"

namespace lir::gui {

std::optional<std::vector<std::uint8_t>> runModuleProgrammer(TModuleProgRun run, QWidget* parent) {
  std::unique_ptr<TMegaDevProgForm> form;
  try {
    form = std::make_unique<TMegaDevProgForm>(run.Mode, run.DeviceKind, run.BlockId, run.SettingsPath, parent);
  } catch (const EUSBModuleException& e) {
    showError(QString::fromStdString(e.what()), parent);
    return std::nullopt;
  }
  form->SetWriteStream(std::move(run.Image));
  form->SetNavMessageCheck(std::move(run.NavCheck));
  if (run.LastFirmwareDir != nullptr) form->SetLastFirmwareDir(QString::fromStdString(*run.LastFirmwareDir));
  if (run.Dialogs != nullptr) form->SetFileDialogs(run.Dialogs);
  const int result = form->exec();
  if (run.LastFirmwareDir != nullptr) *run.LastFirmwareDir = form->LastFirmwareDir().toStdString();
  if (result != QDialog::Accepted) return std::nullopt;
  return form->ReadStream();
}

}  // namespace lir::gui
