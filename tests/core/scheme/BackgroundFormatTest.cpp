// Telling a stored background's kind from its first bytes: every kind at the
// smallest size it is recognised at and one byte short of it, and the order in
// which the rules are tried when a block would match more than one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/scheme/BackgroundFormat.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// `size` bytes of 0x55 with `start` at their beginning and, when given, the
// enhanced-metafile signature at offset 40.
Bytes block(std::size_t size, Bytes start, bool emfSignature = false) {
  Bytes bytes(size, 0x55);
  for (std::size_t i = 0; i < start.size() && i < size; ++i) bytes[i] = start[i];
  if (emfSignature) {
    const Bytes signature = {0x20, 0x45, 0x4D, 0x46};
    for (std::size_t i = 0; i < signature.size() && 40 + i < size; ++i) bytes[40 + i] = signature[i];
  }
  return bytes;
}

const Bytes kEmfStart = {0x01, 0x00, 0x00, 0x00};
const Bytes kPlaceable = {0xD7, 0xCD, 0xC6, 0x9A};
const Bytes kJfif = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};

struct DetectionRow {
  std::string name;
  Bytes bytes;
  TBackgroundFormat expected;
};

class BackgroundFormatTest : public testing::TestWithParam<DetectionRow> {};

TEST_P(BackgroundFormatTest, IsDetected) {
  EXPECT_EQ(DetectBackgroundFormat(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BackgroundFormatTest,
    testing::Values(
        DetectionRow{"Empty", {}, TBackgroundFormat::None},
        DetectionRow{"EmfAt100Bytes", block(100, kEmfStart, true), TBackgroundFormat::Metafile},
        DetectionRow{"EmfAt99BytesIsTooShort", block(99, kEmfStart, true), TBackgroundFormat::None},
        DetectionRow{"EmfWithoutSignature", block(200, kEmfStart), TBackgroundFormat::None},
        DetectionRow{"PlaceableAt22Bytes", block(22, kPlaceable), TBackgroundFormat::Metafile},
        DetectionRow{"PlaceableAt21BytesIsTooShort", block(21, kPlaceable), TBackgroundFormat::None},
        DetectionRow{"GifAt4Bytes", block(4, {'G', 'I', 'F', '8'}), TBackgroundFormat::Gif},
        DetectionRow{"GifInSmallLetters", block(4, {'g', 'i', 'F', '8'}), TBackgroundFormat::Gif},
        DetectionRow{"GifAt3BytesIsTooShort", block(3, {'G', 'I', 'F'}), TBackgroundFormat::None},
        DetectionRow{"NotQuiteGif", block(6, {'G', 'I', 'X'}), TBackgroundFormat::None},
        DetectionRow{"BitmapAt14Bytes", block(14, {'B', 'M'}), TBackgroundFormat::Bitmap},
        DetectionRow{"BitmapAt13BytesIsTooShort", block(13, {'B', 'M'}), TBackgroundFormat::None},
        DetectionRow{"BitmapIsCaseSensitive", block(14, {'b', 'm'}), TBackgroundFormat::None},
        DetectionRow{"JfifAt10Bytes", kJfif, TBackgroundFormat::Jpeg},
        DetectionRow{"JfifAt9BytesIsTooShort", Bytes(kJfif.begin(), kJfif.end() - 1), TBackgroundFormat::None},
        DetectionRow{"ExifJpegIsNotRead", block(10, {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x10, 'E', 'x', 'i', 'f'}),
                     TBackgroundFormat::None},
        // The metafile rule is tried first, and only at its own size.
        DetectionRow{"GifWithSignatureIsAMetafile", block(100, {'G', 'I', 'F', '8'}, true),
                     TBackgroundFormat::Metafile},
        DetectionRow{"BitmapWithSignatureIsAMetafile", block(100, {'B', 'M'}, true), TBackgroundFormat::Metafile},
        DetectionRow{"ShortGifWithSignatureIsAGif", block(99, {'G', 'I', 'F', '8'}, true), TBackgroundFormat::Gif},
        DetectionRow{"ShortBitmapWithSignatureIsABitmap", block(99, {'B', 'M'}, true), TBackgroundFormat::Bitmap}),
    [](const testing::TestParamInfo<DetectionRow>& info) { return info.param.name; });

}  // namespace
}  // namespace lir
