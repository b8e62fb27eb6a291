/*
 * Builds the module programmer window from a run description, feeds it the image, the message
 * check and the folder, runs it modally and turns its result into the answer.
 */
#include "gui/programming/RunModuleProgrammer.h"

#include <memory>

#include "core/moduledevices/nav/NAVImage.h"
#include "core/moduledevices/nav/NAVMessages.h"
#include "core/programming/UsbModuleException.h"
#include "gui/common/MessageBoxes.h"
#include "gui/programming/MegaDevProgForm.h"

namespace lir::gui {

TNavMessageCheck navMessageCheck(std::span<const std::uint8_t> image) {
  TNavMessageCheck check;
  const TNAVMessageSet used = navUsedMessages(image);
  for (std::size_t code = 0; code < used.size() * 8; ++code) {
    // Bit code%8 of byte code/8 marks message code: code 10 is bit 2 of byte 1.
    if ((used[code / 8] >> (code % 8) & 1) != 0) check.UsedMessages.push_back(static_cast<int>(code));
  }
  if (!check.UsedMessages.empty()) check.MessageName = [](int code) { return navMessageName(code); };
  return check;
}

std::optional<std::vector<std::uint8_t>> runModuleProgrammer(TModuleProgRun run, QWidget* parent) {
  std::unique_ptr<TMegaDevProgForm> form;
  try {
    form = std::make_unique<TMegaDevProgForm>(run.Mode, run.DeviceKind, run.BlockId, run.SettingsPath, parent);
  } catch (const EUSBModuleException& e) {
    // An unserved kind ends here, with the message shown and no window opened.
    showError(QString::fromStdString(e.what()), parent);
    return std::nullopt;
  }
  // The check is derived before the image is moved into the window below, which would leave
  // run.Image empty.
  if (run.Mode == TModuleProgMode::Write && run.NavCheck.UsedMessages.empty()) run.NavCheck = navMessageCheck(run.Image);
  form->SetWriteStream(std::move(run.Image));
  form->SetNavMessageCheck(std::move(run.NavCheck));
  if (run.LastFirmwareDir != nullptr) form->SetLastFirmwareDir(QString::fromStdString(*run.LastFirmwareDir));
  if (run.Dialogs != nullptr) form->SetFileDialogs(run.Dialogs);
  const int result = form->exec();
  // The folder goes back even when the window was cancelled.
  if (run.LastFirmwareDir != nullptr) *run.LastFirmwareDir = form->LastFirmwareDir().toStdString();
  if (result != QDialog::Accepted) return std::nullopt;
  return form->ReadStream();
}

}  // namespace lir::gui
