// The scheme's own bitmap metafile against bytes written out by hand, the
// reader taking bitmaps out of each record kind it draws, and the reader on
// damaged metafiles: every damage is an ESchemeError, never a read past the
// input (the sanitizer build runs these too).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/scheme/EmfReader.h"
#include "core/scheme/EmfWriter.h"
#include "core/scheme/SchemeBackground.h"
#include "core/scheme/SchemeError.h"
#include "tests/core/scheme/BackgroundTestFiles.h"

namespace lir {
namespace {

using test::Bytes;
using test::kOwnEmf;

void putU32(Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// kOwnEmf's header and end record around other records, length and record
// count set to match.
Bytes emfAround(const Bytes& records, std::uint32_t recordCount) {
  Bytes emf(kOwnEmf.begin(), kOwnEmf.begin() + test::kBitmapRecordAt);
  emf.insert(emf.end(), records.begin(), records.end());
  emf.insert(emf.end(), kOwnEmf.begin() + test::kEofRecordAt, kOwnEmf.end());
  putU32(emf, test::kLengthAt, static_cast<std::uint32_t>(emf.size()));
  putU32(emf, test::kRecordCountAt, recordCount + 2);
  return emf;
}

// EMR_BITBLT of a 1-bit top-down 2 × 2 bitmap (a chequer of the palette's
// two colours) to (3, 4): 156 bytes.
const Bytes kBitBlt = {
    0x4C, 0x00, 0x00, 0x00,  // type 76
    0x9C, 0x00, 0x00, 0x00,  // size 156
    0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,  // bounds
    0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  // destination x 3, y 4
    0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // destination 2 × 2
    0x20, 0x00, 0xCC, 0x00,                          // SRCCOPY
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // source x, y 0
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,  // source transform: identity
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0xFF, 0xFF, 0x00,  // background colour
    0x00, 0x00, 0x00, 0x00,  // DIB_RGB_COLORS
    0x64, 0x00, 0x00, 0x00,  // bitmap info at 100
    0x30, 0x00, 0x00, 0x00,  // of 48 bytes: header and two colours
    0x94, 0x00, 0x00, 0x00,  // bits at 148
    0x08, 0x00, 0x00, 0x00,  // of 8 bytes
    0x28, 0x00, 0x00, 0x00,  // BITMAPINFOHEADER
    0x02, 0x00, 0x00, 0x00,  // width 2
    0xFE, 0xFF, 0xFF, 0xFF,  // height −2: top-down
    0x01, 0x00, 0x01, 0x00,  // 1 plane, 1 bit a pixel
    0x00, 0x00, 0x00, 0x00,  // BI_RGB
    0x08, 0x00, 0x00, 0x00,  // 8 bytes of bits
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // resolution
    0x02, 0x00, 0x00, 0x00,  // 2 colours
    0x00, 0x00, 0x00, 0x00,
    0x10, 0x20, 0x30, 0x00,  // colour 0: (48, 32, 16)
    0xF0, 0xE0, 0xD0, 0x00,  // colour 1: (208, 224, 240)
    0x80, 0x00, 0x00, 0x00,  // top row: 1, 0
    0x40, 0x00, 0x00, 0x00,  // bottom row: 0, 1
};

// EMR_STRETCHBLT of the second pixel of an 8-bit 2 × 1 bitmap with three
// palette colours, stretched over (0, 0)–(4, 4): 164 bytes.
const Bytes kStretchBlt = {
    0x4D, 0x00, 0x00, 0x00,  // type 77
    0xA4, 0x00, 0x00, 0x00,  // size 164
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,  // bounds
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // destination x, y 0
    0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  // destination 4 × 4
    0x20, 0x00, 0xCC, 0x00,                          // SRCCOPY
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // source x 1, y 0
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,  // identity
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,  // background colour
    0x00, 0x00, 0x00, 0x00,  // DIB_RGB_COLORS
    0x6C, 0x00, 0x00, 0x00,  // bitmap info at 108
    0x34, 0x00, 0x00, 0x00,  // of 52 bytes: header and three colours
    0xA0, 0x00, 0x00, 0x00,  // bits at 160
    0x04, 0x00, 0x00, 0x00,  // of 4 bytes
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // source 1 × 1
    0x28, 0x00, 0x00, 0x00,  // BITMAPINFOHEADER
    0x02, 0x00, 0x00, 0x00,  // width 2
    0x01, 0x00, 0x00, 0x00,  // height 1
    0x01, 0x00, 0x08, 0x00,  // 1 plane, 8 bits a pixel
    0x00, 0x00, 0x00, 0x00,  // BI_RGB
    0x04, 0x00, 0x00, 0x00,  // 4 bytes of bits
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // resolution
    0x03, 0x00, 0x00, 0x00,  // 3 colours
    0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,  // colour 0: black
    0x00, 0x00, 0xFF, 0x00,  // colour 1: red
    0x00, 0xFF, 0x00, 0x00,  // colour 2: green
    0x01, 0x02, 0x00, 0x00,  // pixels: colour 1, colour 2, padding
};

std::string damageOf(const Bytes& bytes) {
  try {
    readEmf(bytes);
  } catch (const ESchemeError& e) {
    return e.what();
  }
  return "";
}

TEST(EmfWriterTest, TwoByTwoPictureIsTheHandWrittenMetafile) {
  EXPECT_EQ(writeBitmapEmf(test::twoByTwo()), kOwnEmf);
}

TEST(EmfWriterTest, PicturesOfEveryRowPaddingComeBackPixelForPixel) {
  // Rows of 3, 6, 9 and 12 bytes: padding of 1, 2, 3 and 0 bytes.
  for (int width : {1, 2, 3, 4, 5}) {
    RgbImage image = RgbImage::filled(width, 3, {});
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < width; ++x) {
        image.at(x, y) = {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 70), 7};
      }
    }
    const Bytes emf = writeBitmapEmf(image);
    EXPECT_EQ(emf.size() % 4, 0u) << width;
    const EmfPicture picture = readEmf(emf);
    ASSERT_EQ(picture.bitmaps.size(), 1u) << width;
    EXPECT_EQ(picture.bitmaps[0].pixels, image) << width;
    EXPECT_EQ(picture.pictureSize(), (SchemeSize{width, 3})) << width;
  }
}

