#pragma once
// The keys that act on a cell of a grid or tree as a click does (while no
// in-place editor is open there: then Enter is the editor's).

#include <QKeyEvent>

namespace lir::gui {

inline bool isCellActivationKey(const QKeyEvent& event) {
  const int key = event.key();
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace lir::gui
