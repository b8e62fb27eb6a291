#include "core/scheme/SchemeBackground.h"

#include <algorithm>
#include <cmath>

#include "core/scheme/EmfReader.h"
#include "core/scheme/EmfWriter.h"
#include "core/scheme/SchemeError.h"
#include "core/scheme/WmfReader.h"

namespace lir {
namespace {

// A frame is only numbers in a header: a picture drawn here from one is
// limited, so a damaged frame cannot ask for gigabytes of pixels.
constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 50'000'000;

// The frame's pixel that a pixel centre of the picture falls on, clamped in.
int frameColumn(double at, double origin, double scale, int extent) {
  const double v = std::floor((at - origin) * scale);
  return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(extent - 1)));
}

}  // namespace

TSchemeBackground TSchemeBackground::FromBlock(std::span<const std::uint8_t> block) {
  TSchemeBackground background;
  background.format_ = DetectBackgroundFormat(block);
  if (background.format_ != TBackgroundFormat::None) background.bytes_.assign(block.begin(), block.end());
  return background;
}

TSchemeBackground TSchemeBackground::FromImage(const RgbImage& image) {
  TSchemeBackground background;
  if (image.empty()) return background;
  background.bytes_ = writeBitmapEmf(image);
  background.format_ = TBackgroundFormat::Metafile;
  return background;
}

void TSchemeBackground::Clear() {
  bytes_.clear();
  format_ = TBackgroundFormat::None;
}

RgbImage TSchemeBackground::OwnBitmap() const {
  if (format_ != TBackgroundFormat::Metafile || isPlaceableWmf(bytes_)) return {};
  EmfPicture picture;
  try {
    picture = readEmf(bytes_);
  } catch (const ESchemeError&) {
    return {};  // damaged: not drawable here, and the caller shows that
  }
  if (!picture.onlyBitmaps) return {};
  const SchemeSize size = picture.pictureSize();
  const EmfArea frame = picture.frameInDevicePixels();
  if (size.width <= 0 || size.height <= 0 || frame.width() <= 0 || frame.height() <= 0) return {};
  if (size.width > kMaxSide || size.height > kMaxSide ||
      static_cast<long long>(size.width) * size.height > kMaxPixels) {
    return {};
  }
  // Each record's pixels, stretched from its destination onto the frame;
  // what no record covers stays white, the colour under a played metafile.
  RgbImage out = RgbImage::filled(size.width, size.height, {255, 255, 255});
  const double toFrameX = size.width / frame.width();
  const double toFrameY = size.height / frame.height();
  for (const EmfBitmap& bitmap : picture.bitmaps) {
    const SchemeRect& d = bitmap.destination;
    const int x0 = frameColumn(d.left + 0.5, frame.left, toFrameX, size.width);
    const int x1 = frameColumn(d.right - 0.5, frame.left, toFrameX, size.width);
    const int y0 = frameColumn(d.top + 0.5, frame.top, toFrameY, size.height);
    const int y1 = frameColumn(d.bottom - 0.5, frame.top, toFrameY, size.height);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // The pixel centre back in the record's destination, then its bitmap.
        const double dx = frame.left + (x + 0.5) / toFrameX;
        const double dy = frame.top + (y + 0.5) / toFrameY;
        if (dx < d.left || dx >= d.right || dy < d.top || dy >= d.bottom) continue;
        const int sx = static_cast<int>((dx - d.left) * bitmap.pixels.width / d.width());
        const int sy = static_cast<int>((dy - d.top) * bitmap.pixels.height / d.height());
        out.at(x, y) = bitmap.pixels.at(std::min(sx, bitmap.pixels.width - 1), std::min(sy, bitmap.pixels.height - 1));
      }
    }
  }
  return out;
}

SchemeSize TSchemeBackground::PictureSize() const {
  if (format_ != TBackgroundFormat::Metafile) return {};
  try {
    return isPlaceableWmf(bytes_) ? readPlaceableWmf(bytes_).pictureSize() : readEmf(bytes_).pictureSize();
  } catch (const ESchemeError&) {
    return {};
  }
}

TSchemeBackground RotateBackground(const TSchemeBackground& background, double degrees) {
  if (background.empty()) return background;
  const RgbImage pixels = background.OwnBitmap();
  if (pixels.empty()) throw ESchemeError("Этот фон схемы нельзя повернуть без его прорисовки.");
  return TSchemeBackground::FromImage(rotateImage(pixels, degrees));
}

}  // namespace lir
