#pragma once
// A picture as a GIF file through giflib: its own colours when it has at most
// 256, otherwise a quantised colour map (median cut, nearest colour, no
// dithering). The map holds only the colours used.

#include <QImage>
#include <cstdint>
#include <vector>

namespace lir::gui {

// Throws std::runtime_error with giflib's text when encoding fails.
std::vector<std::uint8_t> encodeGif(const QImage& image);

}  // namespace lir::gui
