#pragma once
// The scheme's own enhanced metafile: one picture, drawn by a single
// StretchDIBits record of a 24-bit bitmap over the whole frame. A raster
// background is kept in this form, so every background the program writes is
// a metafile that any reader of the project can draw.

#include <cstdint>
#include <vector>

#include "core/scheme/RgbImage.h"

namespace lir {

// The metafile's bytes: the header (108 bytes, frame of the picture's size at
// 96 pixels to the inch), the StretchDIBits record with a bottom-up 24-bit
// bitmap, and the end-of-file record. An empty picture throws ESchemeError.
std::vector<std::uint8_t> writeBitmapEmf(const RgbImage& image);

}  // namespace lir
