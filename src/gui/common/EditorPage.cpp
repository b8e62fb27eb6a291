#include "gui/common/EditorPage.h"

namespace lir::gui {

TEditorPage::TEditorPage(TNavigationPage id, TPageHost& host, QWidget* parent)
    : QWidget(parent), id_(id), host_(&host) {
  setProperty("page", int(id));
}

}  // namespace lir::gui
