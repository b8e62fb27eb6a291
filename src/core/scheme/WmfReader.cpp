#include "core/scheme/WmfReader.h"

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/scheme/SchemeError.h"

namespace lir {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeader = 22;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::uint32_t kRecordHeadWords = 3;  // size (2 words) and function
constexpr std::uint16_t kEndFunction = 0x0000;

[[noreturn]] void damaged(const std::string& what) {
  throw ESchemeError("Метафайл фона схемы повреждён: " + what + ".");
}

}  // namespace

SchemeSize PlaceableWmf::pictureSize() const {
  // As the frame of an enhanced metafile: the box in hundredths of a
  // millimetre first, then pixels at 96 to the inch.
  const int hundredthsWide = mulDiv(box.width(), 2540, unitsPerInch);
  const int hundredthsHigh = mulDiv(box.height(), 2540, unitsPerInch);
  return {mulDiv(hundredthsWide, 96, 2540), mulDiv(hundredthsHigh, 96, 2540)};
}

bool isPlaceableWmf(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && ByteReader(bytes).u32() == kPlaceableKey;
}

PlaceableWmf readPlaceableWmf(std::span<const std::uint8_t> bytes) {
  try {
    ByteReader in(bytes);
    if (bytes.size() < kPlaceableHeader + kHeaderWords * 2u) {
      damaged(sformat("в нём %zu байт, меньше заголовков", bytes.size()));
    }
    if (in.u32() != kPlaceableKey) damaged("нет ключа размещаемого метафайла");
    in.skip(2);  // handle, always 0
    PlaceableWmf wmf;
    wmf.box.left = in.i16();
    wmf.box.top = in.i16();
    wmf.box.right = in.i16();
    wmf.box.bottom = in.i16();
    wmf.unitsPerInch = in.u16();
    in.skip(6);  // reserved, checksum
    if (wmf.box.width() <= 0 || wmf.box.height() <= 0) damaged("пустая рамка картинки");
    if (wmf.unitsPerInch == 0) damaged("нулевое число единиц на дюйм");

    const std::uint16_t type = in.u16();
    const std::uint16_t headerWords = in.u16();
    in.skip(2);  // version
    const std::uint32_t words = in.u32();
    in.skip(2);  // objects
    const std::uint32_t largestRecord = in.u32();
    in.skip(2);  // members, unused
    if (type != 1 && type != 2) damaged(sformat("тип метафайла %u", type));
    if (headerWords != kHeaderWords) damaged(sformat("заголовок метафайла из %u слов", headerWords));
    if (words < kHeaderWords + kRecordHeadWords || words > (bytes.size() - kPlaceableHeader) / 2) {
      damaged(sformat("длина %u слов при %zu байтах", words, bytes.size()));
    }
    // Records are counted in 16-bit words from the metafile header on.
    const std::size_t end = kPlaceableHeader + std::size_t{words} * 2;
    std::size_t pos = kPlaceableHeader + kHeaderWords * 2u;
    bool ended = false;
    while (!ended) {
      if (end - pos < kRecordHeadWords * 2) damaged(sformat("запись %u по смещению %zu обрезана", wmf.recordCount, pos));
      in.seek(pos);
      const std::uint32_t size = in.u32();
      const std::uint16_t function = in.u16();
      if (size < kRecordHeadWords || size > (end - pos) / 2 || size > largestRecord) {
        damaged(sformat("запись %u по смещению %zu имеет размер %u слов", wmf.recordCount, pos, size));
      }
      ++wmf.recordCount;
      pos += std::size_t{size} * 2;
      if (function == kEndFunction) {
        if (pos != end) damaged(sformat("после записи конца по смещению %zu ещё есть данные", pos));
        ended = true;
      }
    }
    wmf.length = end;
    return wmf;
  } catch (const EReadError& e) {
    damaged(e.what());
  }
}

}  // namespace lir
