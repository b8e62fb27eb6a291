#pragma once
// Reading an enhanced metafile far enough to trust it and to draw what this
// program writes. The record chain is checked whole — the header's size,
// signature, length and record count, every record's size, and the
// end-of-file record last — before anything else looks at the bytes, so a
// damaged background is refused here and never reaches a drawing library.
// The bitmaps of StretchDIBits, BitBlt and StretchBlt records are taken out
// when they are plain copies of uncompressed bitmaps; a metafile of nothing
// else is one the scheme draws by itself.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/scheme/RgbImage.h"
#include "core/scheme/SchemeGeometry.h"

namespace lir {

// A rectangle in fractional device pixels, right and bottom outside.
struct EmfArea {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// One bitmap record: the part of its bitmap it copies and where to.
struct EmfBitmap {
  std::uint32_t recordType = 0;
  SchemeRect destination;  // device pixels, right and bottom outside
  RgbImage pixels;         // the source rectangle, rows from the top
};

struct EmfPicture {
  SchemeRect bounds;  // as stored: device pixels, both corners inside
  SchemeRect frame;   // as stored: hundredths of a millimetre
  SchemeSize device;  // the reference device, pixels and millimetres
  SchemeSize deviceMm;
  std::size_t length = 0;  // bytes of the metafile, from the header
  std::uint32_t recordCount = 0;
  std::vector<EmfBitmap> bitmaps;
  // Nothing but the header, bitmap copies this reader took out, and the end:
  // the scheme's own player draws it exactly.
  bool onlyBitmaps = false;

  // The frame in the device pixels the records draw in, the area a player
  // stretches over its target. A frame without width or height falls back
  // to the bounds.
  EmfArea frameInDevicePixels() const;
  // The picture's size on a 96-dpi screen, from its frame.
  SchemeSize pictureSize() const;
};

// The metafile at the start of `bytes` (bytes after its stored length are not
// its own and are not read). A damaged one throws ESchemeError naming what is
// wrong and where.
EmfPicture readEmf(std::span<const std::uint8_t> bytes);

}  // namespace lir
