#pragma once
// Messages for the window's status bar from anywhere inside it: an editor that
// set a typed value to its bound, a button that cannot act. The message goes
// to the status bar of the main window the widget lies in; a widget outside
// one (a page under test, a dialog) sends it up as a status tip, which its
// window may show or ignore.

#include <QString>

class QWidget;

namespace lir::gui {

// How long a message stays before the bar shows the hints again.
inline constexpr int kStatusMessageMilliseconds = 8000;

void showStatusMessage(QWidget* origin, const QString& text);

// "Значение ограничено: 255 (максимум)": said when a value typed beyond a
// bound was set to that bound; shownBound is the bound as the editor shows it.
QString clampedValueMessage(const QString& shownBound, bool isMaximum);

}  // namespace lir::gui
