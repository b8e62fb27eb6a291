#include "gui/documents/PassportPdf.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <set>

#include "core/common/AtomicFile.h"
#include "core/documents/PassportData.h"
#include "core/documents/PassportDocument.h"

namespace lir::gui {

QByteArray passportPdf(const TPassportData& data, const QMap<QString, QByteArray>& pictures) {
  QTextDocument document;
  std::set<std::string> names;
  for (auto it = pictures.constBegin(); it != pictures.constEnd(); ++it) {
    const QImage image = QImage::fromData(it.value());
    if (image.isNull()) continue;
    document.addResource(QTextDocument::ImageResource, QUrl(it.key()), image);
    names.insert(it.key().toStdString());
  }
  document.setHtml(QString::fromStdString(passportDocumentHtml(data, names)));

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(QStringLiteral("Паспорт светофорного объекта: %1").arg(QString::fromStdString(data.Header.Description)));
  writer.setCreator(QStringLiteral("LIR"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                   QPageLayout::Millimeter));
  writer.setResolution(300);
  // Without a page size of its own the document is laid out on the writer's
  // pages and scaled from screen to printer resolution, so points stay points.
  document.print(&writer);
  buffer.close();
  return bytes;
}

QString savePassportPdf(const TPassportData& data, const QMap<QString, QByteArray>& pictures, const QString& path) {
  const QByteArray bytes = passportPdf(data, pictures);
  const std::string error =
      saveFileAtomically(path.toStdString(), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return QString::fromStdString(error);
}

}  // namespace lir::gui
