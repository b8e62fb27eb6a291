#include "shell/EditorPageFactory.h"

#include "shell/EditorPage.h"

namespace lir::gui {

TEditorPage* createEditorPage(TNavigationPage id, TPageHost& host, QWidget* parent) {
  switch (id) {
    default:
      (void)host;
      (void)parent;
      return nullptr;
  }
}

}  // namespace lir::gui
