#pragma once
// The anchor beside a work cycle that day plans use: such a cycle cannot be
// deleted until no plan item links to it.

#include <QIcon>

namespace lir::gui {

QIcon anchorIcon();

}  // namespace lir::gui