TEST(EmfWriterTest, AnEmptyPictureIsRefused) {
  EXPECT_THROW(writeBitmapEmf(RgbImage{}), ESchemeError);
  EXPECT_THROW(writeBitmapEmf(RgbImage::filled(0, 5, {})), ESchemeError);
}

TEST(EmfReaderTest, TheOwnMetafileIsOneBitmapOverItsFrame) {
  const EmfPicture picture = readEmf(kOwnEmf);
  EXPECT_EQ(picture.recordCount, 3u);
  EXPECT_EQ(picture.length, kOwnEmf.size());
  EXPECT_TRUE(picture.onlyBitmaps);
  EXPECT_EQ(picture.pictureSize(), (SchemeSize{2, 2}));
  ASSERT_EQ(picture.bitmaps.size(), 1u);
  EXPECT_EQ(picture.bitmaps[0].recordType, 81u);
  EXPECT_EQ(picture.bitmaps[0].destination, (SchemeRect{0, 0, 2, 2}));
  EXPECT_EQ(picture.bitmaps[0].pixels, test::twoByTwo());
}

TEST(EmfReaderTest, APaletteBitBltIsTakenOutFromTheTop) {
  const EmfPicture picture = readEmf(emfAround(kBitBlt, 1));
  ASSERT_EQ(picture.bitmaps.size(), 1u);
  const EmfBitmap& bitmap = picture.bitmaps[0];
  EXPECT_EQ(bitmap.destination, (SchemeRect{3, 4, 5, 6}));
  const RgbPixel dark{48, 32, 16};
  const RgbPixel light{208, 224, 240};
  EXPECT_EQ(bitmap.pixels.at(0, 0), light);
  EXPECT_EQ(bitmap.pixels.at(1, 0), dark);
  EXPECT_EQ(bitmap.pixels.at(0, 1), dark);
  EXPECT_EQ(bitmap.pixels.at(1, 1), light);
  EXPECT_TRUE(picture.onlyBitmaps);
}

