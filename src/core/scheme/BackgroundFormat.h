#pragma once
// What kind of picture a stored scheme background is, told from its first
// bytes. The window turns every background into an enhanced metafile, so a
// stored block is normally one; older projects may hold the raster kinds.

#include <cstdint>
#include <span>

namespace lir {

enum class TBackgroundFormat {
  None,      // not a picture the scheme reads: the block is ignored
  Metafile,  // an enhanced metafile or a placeable Windows metafile
  Gif,
  Bitmap,
  Jpeg,
};

// The first rule that matches, in this order: a metafile (at least 100 bytes
// with the enhanced-metafile signature " EMF" at offset 40, or at least 22
// bytes starting with the placeable key 0x9AC6CDD7); GIF (at least 4 bytes,
// "GIF" in any case); a bitmap (at least 14 bytes starting with "BM"); a JFIF
// JPEG (the 10 bytes FF D8 FF E0 00 10 "JFIF").
TBackgroundFormat DetectBackgroundFormat(std::span<const std::uint8_t> bytes);

}  // namespace lir
