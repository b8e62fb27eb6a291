#pragma once
// A plain picture of 8-bit red, green and blue pixels, rows top to bottom:
// what the background's metafile carries, and what the window decodes raster
// files into before the core stores them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lir {

struct RgbPixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const RgbPixel&) const = default;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<RgbPixel> pixels;  // width × height, row by row from the top

  // A picture of w × h filled with one colour; a side not above 0 makes an
  // empty picture.
  static RgbImage filled(int w, int h, RgbPixel colour);

  bool empty() const { return width <= 0 || height <= 0; }
  // The caller keeps 0 <= x < width and 0 <= y < height.
  RgbPixel& at(int x, int y) { return pixels[index(x, y)]; }
  const RgbPixel& at(int x, int y) const { return pixels[index(x, y)]; }
  bool operator==(const RgbImage&) const = default;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

// The picture drawn through the background's turn by `degrees` onto a canvas
// of its own size (rotationTransform of the scheme geometry), each pixel taken
// from the source pixel under its centre; what the turned picture leaves
// uncovered is white. An angle of 0 answers the picture unchanged.
RgbImage rotateImage(const RgbImage& image, double degrees);

}  // namespace lir
