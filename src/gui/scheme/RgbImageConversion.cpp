/*
 * Copies pixels between RgbImage and QImage in RGB32, one pixel at a time; the way back composites
 * over white, so any alpha is flattened.
 */
#include "gui/scheme/RgbImageConversion.h"

#include <QPainter>

namespace lir::gui {

QImage toQImage(const RgbImage& image) {
  // An empty image becomes a null QImage.
  if (image.empty()) return {};
  QImage out(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.width; ++x) {
      const RgbPixel& p = image.at(x, y);
      line[x] = qRgb(p.r, p.g, p.b);
    }
  }
  return out;
}

RgbImage toRgbImage(const QImage& image) {
  if (image.isNull()) return {};
  QImage opaque(image.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  {
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
  }
  RgbImage out = RgbImage::filled(opaque.width(), opaque.height(), {});
  for (int y = 0; y < out.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
    for (int x = 0; x < out.width; ++x) {
      out.at(x, y) = {static_cast<std::uint8_t>(qRed(line[x])), static_cast<std::uint8_t>(qGreen(line[x])),
                      static_cast<std::uint8_t>(qBlue(line[x]))};
    }
  }
  return out;
}

}  // namespace lir::gui
