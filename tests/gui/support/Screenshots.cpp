#include "tests/gui/support/Screenshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace lir::gui::test {

QString screenshotFolder() { return qEnvironmentVariable("LIR_TEST_SCREENSHOTS"); }

namespace {

// Null when pictures are not wanted.
QString picturePath(const QString& name) {
  const QString folder = screenshotFolder();
  if (folder.isEmpty()) return {};
  // Pictures were asked for: one that cannot be written is reported, not
  // silently missing.
  if (!QDir().mkpath(folder)) {
    ADD_FAILURE() << "cannot create the screenshot folder " << folder.toStdString();
    return {};
  }
  return QDir(folder).filePath(name + QStringLiteral(".png"));
}

void save(const QImage& image, const QString& path) {
  if (!image.save(path)) ADD_FAILURE() << "cannot write the screenshot " << path.toStdString();
}

}  // namespace

void saveScreenshot(QWidget& widget, const QString& name) {
  if (const QString path = picturePath(name); !path.isNull()) save(widget.grab().toImage(), path);
}

void saveScreenshot(const QImage& image, const QString& name) {
  if (const QString path = picturePath(name); !path.isNull()) save(image, path);
}

}  // namespace lir::gui::test
