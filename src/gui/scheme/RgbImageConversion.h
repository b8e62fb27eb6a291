#pragma once
// Between the core's plain pixels and Qt's images. Transparency has no place
// in the background's bitmap metafile, so a see-through pixel is laid on
// white, the colour under a played metafile.

#include <QImage>

#include "core/scheme/RgbImage.h"

namespace lir::gui {

QImage toQImage(const RgbImage& image);
RgbImage toRgbImage(const QImage& image);

}  // namespace lir::gui
