#pragma once
// Which page the window creates for a navigation page of an audible-signal
// device or sound informer.

#include "core/shell/NavigationPage.h"

class QWidget;

namespace lir::gui {

class TEditorPage;
class TPageHost;
class TCheeperHost;

// A new page for the id, or null for a page of another family.
TEditorPage* createCheeperPage(TNavigationPage id, TPageHost& host, TCheeperHost& cheeper, QWidget* parent);

}  // namespace lir::gui
