#pragma once
// Checking a placeable Windows metafile before anything draws it: the
// 22-byte placeable header, the metafile header after it, and the record
// chain — every record's size in 16-bit words inside the metafile and not
// above the largest the header announces, the end record last.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/scheme/SchemeGeometry.h"

namespace lir {

struct PlaceableWmf {
  SchemeRect box;       // the picture's box in metafile units
  int unitsPerInch = 0;
  std::size_t length = 0;  // bytes from the placeable key to the end record's end
  std::uint32_t recordCount = 0;  // with the end record

  // The picture's size on a 96-dpi screen.
  SchemeSize pictureSize() const;
};

// Whether the bytes start with the placeable key 0x9AC6CDD7 (and so are no
// enhanced metafile, whose first record is its header of type 1).
bool isPlaceableWmf(std::span<const std::uint8_t> bytes);

// Throws ESchemeError naming what is wrong and where.
PlaceableWmf readPlaceableWmf(std::span<const std::uint8_t> bytes);

}  // namespace lir
