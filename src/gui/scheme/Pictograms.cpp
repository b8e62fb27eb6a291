/*
 * Lazily builds one SVG renderer per pictogram index from the program's resources, and draws icons
 * from them.
 */
#include "gui/scheme/Pictograms.h"

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>
#include <array>
#include <memory>

#include "core/scheme/SchemeImage.h"

// The resources live in a static library: they are linked in by name.
static void initPictogramResources() { Q_INIT_RESOURCE(Pictograms); }

namespace lir::gui {

QSvgRenderer* pictogramRenderer(int index) {
  // Each renderer is made on its first request and kept for the program's life.
  static std::array<std::unique_ptr<QSvgRenderer>, TvxImage::kPictogramCount> renderers;
  if (!IsPictogramIndex(index)) return nullptr;
  auto& renderer = renderers[static_cast<std::size_t>(index)];
  if (renderer == nullptr) {
    initPictogramResources();
    const QString path =
        QStringLiteral(":/scheme/pictograms/%1.svg").arg(QString::fromStdString(PictogramResourceName(index)));
    renderer = std::make_unique<QSvgRenderer>(path);
  }
  // A renderer that failed to load stays cached, so that index answers null on every call.
  return renderer->isValid() ? renderer.get() : nullptr;
}

QIcon pictogramIcon(int index) {
  QSvgRenderer* renderer = pictogramRenderer(index);
  if (renderer == nullptr) return {};
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // The picture is stretched over the whole 32×32 transparent pixmap.
  renderer->render(&painter);
  return QIcon(pixmap);
}

}  // namespace lir::gui
