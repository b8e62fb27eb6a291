#pragma once
// Drawing the scheme's background and turning picture files into one.
//
// The scheme's own bitmap metafiles are drawn here pixel for pixel; any other
// enhanced metafile goes through libemf2svg and any placeable Windows
// metafile through libwmf, each only once the core's reader has found its
// record chain sound. What cannot be drawn shows a placeholder, and the
// background's bytes stay as they are either way: a picture this program
// cannot draw is still the user's picture.

#include <cstdint>
#include <span>

#include "core/scheme/SchemeBackground.h"

class QByteArray;
class QPainter;
class QRect;

namespace lir::gui {

// The picture stretched over `target`, as a played metafile stretches its
// frame. Nothing for an empty background (the panel writes its caption);
// the placeholder — light grey, a cross and «Фон не читается» — for one that
// cannot be drawn.
void PaintSchemeBackground(QPainter& painter, const QRect& target, const TSchemeBackground& background);

// A picture file the user chose: a metafile is kept byte for byte once its
// record chain proves sound; any raster picture Qt reads (BMP, GIF, JPEG,
// PNG, …) becomes the scheme's own bitmap metafile of the picture's size.
// Anything else throws ESchemeError with the text for the user.
TSchemeBackground BackgroundFromImageFile(std::span<const std::uint8_t> bytes);
TSchemeBackground BackgroundFromImageFile(const QByteArray& bytes);

// A background block read from a project: as TSchemeBackground::FromBlock,
// and a raster block becomes the scheme's own metafile as the panel turns
// every background into one. Never throws: a block that cannot be decoded
// is kept as it is and painted as the placeholder.
TSchemeBackground BackgroundFromBlock(std::span<const std::uint8_t> block);

// RotateBackground for any picture: the core turns its own bitmap metafile;
// any other picture is first drawn at its own size (at most 4096 pixels a
// side) and the turned drawing stored as the scheme's metafile. A picture
// that cannot be drawn throws ESchemeError and stays as it was.
TSchemeBackground RotateSchemeBackground(const TSchemeBackground& background, double degrees);

}  // namespace lir::gui
