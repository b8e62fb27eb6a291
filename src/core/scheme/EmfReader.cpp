/*
 * Parses an enhanced metafile. It checks the header against the input, then walks the record chain
 * up to the end-of-file record, checking each size before use, and decodes every plain source-copy
 * bitmap record that it can draw without a full player. Any structural inconsistency throws
 * ESchemeError through damaged(); a record it cannot draw only clears onlyBitmaps. The result
 * carries the header geometry, the bitmaps in record order, and whether the picture holds nothing
 * but such bitmaps; frameInDevicePixels and pictureSize turn the header's frame into pixels.
 */
#include "core/scheme/EmfReader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/scheme/EmfLayout.h"
#include "core/scheme/SchemeError.h"

namespace lir {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Every check below depends on this never returning.
[[noreturn]] void damaged(const std::string& what) {
  throw ESchemeError("Метафайл фона схемы повреждён: " + what + ".");
}

// Whether [offset, offset + size) lies inside a range of `total` bytes; no sum
// here can overflow.
bool inside(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
  // Subtracting instead of adding avoids the sum; offset 10, size 8 and total 16 fail because 8 >
  // 6.
  return offset <= total && size <= total - offset;
}

SchemeRect readRect(ByteReader& in) {
  SchemeRect r;
  r.left = in.i32();
  r.top = in.i32();
  r.right = in.i32();
  r.bottom = in.i32();
  return r;
}

// What a bitmap record says about its source bitmap and rectangles.
struct BitmapRecord {
  std::uint32_t type = 0;
  std::int64_t xDest = 0, yDest = 0, cxDest = 0, cyDest = 0;
  std::int64_t xSrc = 0, ySrc = 0, cxSrc = 0, cySrc = 0;
  std::uint32_t rop = 0;
  std::uint32_t usage = 0;
  std::uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
  bool identityTransform = true;
  // StretchDIBits counts source rows of a bottom-up bitmap from its bottom;
  // the blits address the bitmap as a device context, from the top.
  bool sourceFromBottom = false;
};

BitmapRecord readStretchDIBits(ByteReader& in) {
  BitmapRecord r;
  r.type = emf::kStretchDIBits;
  r.sourceFromBottom = true;
  // Offset 24 is past the type, the size and the 16-byte bounds rectangle.
  in.seek(24);
  r.xDest = in.i32();
  r.yDest = in.i32();
  r.xSrc = in.i32();
  r.ySrc = in.i32();
  r.cxSrc = in.i32();
  r.cySrc = in.i32();
  r.offBmi = in.u32();
  r.cbBmi = in.u32();
  r.offBits = in.u32();
  r.cbBits = in.u32();
  r.usage = in.u32();
  r.rop = in.u32();
  r.cxDest = in.i32();
  r.cyDest = in.i32();
  return r;
}

BitmapRecord readBlt(ByteReader& in, std::uint32_t type) {
  BitmapRecord r;
  r.type = type;
  in.seek(24);
  r.xDest = in.i32();
  r.yDest = in.i32();
  r.cxDest = in.i32();
  r.cyDest = in.i32();
  r.rop = in.u32();
  r.xSrc = in.i32();
  r.ySrc = in.i32();
  // The record's world transform; only an identity one is drawn here.
  const float m[6] = {in.f32(), in.f32(), in.f32(), in.f32(), in.f32(), in.f32()};
  r.identityTransform = m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0;
  in.skip(4);  // background colour of a monochrome source
  r.usage = in.u32();
  r.offBmi = in.u32();
  r.cbBmi = in.u32();
  r.offBits = in.u32();
  r.cbBits = in.u32();
  if (type == emf::kStretchBlt) {
    r.cxSrc = in.i32();
    r.cySrc = in.i32();
  } else {
    // BitBlt copies without stretching, so the source is as large as the destination.
    r.cxSrc = r.cxDest;
    r.cySrc = r.cyDest;
  }
  return r;
}

// The pixels of an uncompressed bitmap of 1, 4, 8, 24 or 32 bits a pixel
// within the source rectangle; nothing for any other kind, which the scheme
// leaves to a full player. Offsets outside the record are damage.
std::optional<RgbImage> bitmapPixels(Bytes record, const BitmapRecord& r, std::size_t recordIndex) {
  if (r.cbBmi == 0 && r.cbBits == 0) return std::nullopt;  // a pattern fill, no bitmap
  // Both ranges are checked before anything inside them is read.
  if (!inside(r.offBmi, r.cbBmi, record.size()) || !inside(r.offBits, r.cbBits, record.size())) {
    damaged(sformat("растр записи %zu лежит за её концом", recordIndex));
  }
  if (r.cbBmi < emf::kBitmapInfoHeader) damaged(sformat("заголовок растра записи %zu короче 40 байт", recordIndex));
  ByteReader info(record.subspan(r.offBmi, r.cbBmi));
  const std::uint32_t infoSize = info.u32();
  const std::int32_t width = info.i32();
  const std::int32_t height = info.i32();
  const std::uint16_t planes = info.u16();
  const std::uint16_t bitCount = info.u16();
  const std::uint32_t compression = info.u32();
  info.skip(12);  // image size, resolution
  const std::uint32_t coloursUsed = info.u32();
  // The header may be longer than 40 bytes, but it must fit in cbBmi, since the palette starts
  // where it ends.
  if (infoSize < emf::kBitmapInfoHeader || infoSize > r.cbBmi) {
    damaged(sformat("заголовок растра записи %zu не помещается в запись", recordIndex));
  }
  // A height of INT_MIN cannot be negated into a row count.
  if (planes != 1 || compression != 0 || width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return std::nullopt;

  std::vector<RgbPixel> palette;
  if (bitCount <= 8) {
    // For example, 4 bits allow at most 16 entries, and a coloursUsed of 0 means the full table.
    const std::uint32_t most = 1u << bitCount;
    const std::uint32_t count = coloursUsed == 0 ? most : coloursUsed;
    if (count > most || !inside(infoSize, std::uint64_t{count} * 4, r.cbBmi)) {
      damaged(sformat("палитра растра записи %zu не помещается в запись", recordIndex));
    }
    info.seek(infoSize);
    for (std::uint32_t i = 0; i < count; ++i) {
      RgbPixel p;
      p.b = info.u8();
      p.g = info.u8();
      p.r = info.u8();
      info.skip(1);
      palette.push_back(p);
    }
  }

  // A negative height marks a bitmap stored top-down.
  const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
  // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, which gives (72 + 31) / 32 * 4 = 12
  // bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
  // All rows must be present, so every index into bits below stays in range.
  if (stride * static_cast<std::uint64_t>(rows) > r.cbBits) {
    damaged(sformat("растру записи %zu не хватает байт: %u вместо %llu", recordIndex, r.cbBits,
                    static_cast<unsigned long long>(stride * static_cast<std::uint64_t>(rows))));
  }
  // A mirrored or partly outside source is drawn by a full player only.
  if (r.cxSrc <= 0 || r.cySrc <= 0 || r.xSrc < 0 || r.ySrc < 0 || r.xSrc + r.cxSrc > width ||
      r.ySrc + r.cySrc > rows) {
    return std::nullopt;
  }
  // Source row numbers from the top of the picture.
  const std::int64_t firstRow = r.sourceFromBottom && height > 0 ? rows - r.ySrc - r.cySrc : r.ySrc;
  const Bytes bits = record.subspan(r.offBits, r.cbBits);
  RgbImage out = RgbImage::filled(static_cast<int>(r.cxSrc), static_cast<int>(r.cySrc), {});
  for (int y = 0; y < out.height; ++y) {
    const std::int64_t pictureRow = firstRow + y;
    // A bottom-up bitmap stores the picture's last row first, so picture row 0 of 100 is stored
    // row 99.
    const std::int64_t storedRow = height > 0 ? rows - 1 - pictureRow : pictureRow;
    const std::size_t rowStart = static_cast<std::size_t>(static_cast<std::uint64_t>(storedRow) * stride);
    for (int x = 0; x < out.width; ++x) {
      const std::uint64_t column = static_cast<std::uint64_t>(r.xSrc + x);
      RgbPixel& p = out.at(x, y);
      if (bitCount >= 24) {
        const std::size_t at = rowStart + static_cast<std::size_t>(column * (bitCount / 8u));
        // Pixel bytes are stored blue, green, red; the 4-byte step of a 32-bit pixel skips its
        // fourth byte.
        p = {bits[at + 2], bits[at + 1], bits[at]};
      } else {
        const std::uint64_t bit = column * bitCount;
        const std::uint8_t byte = bits[rowStart + static_cast<std::size_t>(bit / 8)];
        // Pixels are packed from the high bit: for 4 bits, column 3 starts at bit 12, which is
        // byte 1 with shift 0, the low nibble.
        const unsigned shift = static_cast<unsigned>(8 - bitCount - bit % 8);
        const std::size_t index = (byte >> shift) & ((1u << bitCount) - 1u);
        // An index past a short palette reads as black, as GDI draws it.
        if (index < palette.size()) p = palette[index];
      }
    }
  }
  return out;
}

// The bitmap a record copies, or nothing when it is not a plain copy this
// reader can draw.
std::optional<EmfBitmap> readBitmapRecord(Bytes record, std::uint32_t type, std::size_t recordIndex) {
  const std::uint32_t fixed = type == emf::kStretchDIBits ? emf::kStretchDIBitsFixed
                              : type == emf::kBitBlt     ? emf::kBitBltFixed
                                                         : emf::kStretchBltFixed;
  // A record shorter than the fixed part of its type is damage, not just undrawable.
  if (record.size() < fixed) {
    damaged(sformat("запись %zu типа %u короче своих %u байт", recordIndex, type, fixed));
  }
  ByteReader in(record);
  const BitmapRecord r = type == emf::kStretchDIBits ? readStretchDIBits(in) : readBlt(in, type);
  // Pixels are decoded first, so a damaged bitmap throws even in a record that the tests below
  // would skip.
  std::optional<RgbImage> pixels = bitmapPixels(record, r, recordIndex);
  if (!pixels || r.rop != emf::kSrcCopy || r.usage != emf::kDibRgbColors || !r.identityTransform ||
      r.cxDest <= 0 || r.cyDest <= 0) {
    return std::nullopt;
  }
  const std::int64_t right = r.xDest + r.cxDest;
  const std::int64_t bottom = r.yDest + r.cyDest;
  // The destination's far corner must fit in an int.
  if (right > std::numeric_limits<int>::max() || bottom > std::numeric_limits<int>::max()) return std::nullopt;
  EmfBitmap bitmap;
  bitmap.recordType = type;
  bitmap.destination = {static_cast<int>(r.xDest), static_cast<int>(r.yDest), static_cast<int>(right),
                        static_cast<int>(bottom)};
  bitmap.pixels = std::move(*pixels);
  return bitmap;
}

// The header record, checked against the whole input.
EmfPicture readHeader(Bytes bytes) {
  ByteReader in(bytes);
  if (bytes.size() < emf::kHeaderBase) damaged(sformat("в нём %zu байт, меньше заголовка", bytes.size()));
  if (in.u32() != emf::kHeader) damaged("он не начинается с заголовка");
  const std::uint32_t headerSize = in.u32();
  if (headerSize < emf::kHeaderBase || headerSize % 4 != 0 || headerSize > bytes.size()) {
    damaged(sformat("размер заголовка %u", headerSize));
  }
  EmfPicture picture;
  picture.bounds = readRect(in);
  picture.frame = readRect(in);
  // The signature sits at offset 40, after the type, the size and two 16-byte rectangles.
  if (in.u32() != emf::kSignature) damaged("нет подписи « EMF»");
  in.skip(4);  // version
  const std::uint32_t length = in.u32();
  picture.recordCount = in.u32();
  in.skip(4);  // handles, reserved
  const std::uint32_t descriptionChars = in.u32();
  const std::uint32_t descriptionOffset = in.u32();
  in.skip(4);  // palette entries
  picture.device.width = in.i32();
  picture.device.height = in.i32();
  picture.deviceMm.width = in.i32();
  picture.deviceMm.height = in.i32();
  // The stated length may be shorter than the input; readEmf reads only that many bytes.
  if (length < headerSize || length > bytes.size()) {
    damaged(sformat("длина %u при %zu байтах", length, bytes.size()));
  }
  if (length % 4 != 0) damaged(sformat("длина %u не кратна 4", length));
  if (descriptionChars != 0 && !inside(descriptionOffset, std::uint64_t{descriptionChars} * 2, headerSize)) {
    damaged("описание лежит за концом заголовка");
  }
  // Only a header long enough for the first extension has the pixel-format size and offset.
  if (headerSize >= emf::kHeaderBase + 12) {
    const std::uint32_t formatSize = in.u32();
    const std::uint32_t formatOffset = in.u32();
    if (formatSize != 0 && !inside(formatOffset, formatSize, headerSize)) {
      damaged("формат пикселей лежит за концом заголовка");
    }
  }
  picture.length = length;
  return picture;
}

}  // namespace

EmfArea EmfPicture::frameInDevicePixels() const {
  if (frame.right > frame.left && frame.bottom > frame.top && device.width > 0 && device.height > 0 &&
      deviceMm.width > 0 && deviceMm.height > 0) {
    // Device pixels per hundredth of a millimetre: 1920 / 50800 on the reference device, so a
    // frame edge at 2540 maps to 96 pixels.
    const double sx = static_cast<double>(device.width) / (deviceMm.width * 100.0);
    const double sy = static_cast<double>(device.height) / (deviceMm.height * 100.0);
    // A frame in whole hundredths of a millimetre misses whole pixels by a
    // little; left so, a small picture stretched large would leave a strip
    // of its target bare.
    auto snapped = [](double v) {
      const double r = std::round(v);
      return std::fabs(v - r) < 0.05 ? r : v;
    };
    return {snapped(frame.left * sx), snapped(frame.top * sy), snapped(frame.right * sx), snapped(frame.bottom * sy)};
  }
  // The bounds are inclusive, hence the +1 on the far edges.
  return {static_cast<double>(bounds.left), static_cast<double>(bounds.top), bounds.right + 1.0,
          bounds.bottom + 1.0};
}

SchemeSize EmfPicture::pictureSize() const {
  // At a fixed 96 / 2540 pixels per hundredth of a millimetre, a frame width of 2540 is 96 pixels
  // whatever device the header names.
  const double perHundredthMm = static_cast<double>(emf::kPixelsPerInch) / emf::kHundredthMmPerInch;
  if (frame.right > frame.left && frame.bottom > frame.top) {
    return {roundEven((static_cast<double>(frame.right) - frame.left) * perHundredthMm),
            roundEven((static_cast<double>(frame.bottom) - frame.top) * perHundredthMm)};
  }
  // With no valid frame, this area comes from the inclusive bounds.
  const EmfArea area = frameInDevicePixels();
  return {roundEven(area.width()), roundEven(area.height())};
}

EmfPicture readEmf(Bytes input) {
  try {
    EmfPicture picture = readHeader(input);
    // Records are walked only within the header's stated length.
    const Bytes bytes = input.first(picture.length);
    std::size_t pos = 0;
    std::uint32_t count = 0;
    bool ended = false;
    bool onlyBitmaps = true;
    while (!ended) {
      if (pos == bytes.size()) damaged("нет записи конца файла");
      if (bytes.size() - pos < emf::kRecordHead) damaged(sformat("запись %u по смещению %zu обрезана", count, pos));
      ByteReader head(bytes.subspan(pos, emf::kRecordHead));
      const std::uint32_t type = head.u32();
      const std::uint32_t size = head.u32();
      // A size that is too small, unaligned or past the end would corrupt the walk, so it is
      // rejected before the record is sliced.
      if (size < emf::kRecordHead || size % 4 != 0 || size > bytes.size() - pos) {
        damaged(sformat("запись %u по смещению %zu имеет размер %u", count, pos, size));
      }
      if (++count > picture.recordCount) damaged(sformat("записей больше, чем %u по заголовку", picture.recordCount));
      const Bytes record = bytes.subspan(pos, size);
      // The first record is the header read above; it is counted but not parsed again.
      if (count == 1) {
        // The header was read above; the chain starts with it.
      } else if (type == emf::kHeader) {
        damaged(sformat("второй заголовок по смещению %zu", pos));
      } else if (type == emf::kEof) {
        if (size < emf::kEofSize) damaged(sformat("запись конца файла из %u байт", size));
        ByteReader eof(record);
        eof.seek(8);
        const std::uint32_t paletteEntries = eof.u32();
        const std::uint32_t paletteOffset = eof.u32();
        if (paletteEntries != 0 && !inside(paletteOffset, std::uint64_t{paletteEntries} * 4, size)) {
          damaged("палитра записи конца файла лежит за её концом");
        }
        // The end-of-file record must end exactly at the stated length.
        if (pos + size != bytes.size()) damaged(sformat("после конца файла по смещению %zu ещё есть записи", pos));
        ended = true;
      } else if (type == emf::kStretchDIBits || type == emf::kBitBlt || type == emf::kStretchBlt) {
        // The index passed is zero-based and used only in messages.
        std::optional<EmfBitmap> bitmap = readBitmapRecord(record, type, count - 1);
        if (bitmap) {
          picture.bitmaps.push_back(std::move(*bitmap));
        } else {
          onlyBitmaps = false;
        }
      } else {
        onlyBitmaps = false;
      }
      pos += size;
    }
    // The number of records must equal the header's count exactly, not merely stay below it.
    if (count != picture.recordCount) damaged(sformat("записей %u, а по заголовку %u", count, picture.recordCount));
    // A picture with no bitmap at all, such as a header followed by the end-of-file record, does
    // not count as only bitmaps.
    picture.onlyBitmaps = onlyBitmaps && !picture.bitmaps.empty();
    return picture;
  } catch (const EReadError& e) {
    // Every size is checked before it is used, so this is a fault of the
    // checks; it still must not escape as anything but damage.
    damaged(e.what());
  }
}

}  // namespace lir
