/*
 * Fills the look-up image that indexAt reads: it is reallocated only when the size changes,
 * cleared, and then every object is drawn in the same order the screen paints them.
 */
#include "gui/scheme/SchemeHitMap.h"

#include <QPainter>

#include "core/scheme/SchemeHitOrder.h"
#include "gui/scheme/SchemePainter.h"

namespace lir::gui {

void TSchemeHitMap::render(const TSchemePainter& painter, std::span<TvxSchemeObject* const> objects,
                           const TvxSchemeObject* selected, QSize size, const QTransform& toPixels) {
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
  // A cleared pixel reads back as 0 in its low 24 bits, so indexAt gives -1 there; object 0 is
  // drawn in colour 1.
  image_.fill(0);
  QPainter map(&image_);
  map.setTransform(toPixels);
  for (int index : schemePaintOrder(objects, selected)) {
    painter.paintHitMask(map, *objects[static_cast<std::size_t>(index)], QColor::fromRgb(static_cast<QRgb>(index + 1)));
  }
}

}  // namespace lir::gui
