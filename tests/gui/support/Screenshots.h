#pragma once
// Pictures of what a test rendered, for a person to look at: written only
// when LIR_TEST_SCREENSHOTS names a folder (created when missing), so a test
// run leaves nothing behind by default. Never a check of its own.

#include <QString>

class QImage;
class QWidget;

namespace lir::gui::test {

// The folder LIR_TEST_SCREENSHOTS names, empty when it is not set.
QString screenshotFolder();

// Saves the widget's rendering as <folder>/<name>.png; nothing when the
// variable is unset. The widget is grabbed only then.
void saveScreenshot(QWidget& widget, const QString& name);
void saveScreenshot(const QImage& image, const QString& name);

}  // namespace lir::gui::test
