#pragma once
// The passport as a PDF: the printable document of the passport's facts on
// A4 pages, with the scheme and phase pictures, written through Qt's own PDF
// writer and saved whole or not at all.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace lir {
struct TPassportData;
}

namespace lir::gui {

// The PDF's bytes. pictures: GIF (or any picture Qt reads) by the names the
// document uses ("Scheme.gif", "Phase_1.gif").
QByteArray passportPdf(const TPassportData& data, const QMap<QString, QByteArray>& pictures);

// Writes it to the path; answers an empty text or the reason of a failure.
QString savePassportPdf(const TPassportData& data, const QMap<QString, QByteArray>& pictures, const QString& path);

}  // namespace lir::gui
