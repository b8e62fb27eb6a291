#pragma once
// The way from a project warning to the place where it is mended: the page
// comes on screen with its navigation button pressed, and the row (and, where
// the warning names one, the cell) becomes the current one, with the focus.

namespace lir {
struct TProjectWarning;
}  // namespace lir

namespace lir::gui {

class TMainForm;

void showWarningPlace(TMainForm& form, const TProjectWarning& warning);

}  // namespace lir::gui
