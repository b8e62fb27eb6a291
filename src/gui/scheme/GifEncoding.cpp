/*
 * Encodes a QImage into GIF bytes held in memory. The image is converted to RGB32 and indexed with
 * its exact colours, or through giflib's quantiser past 256 colours. The map is then padded to a
 * power of two, and the picture is written line by line through a callback that appends to a
 * vector. Every giflib failure becomes a std::runtime_error.
 */
#include "gui/scheme/GifEncoding.h"

#include <gif_lib.h>

#include <QHash>
#include <memory>
#include <stdexcept>
#include <string>

namespace lir::gui {

namespace {

struct TIndexedPicture {
  std::vector<GifColorType> colours;
  std::vector<GifByteType> pixels;
};

// The picture's own colours, or nothing when there are more than 256.
bool exactColours(const QImage& rgb, TIndexedPicture& out) {
  QHash<QRgb, int> index;
  out.pixels.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // Alpha is masked off, so pixels differing only in transparency share one entry.
      const QRgb c = line[x] & 0xFFFFFFu;
      auto it = index.find(c);
      if (it == index.end()) {
        // The 257th distinct colour gives up and leaves out half filled; the caller clears it.
        if (index.size() == 256) return false;
        // Indexes follow first appearance: the first pixel's colour is 0.
        it = index.insert(c, static_cast<int>(index.size()));
        out.colours.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                               static_cast<GifByteType>(qBlue(c))});
      }
      out.pixels.push_back(static_cast<GifByteType>(it.value()));
    }
  }
  return true;
}

void quantised(const QImage& rgb, TIndexedPicture& out) {
  const auto count = static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height());
  std::vector<GifByteType> red(count), green(count), blue(count);
  std::size_t i = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x, ++i) {
      red[i] = static_cast<GifByteType>(qRed(line[x]));
      green[i] = static_cast<GifByteType>(qGreen(line[x]));
      blue[i] = static_cast<GifByteType>(qBlue(line[x]));
    }
  }
  // In: the most colours wanted; out: how many the quantiser used, to which the map is then cut.
  int size = 256;
  out.colours.assign(256, GifColorType{});
  out.pixels.assign(count, 0);
  if (GifQuantizeBuffer(static_cast<unsigned>(rgb.width()), static_cast<unsigned>(rgb.height()), &size, red.data(),
                        green.data(), blue.data(), out.pixels.data(), out.colours.data()) == GIF_ERROR) {
    throw std::runtime_error("Не удалось уменьшить число цветов рисунка.");
  }
  out.colours.resize(static_cast<std::size_t>(size));
}

int writeToVector(GifFileType* file, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(file->UserData);
  out->insert(out->end(), data, data + length);
  // Reporting the full length tells giflib every byte was taken.
  return length;
}

[[noreturn]] void fail(int error) {
  const char* text = GifErrorString(error);
  throw std::runtime_error(std::string("GIF: ") + (text != nullptr ? text : "ошибка записи"));
}

}  // namespace

std::vector<std::uint8_t> encodeGif(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  TIndexedPicture picture;
  if (!exactColours(rgb, picture)) {
    picture = {};
    quantised(rgb, picture);
  }
  // A colour map of a power of two, at least two entries.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(picture.colours.size())) ++bits;
  // Five colours give bits 3 and an eight-entry map whose last three entries are zeroed; one
  // colour still gives bits 1 and two entries.
  picture.colours.resize(static_cast<std::size_t>(1) << bits, GifColorType{});
  const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
      GifMakeMapObject(1 << bits, picture.colours.data()), GifFreeMapObject);
  if (map == nullptr) throw std::runtime_error("GIF: нет памяти для палитры.");

  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* file = EGifOpen(&bytes, writeToVector, &error);
  if (file == nullptr) fail(error);
  // Nulls file after closing, since the close releases the handle.
  const auto close = [&file] {
    int closeError = 0;
    const int result = EGifCloseFile(file, &closeError);
    file = nullptr;
    return result == GIF_OK ? 0 : closeError;
  };
  // Screen and image both cover the whole picture with the global map, background index 0 and no
  // interlace.
  if (EGifPutScreenDesc(file, rgb.width(), rgb.height(), bits, 0, map.get()) == GIF_ERROR ||
      EGifPutImageDesc(file, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_ERROR) {
    // The error is read before close releases the handle.
    error = file->Error;
    close();
    fail(error);
  }
  for (int y = 0; y < rgb.height(); ++y) {
    // pixels is row-major, with width entries per row.
    GifPixelType* line = picture.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb.width());
    if (EGifPutLine(file, line, rgb.width()) == GIF_ERROR) {
      error = file->Error;
      close();
      fail(error);
    }
  }
  // Closing writes the end of the file, so its failure still throws.
  if (const int closeError = close(); closeError != 0) fail(closeError);
  return bytes;
}

}  // namespace lir::gui
