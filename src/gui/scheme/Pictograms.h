#pragma once
// The thirteen traffic-light pictograms "SO1".."SO13" of the scheme, drawn as
// SVG pictures of the program's resources. Projects keep only the index.

#include <QIcon>

class QPainter;
class QRectF;
class QSvgRenderer;

namespace lir::gui {

// Null for an index that names no pictogram.
QSvgRenderer* pictogramRenderer(int index);
QIcon pictogramIcon(int index);

}  // namespace lir::gui