TEST(EmfReaderTest, AStretchBltTakesItsSourceRectangleOnly) {
  const EmfPicture picture = readEmf(emfAround(kStretchBlt, 1));
  ASSERT_EQ(picture.bitmaps.size(), 1u);
  EXPECT_EQ(picture.bitmaps[0].destination, (SchemeRect{0, 0, 4, 4}));
  EXPECT_EQ(picture.bitmaps[0].pixels, RgbImage::filled(1, 1, {0, 255, 0}));
}

TEST(EmfReaderTest, OtherRecordsAreSoundButLeaveTheDrawingToAFullPlayer) {
  const EmfPicture picture = readEmf(test::emfWithOtherRecord());
  EXPECT_EQ(picture.recordCount, 4u);
  EXPECT_EQ(picture.bitmaps.size(), 1u);
  EXPECT_FALSE(picture.onlyBitmaps);

  // A blit that is not a plain copy is not drawn here either.
  Bytes inverted = kBitBlt;
  putU32(inverted, 40, 0x00550009);  // PATINVERT
  EXPECT_FALSE(readEmf(emfAround(inverted, 1)).onlyBitmaps);
  Bytes compressed = kOwnEmf;
  putU32(compressed, test::kBitmapRecordAt + 80 + 16, 1);  // BI_RLE8
  EXPECT_FALSE(readEmf(compressed).onlyBitmaps);
}

TEST(EmfReaderTest, BytesAfterTheStoredLengthAreNotItsOwn) {
  Bytes padded = kOwnEmf;
  padded.insert(padded.end(), {1, 2, 3, 4, 5});
  EXPECT_EQ(readEmf(padded).length, kOwnEmf.size());
}

