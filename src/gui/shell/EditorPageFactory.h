#pragma once
// Which editor page the window creates for a navigation page of a
// main-controller project.

#include "core/shell/NavigationPages.h"

class QWidget;

namespace lir::gui {

class TEditorPage;
class TPageHost;

// A new page for the id, or null for a page that has no editor.
TEditorPage* createEditorPage(TNavigationPage id, TPageHost& host, QWidget* parent);

}  // namespace lir::gui
