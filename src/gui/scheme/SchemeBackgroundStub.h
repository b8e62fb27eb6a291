#pragma once
// Stands in for the scheme background (core/scheme/SchemeBackground.h and
// gui/scheme/SchemeBackgroundPainter.h) until it is built: the same names,
// with raster pictures kept and drawn through QImage and metafiles as a
// placeholder. The panel and the window include only this file for the
// background; the two real headers replace it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "core/scheme/SchemeError.h"

namespace lir {

enum class TBackgroundFormat { None, Metafile, Gif, Bitmap, Jpeg };

inline TBackgroundFormat DetectBackgroundFormat(std::span<const std::uint8_t> b) {
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  };
  if ((b.size() >= 100 && u32(40) == 0x464D4520u) || (b.size() >= 22 && u32(0) == 0x9AC6CDD7u)) {
    return TBackgroundFormat::Metafile;
  }
  if (b.size() >= 4 && (b[0] & 0xDF) == 'G' && (b[1] & 0xDF) == 'I' && (b[2] & 0xDF) == 'F') {
    return TBackgroundFormat::Gif;
  }
  if (b.size() >= 14 && b[0] == 'B' && b[1] == 'M') return TBackgroundFormat::Bitmap;
  static constexpr std::uint8_t kJfif[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46};
  if (b.size() >= 10 && std::equal(std::begin(kJfif), std::end(kJfif), b.begin())) return TBackgroundFormat::Jpeg;
  return TBackgroundFormat::None;
}

class TSchemeBackground {
 public:
  TSchemeBackground() = default;
  // A block of no known format gives an empty background.
  static TSchemeBackground FromBlock(std::span<const std::uint8_t> block) {
    TSchemeBackground background;
    background.format_ = DetectBackgroundFormat(block);
    if (background.format_ != TBackgroundFormat::None) background.bytes_.assign(block.begin(), block.end());
    return background;
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  TBackgroundFormat format() const { return format_; }
  bool empty() const { return bytes_.empty(); }

 private:
  std::vector<std::uint8_t> bytes_;
  TBackgroundFormat format_ = TBackgroundFormat::None;
};

}  // namespace lir

namespace lir::gui {

inline QImage stubBackgroundImage(const TSchemeBackground& background) {
  const auto& b = background.bytes();
  return QImage::fromData(b.data(), static_cast<int>(b.size()));
}

inline void PaintSchemeBackground(QPainter& painter, const QRect& target, const TSchemeBackground& background) {
  if (background.empty()) return;
  const QImage image = stubBackgroundImage(background);
  if (!image.isNull()) {
    painter.drawImage(target, image);
    return;
  }
  painter.fillRect(target, QColor(0xE0, 0xE0, 0xE0));
  painter.setPen(Qt::darkGray);
  painter.drawLine(target.topLeft(), target.bottomRight());
  painter.drawLine(target.topRight(), target.bottomLeft());
}

// Anything but a known picture is an ESchemeError.
inline TSchemeBackground BackgroundFromImageFile(std::span<const std::uint8_t> bytes) {
  TSchemeBackground background = TSchemeBackground::FromBlock(bytes);
  if (background.empty()) throw ESchemeError("Файл не является рисунком известного формата.");
  return background;
}

inline TSchemeBackground BackgroundFromBlock(std::span<const std::uint8_t> block) {
  return TSchemeBackground::FromBlock(block);
}

// The picture turned, the size kept; one that cannot be drawn is an
// ESchemeError.
inline TSchemeBackground RotateSchemeBackground(const TSchemeBackground& background, double degrees) {
  if (background.empty()) return background;
  const QImage image = stubBackgroundImage(background);
  if (image.isNull()) throw ESchemeError("Фон не читается.");
  const QImage turned = image.transformed(QTransform().rotate(degrees)).scaled(image.size());
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  turned.save(&buffer, "BMP");
  const auto* raw = reinterpret_cast<const std::uint8_t*>(data.constData());
  return TSchemeBackground::FromBlock(std::span<const std::uint8_t>(raw, static_cast<std::size_t>(data.size())));
}

}  // namespace lir::gui
