#pragma once
// The main window's one call for the module devices: shows the programmer
// window for the device kind and answers what came of it.

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/programming/modules/ModuleProgrammer.h"

class QWidget;

namespace lir::gui {

class TFileDialogs;

struct TModuleProgRun {
  TModuleProgMode Mode = TModuleProgMode::Read;
  int DeviceKind = 0;
  std::uint8_t BlockId = 0;  // the ЗИН block's identifier
  std::vector<std::uint8_t> Image;  // the configuration to write
  // For a НАВ configuration: the messages it uses, checked against the
  // firmware; when empty, a write takes them from the image itself.
  TNavMessageCheck NavCheck;
  // The program's settings file.
  QString SettingsPath;
  // The main window's firmware folder: the dialog opens there, and the folder
  // chosen comes back. Without it the settings file alone keeps the folder.
  std::string* LastFirmwareDir = nullptr;
  // The platform's dialogs when not set.
  TFileDialogs* Dialogs = nullptr;
};

// The messages that have recipients in a НАВ image, with their names; none
// for an image of another device or one that does not read.
TNavMessageCheck navMessageCheck(std::span<const std::uint8_t> image);

// Shows the window modally. Answers the configuration read (mode Read), an
// empty image after a write or a firmware update that went through, and
// nothing when the user closed the window first or the kind is not served
// ("Unknown device type" is then shown in the error box).
std::optional<std::vector<std::uint8_t>> runModuleProgrammer(TModuleProgRun run, QWidget* parent);

}  // namespace lir::gui
