#include "gui/shell/HelpViewer.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <utility>

#include "core/common/ProgramFolder.h"
#include "gui/common/MessageBoxes.h"

namespace lir::gui {

QString helpFilePath() {
  return QString::fromStdString(joinPath(programFolder(), "LIR-3.chm"));
}

QStringList chmViewerNames() {
  return {QStringLiteral("xchm"), QStringLiteral("kchmviewer"), QStringLiteral("chmsee")};
}

QString findOnPath(const QString& pathVariable, const QStringList& names,
                   const std::function<bool(const QString& file)>& isExecutable) {
  const QStringList folders = pathVariable.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& name : names) {
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) continue;
    for (const QString& folder : folders) {
      if (!folder.startsWith(QLatin1Char('/'))) continue;
      const QString file = folder.endsWith(QLatin1Char('/')) ? folder + name
                                                              : folder + QLatin1Char('/') + name;
      if (isExecutable(file)) return file;
    }
  }
  return {};
}

QStringList chmViewerArguments(const QString& viewer, const QString& helpFile, const QString& page) {
  if (page.isEmpty()) return {helpFile};
  const QString name = QFileInfo(viewer).fileName();
  if (name == QLatin1String("xchm")) {
    // The location is a URL to xchm: a '%' or '#' in the folder's name must
    // not be read as an escape or as the start of the page.
    QString location = helpFile;
    location.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('#'), QLatin1String("%23"));
    return {QStringLiteral("file:") + location + QStringLiteral("#xchm:/") + page};
  }
  if (name == QLatin1String("kchmviewer")) return {QStringLiteral("-showPage"), page, helpFile};
  return {helpFile};
}

THelpViewer::TEnvironment THelpViewer::systemEnvironment() {
  TEnvironment environment;
  environment.pathVariable = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH"));
  environment.fileExists = [](const QString& file) { return QFileInfo(file).isFile(); };
  environment.isExecutable = [](const QString& file) {
    const QFileInfo info(file);
    return info.isFile() && info.isExecutable();
  };
  environment.startDetached = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  return environment;
}

THelpViewer::THelpViewer(QString helpFile, TEnvironment environment)
    : helpFile_(std::move(helpFile)), environment_(std::move(environment)) {}

QString THelpViewer::findViewer() const {
  return findOnPath(environment_.pathVariable, chmViewerNames(), environment_.isExecutable);
}

THelpStatus THelpViewer::open(QWidget* parent, const QString& page) const {
  if (!environment_.fileExists(helpFile_)) {
    showError(QStringLiteral("Файл не найден:\r\n%1").arg(helpFile_), parent);
    return THelpStatus::FileMissing;
  }
  const QString viewer = findViewer();
  if (viewer.isEmpty()) return THelpStatus::NoViewer;
  return environment_.startDetached(viewer, chmViewerArguments(viewer, helpFile_, page)) ? THelpStatus::Opened
                                                                                       : THelpStatus::StartFailed;
}

}  // namespace lir::gui
