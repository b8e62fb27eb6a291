/*
 * Maps a navigation page id to a newly created page for the module devices, parented to the given
 * widget. Where one page class serves two devices, the device kind picks its variant.
 */
#include "gui/moduledevices/ModulePageFactory.h"

#include "gui/moduledevices/DevicePages.h"
#include "gui/moduledevices/HRZPages.h"
#include "gui/moduledevices/LinkPages.h"
#include "gui/moduledevices/NAVPages.h"
#include "gui/moduledevices/SensorsPage.h"

namespace lir::gui {

TEditorPage* createModulePage(TNavigationPage id, DeviceKind kind, TPageHost& host, TModuleHost& modules,
                              QWidget* parent) {
  using P = TNavigationPage;
  switch (id) {
    case P::Hrz: return new THRZGeneralPage(host, modules, parent);
    // The identifiers page takes its ЯРС form for the meter controller and its ХРЗ form for any
    // other kind.
    case P::Identifiers: return new TModuleIdsPage(host, modules, kind == DeviceKind::MeterController, parent);
    case P::Ethernet: return new TLinkPage(true, host, modules, parent);
    case P::Gprs: return new TLinkPage(false, host, modules, parent);
    case P::HrzSO: return new THRZSOPage(host, modules, parent);
    case P::HrzSensors: return new TSensorsPage(host, modules, parent);
    case P::Nav: return new TNAVPage(host, modules, parent);
    // The messages page edits the ХРЗ's catalogue for the communications controller and the НАВ's
    // own catalogue otherwise.
    case P::NavMessages: return new TNAVMessagesPage(kind == DeviceKind::CommController, host, modules, parent);
    case P::Pel: return new TPELPage(host, modules, parent);
    case P::Yrs: return new TYRSPage(host, modules, parent);
    case P::YrsPassword: return new TYRSPasswordPage(host, modules, parent);
    case P::Zin:
    case P::Zhlm:
    // The three firmware-only ids share one page class, which is told the id.
    case P::Relz: return new TFirmwarePage(id, host, modules, parent);
    // Ids outside this family give null, which the caller has to check.
    default: return nullptr;
  }
}

}  // namespace lir::gui
