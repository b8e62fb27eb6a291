#include "gui/common/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QtDebug>

namespace lir::gui {

TQtTranslation::TQtTranslation() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                        folder)) {
    qWarning("Qt's Russian texts not found in %s; its dialogs stay in English", qPrintable(folder));
    return;
  }
  installed_ = QCoreApplication::installTranslator(&translator_);
}

TQtTranslation::~TQtTranslation() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace lir::gui
