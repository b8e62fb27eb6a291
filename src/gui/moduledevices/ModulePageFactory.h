#pragma once
// Which page the window creates for a navigation page of a module device.

#include "core/shell/DeviceKinds.h"
#include "core/shell/NavigationPage.h"

class QWidget;

namespace lir::gui {

class TEditorPage;
class TPageHost;
class TModuleHost;

// A new page for the id of the kind, or null for a page this family has not.
TEditorPage* createModulePage(TNavigationPage id, DeviceKind kind, TPageHost& host, TModuleHost& modules,
                              QWidget* parent);

}  // namespace lir::gui
