#pragma once
// Which page of the help file tells about a page of the main window: F1 opens
// the help there.

#include <QString>

#include "core/shell/NavigationPage.h"

namespace lir::gui {

// The help file's start page: for a page the help has no topic of its own for.
inline constexpr const char* kHelpStartPage = "index.html";

// The help page, a file name inside the help file, for the page with this tag
// (the "page" property of the window's pages); the start page for any other
// number.
QString helpPageOf(int pageTag);

}  // namespace lir::gui
