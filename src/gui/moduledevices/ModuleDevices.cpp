/*
 * Holds one object per module device and resets, checks and names them by device kind. Context
 * bundles those objects for the module file formats, which read into them and write from them.
 * CheckBeforeWrite returns the check message and also sets the navigation page the caller should
 * show for it.
 */
#include "gui/moduledevices/ModuleDevices.h"

#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/sensors/HRZSensors.h"

namespace lir::gui {

// The message catalogue is filled at construction in the same way a communications-controller
// reset fills it, so it is ready before any new project.
TModuleDevices::TModuleDevices() { resetHrzMessages(HRZMessages); }

// Only the objects of the given kind are reset; ZinBlock is left untouched, and kinds without a
// project object fall through to default.
void TModuleDevices::Reset(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::CommController:
      HRZ.Reset();
      HRZSensors.Reset();
      resetHrzMessages(HRZMessages);
      break;
    case DeviceKind::GsmModule: NAV.Reset(); break;
    // PEL is replaced by a default-constructed device instead of being reset in place.
    case DeviceKind::GprsModule: PEL = TPELDevice(); break;
    case DeviceKind::MeterController: YRS.Reset(); break;
    default: break;
  }
}

TModuleFileContext TModuleDevices::Context() {
  return {.HRZ = HRZ, .HRZSensors = HRZSensors, .HRZMessages = HRZMessages, .PEL = PEL, .YRS = YRS, .NAV = NAV};
}

std::string TModuleDevices::CheckBeforeWrite(DeviceKind kind, TNavigationPage& page) {
  // The message comes from the common module check; for the communications controller the page is
  // taken from a second check, checkHrzProject, and not from the message.
  const std::string message = CheckModuleBeforeWrite(kind, Context());
  switch (kind) {
    case DeviceKind::CommController:
      switch (checkHrzProject(HRZ, HRZSensors).Page) {
        case THRZPage::General: page = TNavigationPage::Hrz; break;
        case THRZPage::Identifiers: page = TNavigationPage::Identifiers; break;
        case THRZPage::Ethernet: page = TNavigationPage::Ethernet; break;
        case THRZPage::GPRS: page = TNavigationPage::Gprs; break;
        case THRZPage::Sensors: page = TNavigationPage::HrzSensors; break;
      }
      break;
    case DeviceKind::MeterController:
      // rfind at position 0 is a prefix test: a message starting with kHRZUniqueIdsText leads to
      // the identifiers page, and any other message, empty included, leads to the ЯРС page.
      page = message.rfind(kHRZUniqueIdsText, 0) == 0 ? TNavigationPage::Identifiers : TNavigationPage::Yrs;
      break;
    case DeviceKind::GsmModule: page = TNavigationPage::Nav; break;
    // For the other kinds the page stays as the caller passed it.
    default: break;
  }
  return message;
}

std::string TModuleDevices::ObjectName(DeviceKind kind) const {
  switch (kind) {
    case DeviceKind::CommController: return HRZ.Settings.Values().Title;
    case DeviceKind::GprsModule: return PEL.Title;
    case DeviceKind::MeterController: return YRS.Values().Title;
    case DeviceKind::GsmModule: return NAV.Settings.Values().Title;
    // The firmware-only devices have no project and return fixed model names.
    case DeviceKind::DetectorBlock: return "ЗИН-2";
    case DeviceKind::StartLights: return "ЖЛМ-1";
    case DeviceKind::UpsController: return "РЕЛЗ-1";
    default: return {};
  }
}

void registerModuleFormats(TProjectFormats& formats, TModuleDevices& devices) {
  RegisterModuleFileFormats(formats, devices.Context());
}

// The same seven kinds that ObjectName answers for.
bool heldByModuleDevices(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::GsmModule:
    case DeviceKind::CommController:
    case DeviceKind::GprsModule:
    case DeviceKind::MeterController:
    case DeviceKind::DetectorBlock:
    case DeviceKind::StartLights:
    case DeviceKind::UpsController: return true;
    default: return false;
  }
}

}  // namespace lir::gui
