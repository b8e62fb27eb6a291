#include "gui/common/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace lir::gui {

QString qtFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i];
    const QString patterns = parts[i + 1];
    // Qt reads the patterns from the parentheses of the caption: put the
    // real ones there, whatever the caption showed.
    const int open = caption.lastIndexOf(QLatin1Char('('));
    if (open > 0) caption = caption.left(open).trimmed();
    QString qtPatterns = patterns;
    qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (qtPatterns == QStringLiteral("*.*")) qtPatterns = QStringLiteral("*");
    filters << QStringLiteral("%1 (%2)").arg(caption, qtPatterns);
  }
  return filters.join(QStringLiteral(";;"));
}

QString TQtFileDialogs::openFile(QWidget* parent, const TFileDialogRequest& request) {
  return QFileDialog::getOpenFileName(parent, request.caption, request.folder, request.filter);
}

QString TQtFileDialogs::saveFile(QWidget* parent, const TFileDialogRequest& request) {
  QFileDialog dialog(parent, request.caption, request.folder, request.filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(request.defaultSuffix);
  // A name typed without extension takes the one of the chosen file type.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = firstPattern.match(filter);
    if (match.hasMatch()) dialog.setDefaultSuffix(match.captured(1));
  });
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace lir::gui