TEST(EmfReaderTest, EveryCutIsDamage) {
  for (std::size_t n = 0; n < kOwnEmf.size(); ++n) {
    const Bytes cut(kOwnEmf.begin(), kOwnEmf.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_NE(damageOf(cut), "") << n;
    // The same cut with a header that agrees with it: the record chain
    // itself now ends short.
    if (n >= test::kBitmapRecordAt && n % 4 == 0) {
      Bytes agreeing = cut;
      putU32(agreeing, test::kLengthAt, static_cast<std::uint32_t>(n));
      EXPECT_NE(damageOf(agreeing), "") << n;
    }
  }
}

struct FieldDamage {
  std::string name;
  std::size_t offset;
  std::uint32_t value;
};

class EmfDamageTest : public testing::TestWithParam<FieldDamage> {};

TEST_P(EmfDamageTest, IsRefusedWithItsText) {
  Bytes bytes = kOwnEmf;
  putU32(bytes, GetParam().offset, GetParam().value);
  const std::string damage = damageOf(bytes);
  EXPECT_NE(damage, "");
  EXPECT_EQ(damage.rfind("Метафайл фона схемы повреждён: ", 0), 0u) << damage;
}

constexpr std::size_t kBmi = test::kBitmapRecordAt + 80;

INSTANTIATE_TEST_SUITE_P(
    Fields, EmfDamageTest,
    testing::Values(FieldDamage{"NotAHeader", 0, 2}, FieldDamage{"HeaderSize0", test::kHeaderSizeAt, 0},
                    FieldDamage{"HeaderSizeBelowItsFields", test::kHeaderSizeAt, 84},
                    FieldDamage{"HeaderSizeNotWhole", test::kHeaderSizeAt, 110},
                    FieldDamage{"HeaderSizePastTheEnd", test::kHeaderSizeAt, 0x10000},
                    FieldDamage{"NoSignature", 40, 0x464D4521}, FieldDamage{"Length0", test::kLengthAt, 0},
                    FieldDamage{"LengthPastTheEnd", test::kLengthAt, 268},
                    FieldDamage{"LengthHuge", test::kLengthAt, 0xFFFFFFFF},
                    FieldDamage{"LengthNotWhole", test::kLengthAt, 262},
                    FieldDamage{"LengthShortOfTheEnd", test::kLengthAt, 260},
                    FieldDamage{"FewerRecords", test::kRecordCountAt, 2},
                    FieldDamage{"MoreRecords", test::kRecordCountAt, 4},
                    FieldDamage{"DescriptionPastTheHeader", 60, 100},
                    FieldDamage{"PixelFormatPastTheHeader", 88, 200},
                    FieldDamage{"RecordSize0", test::kBitmapSizeAt, 0},
                    FieldDamage{"RecordSize4", test::kBitmapSizeAt, 4},
                    FieldDamage{"RecordSizeNotWhole", test::kBitmapSizeAt, 134},
                    FieldDamage{"RecordSizeOverTheNext", test::kBitmapSizeAt, 140},
                    FieldDamage{"RecordSizePastTheEnd", test::kBitmapSizeAt, 0x1000},
                    FieldDamage{"RecordSizeHuge", test::kBitmapSizeAt, 0xFFFFFFFC},
                    FieldDamage{"RecordShorterThanItsFields", test::kBitmapSizeAt, 76},
                    FieldDamage{"SecondHeader", test::kBitmapRecordAt, 1},
                    FieldDamage{"EofTooShort", test::kEofRecordAt + 4, 16},
                    FieldDamage{"EofPaletteOutside", test::kEofRecordAt + 8, 2},
                    FieldDamage{"NoEof", test::kEofRecordAt, 18},
                    FieldDamage{"BitmapInfoPastTheRecord", test::kBitmapRecordAt + 48, 0x1000},
                    FieldDamage{"BitmapInfoSizeHuge", test::kBitmapRecordAt + 52, 0xFFFFFFFF},
                    FieldDamage{"BitmapInfoShort", test::kBitmapRecordAt + 52, 12},
                    FieldDamage{"BitsOverflow", test::kBitmapRecordAt + 56, 0xFFFFFFF8},
                    FieldDamage{"BitsTooFew", test::kBitmapRecordAt + 60, 8},
                    FieldDamage{"InfoHeaderPastItsBlock", kBmi, 0x1000},
                    FieldDamage{"RowsMoreThanTheBits", kBmi + 8, 3},
                    FieldDamage{"WiderThanTheBits", kBmi + 4, 0x7FFFFFFF},
                    FieldDamage{"PaletteOutside", kBmi + 14, 8}),
    [](const testing::TestParamInfo<FieldDamage>& info) { return info.param.name; });

// Every byte set to 0, 0xFF and to its neighbour value: either a sound
// metafile or an ESchemeError, and the background built on it answers
// without throwing.
TEST(EmfReaderTest, AnyChangedByteIsReadOrRefused) {
  for (const Bytes& original : {kOwnEmf, emfAround(kBitBlt, 1), emfAround(kStretchBlt, 1)}) {
    for (std::size_t at = 0; at < original.size(); ++at) {
      for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(original[at] + 1)}) {
        Bytes bytes = original;
        bytes[at] = value;
        try {
          readEmf(bytes);
        } catch (const ESchemeError&) {
        }
        const TSchemeBackground background = TSchemeBackground::FromBlock(bytes);
        EXPECT_NO_THROW(background.OwnBitmap()) << at;
        EXPECT_NO_THROW(background.PictureSize()) << at;
      }
    }
  }
}

}  // namespace
}  // namespace lir
