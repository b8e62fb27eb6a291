#pragma once
// Whether a widget painted anything: a page that lost its layout or never
// painted grabs as one flat colour.

#include <QImage>

namespace lir::gui::test {

inline bool isBlank(const QImage& image) {
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if (image.pixel(x, y) != first) return false;
  return true;
}

}  // namespace lir::gui::test
