#include "core/scheme/EmfWriter.h"

#include <cstddef>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/scheme/EmfLayout.h"
#include "core/scheme/SchemeError.h"
#include "core/scheme/SchemeGeometry.h"

namespace lir {
namespace {

// Rows of a 24-bit bitmap are padded to whole 32-bit words.
std::uint64_t rowBytes(int width) { return (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4; }

void rect(ByteWriter& out, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  out.i32(left);
  out.i32(top);
  out.i32(right);
  out.i32(bottom);
}

void header(ByteWriter& out, const RgbImage& image, std::uint32_t totalBytes) {
  out.u32(emf::kHeader);
  out.u32(emf::kHeaderFull);
  // Bounds in device pixels, both corners inside the picture.
  rect(out, 0, 0, image.width - 1, image.height - 1);
  // The frame in hundredths of a millimetre; its width and height at 96 dpi
  // give the picture's size back.
  rect(out, 0, 0, mulDiv(image.width, emf::kHundredthMmPerInch, emf::kPixelsPerInch),
       mulDiv(image.height, emf::kHundredthMmPerInch, emf::kPixelsPerInch));
  out.u32(emf::kSignature);
  out.u32(emf::kVersion);
  out.u32(totalBytes);
  out.u32(3);  // records: header, bitmap, end of file
  out.u16(1);  // handles: only the reserved handle 0
  out.u16(0);  // reserved
  out.u32(0);  // description: none
  out.u32(0);
  out.u32(0);  // palette entries
  out.i32(emf::kDeviceWidth);
  out.i32(emf::kDeviceHeight);
  out.i32(emf::kDeviceWidthMm);
  out.i32(emf::kDeviceHeightMm);
  out.u32(0);  // pixel format: none
  out.u32(0);
  out.u32(0);  // not OpenGL
  out.i32(emf::kDeviceWidthMm * 1000);
  out.i32(emf::kDeviceHeightMm * 1000);
}

void stretchDIBits(ByteWriter& out, const RgbImage& image, std::uint32_t recordSize, std::uint32_t bitsSize) {
  out.u32(emf::kStretchDIBits);
  out.u32(recordSize);
  rect(out, 0, 0, image.width - 1, image.height - 1);
  out.i32(0);  // destination x, y
  out.i32(0);
  out.i32(0);  // source x, y
  out.i32(0);
  out.i32(image.width);  // source width, height
  out.i32(image.height);
  out.u32(emf::kStretchDIBitsFixed);  // bitmap info: right after the fixed part
  out.u32(emf::kBitmapInfoHeader);
  out.u32(emf::kStretchDIBitsFixed + emf::kBitmapInfoHeader);  // bits: after the info
  out.u32(bitsSize);
  out.u32(emf::kDibRgbColors);
  out.u32(emf::kSrcCopy);
  out.i32(image.width);  // destination width, height
  out.i32(image.height);

  out.u32(emf::kBitmapInfoHeader);
  out.i32(image.width);
  out.i32(image.height);  // positive: rows bottom-up
  out.u16(1);             // planes
  out.u16(24);            // bits per pixel
  out.u32(0);             // BI_RGB, uncompressed
  out.u32(bitsSize);
  out.i32(emf::kPixelsPerMetre);
  out.i32(emf::kPixelsPerMetre);
  out.u32(0);  // colours used: none, no palette
  out.u32(0);

  const std::size_t padding = static_cast<std::size_t>(rowBytes(image.width)) - static_cast<std::size_t>(image.width) * 3;
  for (int y = image.height; y-- > 0;) {
    for (int x = 0; x < image.width; ++x) {
      const RgbPixel& p = image.at(x, y);
      out.u8(p.b);
      out.u8(p.g);
      out.u8(p.r);
    }
    out.zeros(padding);
  }
}

void eof(ByteWriter& out) {
  out.u32(emf::kEof);
  out.u32(emf::kEofSize);
  out.u32(0);               // palette entries
  out.u32(16);              // where they would start
  out.u32(emf::kEofSize);   // the record's size again, last
}

}  // namespace

std::vector<std::uint8_t> writeBitmapEmf(const RgbImage& image) {
  if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    throw ESchemeError("Пустую картинку нельзя сохранить как метафайл.");
  }
  const std::uint64_t bits = rowBytes(image.width) * static_cast<std::uint64_t>(image.height);
  const std::uint64_t record = emf::kStretchDIBitsFixed + emf::kBitmapInfoHeader + bits;
  const std::uint64_t total = emf::kHeaderFull + record + emf::kEofSize;
  if (total > 0x7FFFFFFF) {
    throw ESchemeError(sformat("Картинка %d × %d слишком велика для метафайла.", image.width, image.height));
  }
  ByteWriter out;
  header(out, image, static_cast<std::uint32_t>(total));
  stretchDIBits(out, image, static_cast<std::uint32_t>(record), static_cast<std::uint32_t>(bits));
  eof(out);
  return out.take();
}

}  // namespace lir
