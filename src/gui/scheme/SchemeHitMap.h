#pragma once
// Which object is on top at a pixel of the panel, answered by a look-up: every
// visible object is drawn in painting order, without antialiasing, in a
// colour that is its list index + 1 in 24 bits, so more objects than a byte
// can count stay hittable and the last one painted wins, as on screen.

#include <QImage>
#include <QTransform>
#include <span>

namespace lir {
class TvxSchemeObject;
}

namespace lir::gui {

class TSchemePainter;

class TSchemeHitMap {
 public:
  // A map of `size` pixels, the objects drawn through `toPixels`.
  void render(const TSchemePainter& painter, std::span<TvxSchemeObject* const> objects,
              const TvxSchemeObject* selected, QSize size, const QTransform& toPixels);
  void clear() { image_ = QImage(); }
  bool empty() const { return image_.isNull(); }
  QSize size() const { return image_.size(); }
  // The list index of the object at the pixel; -1 for none and outside.
  int indexAt(QPoint at) const {
    if (!image_.valid(at)) return -1;
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(at.y()));
    return static_cast<int>(line[at.x()] & 0xFFFFFFu) - 1;
  }

 private:
  QImage image_;
};

}  // namespace lir::gui
