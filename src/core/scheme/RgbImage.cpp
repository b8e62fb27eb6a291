#include "core/scheme/RgbImage.h"

#include <cmath>

#include "core/scheme/SchemeGeometry.h"

namespace lir {
namespace {

constexpr RgbPixel kWhite{255, 255, 255};

// cos and sin of a quarter turn come out a hair off 0 and 1; snapped, a turn
// by 90, 180 or 270 degrees moves every pixel exactly.
double snapped(double v) {
  const double r = std::round(v);
  return std::fabs(v - r) < 1e-12 ? r : v;
}

}  // namespace

RgbImage RgbImage::filled(int w, int h, RgbPixel colour) {
  RgbImage image;
  if (w <= 0 || h <= 0) return image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), colour);
  return image;
}

RgbImage rotateImage(const RgbImage& image, double degrees) {
  if (degrees == 0 || image.empty()) return image;
  SchemeTransform m = rotationTransform(degrees, image.width, image.height);
  m.m11 = snapped(m.m11);
  m.m12 = snapped(m.m12);
  m.m21 = snapped(m.m21);
  m.m22 = snapped(m.m22);
  // The inverse of the rotation part is its transpose.
  RgbImage out = RgbImage::filled(image.width, image.height, kWhite);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const double px = x + 0.5 - m.dx;
      const double py = y + 0.5 - m.dy;
      const double sx = std::floor(m.m11 * px + m.m12 * py);
      const double sy = std::floor(m.m21 * px + m.m22 * py);
      if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
      out.at(x, y) = image.at(static_cast<int>(sx), static_cast<int>(sy));
    }
  }
  return out;
}

}  // namespace lir
