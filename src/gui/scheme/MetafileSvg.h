#pragma once
// Metafiles that the scheme does not draw by itself go through the system's
// converters to SVG, which Qt draws scaled: enhanced metafiles through
// libemf2svg, placeable Windows metafiles through libwmf. Both are handed only
// bytes whose record chain the core's readers have checked.

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <span>

#include "core/scheme/WmfReader.h"

namespace lir::gui {

// The SVG of a checked enhanced metafile in its own device pixels: its user
// space is the metafile's device space moved by its bounds' top-left corner,
// and its width and height are the bounds'. Empty when the converter fails.
QByteArray emfToSvg(std::span<const std::uint8_t> emf);

// The SVG of a checked placeable metafile, its box (in points from the
// window origin) stretched over `size`. Empty when the converter fails.
QByteArray wmfToSvg(std::span<const std::uint8_t> wmf, const PlaceableWmf& header, QSize size);

}  // namespace lir::gui
