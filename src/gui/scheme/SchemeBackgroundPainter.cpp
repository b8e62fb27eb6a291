#include "gui/scheme/SchemeBackgroundPainter.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/scheme/EmfReader.h"
#include "core/scheme/SchemeError.h"
#include "core/scheme/WmfReader.h"
#include "gui/scheme/MetafileSvg.h"
#include "gui/scheme/RgbImageConversion.h"

namespace lir::gui {
namespace {

using Bytes = std::span<const std::uint8_t>;

const QColor kPlaceholderFill(0xE0, 0xE0, 0xE0);
const QColor kPlaceholderInk(0x80, 0x80, 0x80);
constexpr int kMaxDrawnSide = 4096;

QByteArray rawBytes(Bytes bytes) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

QImage decodedRaster(Bytes bytes) {
  QImage image;
  image.loadFromData(rawBytes(bytes));
  return image;
}

// A rectangle of the metafile's device space where the frame lies on target.
QRectF onTarget(const EmfArea& frame, const QRect& target, double left, double top, double right, double bottom) {
  const double sx = target.width() / frame.width();
  const double sy = target.height() / frame.height();
  return QRectF(QPointF(target.x() + (left - frame.left) * sx, target.y() + (top - frame.top) * sy),
                QPointF(target.x() + (right - frame.left) * sx, target.y() + (bottom - frame.top) * sy));
}

// The source pixel at a fractional position, clamped in before it becomes
// an int, so no record's geometry can overflow it.
int sourceIndex(double at, int extent) {
  return static_cast<int>(std::clamp(std::floor(at), 0.0, static_cast<double>(extent - 1)));
}

// The part of a bitmap stretched over `destination` that lies in `visible`,
// each target pixel taking the source pixel under its centre. Qt's own
// scaling steps in fixed point and strays by a pixel at large factors; the
// background is to show its pixels where the metafile puts them.
QImage stretched(const RgbImage& source, const QRectF& destination, const QRect& visible) {
  QImage out(visible.size(), QImage::Format_RGB32);
  const double perPixelY = source.height / destination.height();
  const double perPixelX = source.width / destination.width();
  for (int y = 0; y < visible.height(); ++y) {
    const double centreY = visible.top() + y + 0.5 - destination.top();
    const int sy = sourceIndex(centreY * perPixelY, source.height);
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < visible.width(); ++x) {
      const double centreX = visible.left() + x + 0.5 - destination.left();
      const int sx = sourceIndex(centreX * perPixelX, source.width);
      const RgbPixel& p = source.at(sx, sy);
      line[x] = qRgb(p.r, p.g, p.b);
    }
  }
  return out;
}

// The scheme's own metafiles: each bitmap copied, unsmoothed as a metafile
// player stretches a bitmap, onto where its record puts it. Only the part on
// the target is ever made, however far a record reaches.
bool paintOwnBitmaps(QPainter& painter, const QRect& target, const EmfPicture& picture) {
  const EmfArea frame = picture.frameInDevicePixels();
  if (frame.width() <= 0 || frame.height() <= 0) return false;
  for (const EmfBitmap& bitmap : picture.bitmaps) {
    const SchemeRect& d = bitmap.destination;
    const QRectF destination = onTarget(frame, target, d.left, d.top, d.right, d.bottom);
    const QRectF onScreen = destination.intersected(QRectF(target));
    if (onScreen.isEmpty() || bitmap.pixels.empty()) continue;
    const QRect visible(QPoint(qRound(onScreen.left()), qRound(onScreen.top())),
                        QPoint(qRound(onScreen.right()) - 1, qRound(onScreen.bottom()) - 1));
    if (visible.isEmpty()) continue;
    painter.drawImage(visible.topLeft(), stretched(bitmap.pixels, destination, visible));
  }
  return true;
}

bool paintSvg(QPainter& painter, const QRect& target, const QByteArray& svg, std::optional<QRectF> viewBox) {
  if (svg.isEmpty()) return false;
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return false;
  if (viewBox) renderer.setViewBox(*viewBox);
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  renderer.render(&painter, QRectF(target));
  painter.restore();
  return true;
}

bool paintEmf(QPainter& painter, const QRect& target, Bytes bytes) {
  EmfPicture picture;
  try {
    picture = readEmf(bytes);
  } catch (const ESchemeError&) {
    return false;
  }
  if (picture.onlyBitmaps) return paintOwnBitmaps(painter, target, picture);
  const EmfArea frame = picture.frameInDevicePixels();
  if (frame.width() <= 0 || frame.height() <= 0) return false;
  // The converter's user space starts at the bounds' corner; the frame is
  // what a player stretches over the target.
  const QRectF frameInSvg(frame.left - picture.bounds.left, frame.top - picture.bounds.top, frame.width(),
                          frame.height());
  return paintSvg(painter, target, emfToSvg(bytes.first(picture.length)), frameInSvg);
}

bool paintWmf(QPainter& painter, const QRect& target, Bytes bytes) {
  PlaceableWmf header;
  try {
    header = readPlaceableWmf(bytes);
  } catch (const ESchemeError&) {
    return false;
  }
  return paintSvg(painter, target, wmfToSvg(bytes.first(header.length), header, target.size()), std::nullopt);
}

bool paintPicture(QPainter& painter, const QRect& target, const TSchemeBackground& background) {
  const Bytes bytes = background.bytes();
  switch (background.format()) {
    case TBackgroundFormat::Metafile:
      return isPlaceableWmf(bytes) ? paintWmf(painter, target, bytes) : paintEmf(painter, target, bytes);
    case TBackgroundFormat::Gif:
    case TBackgroundFormat::Bitmap:
    case TBackgroundFormat::Jpeg: {
      const QImage image = decodedRaster(bytes);
      if (image.isNull()) return false;
      painter.drawImage(QRectF(target), image);
      return true;
    }
    case TBackgroundFormat::None:
      break;
  }
  return false;
}

void paintPlaceholder(QPainter& painter, const QRect& target) {
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  painter.fillRect(target, kPlaceholderFill);
  painter.setPen(QPen(kPlaceholderInk, 1));
  painter.drawLine(target.topLeft(), target.bottomRight());
  painter.drawLine(target.topRight(), target.bottomLeft());
  painter.drawText(target, Qt::AlignCenter, QStringLiteral("Фон не читается"));
  painter.restore();
}

// The size a picture the core cannot draw is drawn at before it is turned.
QSize drawnSize(const TSchemeBackground& background) {
  QSize size;
  if (background.format() == TBackgroundFormat::Metafile) {
    const SchemeSize own = background.PictureSize();
    size = QSize(own.width, own.height);
  } else {
    size = decodedRaster(background.bytes()).size();
  }
  if (size.isEmpty()) return {};
  if (size.width() > kMaxDrawnSide || size.height() > kMaxDrawnSide) {
    size = size.scaled(kMaxDrawnSide, kMaxDrawnSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  }
  return size;
}

}  // namespace

void PaintSchemeBackground(QPainter& painter, const QRect& target, const TSchemeBackground& background) {
  if (background.empty() || target.isEmpty()) return;
  if (!paintPicture(painter, target, background)) paintPlaceholder(painter, target);
}

TSchemeBackground BackgroundFromImageFile(std::span<const std::uint8_t> bytes) {
  if (DetectBackgroundFormat(bytes) == TBackgroundFormat::Metafile) {
    // Damage throws with the reader's text; a sound metafile is kept whole.
    if (isPlaceableWmf(bytes)) {
      readPlaceableWmf(bytes);
    } else {
      readEmf(bytes);
    }
    return TSchemeBackground::FromBlock(bytes);
  }
  const QImage image = decodedRaster(bytes);
  if (image.isNull()) throw ESchemeError("Картинку не удалось прочитать: её формат не знаком или файл повреждён.");
  return TSchemeBackground::FromImage(toRgbImage(image));
}

TSchemeBackground BackgroundFromImageFile(const QByteArray& bytes) {
  return BackgroundFromImageFile(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
}

TSchemeBackground BackgroundFromBlock(std::span<const std::uint8_t> block) {
  TSchemeBackground background = TSchemeBackground::FromBlock(block);
  if (background.empty() || background.format() == TBackgroundFormat::Metafile) return background;
  const QImage image = decodedRaster(block);
  return image.isNull() ? background : TSchemeBackground::FromImage(toRgbImage(image));
}

TSchemeBackground RotateSchemeBackground(const TSchemeBackground& background, double degrees) {
  if (background.empty()) return background;
  if (!background.OwnBitmap().empty()) return RotateBackground(background, degrees);
  const QSize size = drawnSize(background);
  QImage canvas(size.isEmpty() ? QSize(1, 1) : size, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  bool drawn = false;
  if (!size.isEmpty()) {
    QPainter painter(&canvas);
    drawn = paintPicture(painter, canvas.rect(), background);
  }
  if (!drawn) throw ESchemeError("Фон схемы не читается, и повернуть его нельзя.");
  return TSchemeBackground::FromImage(rotateImage(toRgbImage(canvas), degrees));
}

}  // namespace lir::gui
