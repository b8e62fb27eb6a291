#pragma once
// TSchemeBackground: the picture under the scheme, kept as the bytes of its
// stored block. A metafile read from a project stays byte for byte what it was
// until the user replaces, clears or turns it, so opening and saving a project
// never changes its picture. A raster picture becomes the scheme's own bitmap
// metafile when it is given (decoding GIF and JPEG is the window's part; the
// core takes the decoded pixels).

#include <cstdint>
#include <span>
#include <vector>

#include "core/scheme/BackgroundFormat.h"
#include "core/scheme/RgbImage.h"
#include "core/scheme/SchemeGeometry.h"

namespace lir {

class TSchemeBackground {
 public:
  TSchemeBackground() = default;

  // A stored background block as read. A block of no known format is ignored
  // and gives an empty background; any other is kept whole, even a metafile
  // that proves damaged when drawn.
  static TSchemeBackground FromBlock(std::span<const std::uint8_t> block);
  // Pixels become the scheme's own bitmap metafile of their size. An empty
  // picture gives an empty background.
  static TSchemeBackground FromImage(const RgbImage& image);

  bool empty() const { return bytes_.empty(); }
  TBackgroundFormat format() const { return format_; }
  // What the background block stores.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  void Clear();

  // The pixels when the background is the scheme's own kind of metafile:
  // nothing but plain bitmap copies, drawn over its frame in record order.
  // Empty for any other picture, whose drawing needs a full player.
  RgbImage OwnBitmap() const;
  // The picture's width and height on a 96-dpi screen, from the metafile's
  // frame or box; {0, 0} when empty, raster, or damaged.
  SchemeSize PictureSize() const;

  bool operator==(const TSchemeBackground&) const = default;

 private:
  TBackgroundFormat format_ = TBackgroundFormat::None;
  std::vector<std::uint8_t> bytes_;
};

// RotateBackground's effect on a picture the core can draw by itself: the
// background's own bitmap turned by `degrees` onto a canvas of its size (see
// rotateImage) and stored again as the scheme's bitmap metafile. Any other
// picture must first be drawn into pixels by the window: this throws
// ESchemeError for it. An empty background stays empty.
TSchemeBackground RotateBackground(const TSchemeBackground& background, double degrees);

}  // namespace lir
