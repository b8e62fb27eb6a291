// The scheme's background on screen: the own bitmap metafile drawn pixel for
// pixel where its frame lies, other metafiles through the system converters,
// the placeholder for what cannot be drawn, and picture files turned into the
// background the project stores.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/scheme/EmfWriter.h"
#include "core/scheme/SchemeBackground.h"
#include "core/scheme/SchemeError.h"
#include "gui/scheme/RgbImageConversion.h"
#include "gui/scheme/SchemeBackgroundPainter.h"
#include "tests/core/scheme/BackgroundTestFiles.h"

namespace lir::gui {
namespace {

using test::Bytes;

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kDark = qRgb(10, 20, 30);
const QRgb kPlaceholderFill = qRgb(0xE0, 0xE0, 0xE0);

// The background painted onto a canvas of `canvas` filled with `ground`.
QImage painted(const TSchemeBackground& background, QSize canvas, const QRect& target, QRgb ground = kBlack) {
  QImage image(canvas, QImage::Format_RGB32);
  image.fill(ground);
  QPainter painter(&image);
  PaintSchemeBackground(painter, target, background);
  painter.end();
  return image;
}

// Close to a colour, for what a converter may smooth.
bool near(QRgb a, QRgb b, int tolerance = 24) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

Bytes encoded(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return Bytes(data.begin(), data.end());
}

// A 1 × 1 GIF whose one pixel is palette colour 0, red.
const Bytes kRedGif = {
    'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00,  // 1 × 1
    0x80, 0x00, 0x00,                                      // a global palette of 2 colours
    0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,                    // red, black
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,  // image at (0, 0), 1 × 1
    0x02, 0x02, 0x44, 0x01, 0x00,                          // LZW: clear, 0, end
    0x3B,                                                  // trailer
};

TEST(SchemeBackgroundPainterTest, TheOwnMetafileIsDrawnPixelForPixelOverItsTarget) {
  const TSchemeBackground background = TSchemeBackground::FromBlock(test::kOwnEmf);
  // Each source pixel covers a 20 × 20 square of the target at (10, 0).
  const QImage image = painted(background, QSize(60, 40), QRect(10, 0, 40, 40));
  EXPECT_EQ(image.pixel(10, 0), kRed);
  EXPECT_EQ(image.pixel(29, 19), kRed);
  EXPECT_EQ(image.pixel(30, 0), kGreen);
  EXPECT_EQ(image.pixel(49, 19), kGreen);
  EXPECT_EQ(image.pixel(10, 20), kBlue);
  EXPECT_EQ(image.pixel(30, 39), kDark);
  EXPECT_EQ(image.pixel(9, 10), kBlack) << "nothing left of the target";
  EXPECT_EQ(image.pixel(50, 10), kBlack) << "nothing right of the target";

  // Stretched 300 times, the picture still reaches the target's last pixel.
  const QImage large = painted(background, QSize(600, 600), QRect(0, 0, 600, 600));
  EXPECT_EQ(large.pixel(599, 599), kDark);
  EXPECT_EQ(large.pixel(299, 0), kRed);
  EXPECT_EQ(large.pixel(300, 0), kGreen);
}

// Every byte of the own metafile changed: whatever of it still reads is
// drawn by the scheme or a converter, the rest as the placeholder, and
// nothing is drawn outside the target (the sanitizer build runs this too).
TEST(SchemeBackgroundPainterTest, AnyChangedByteIsDrawnOrReplacedInsideTheTarget) {
  for (std::size_t at = 0; at < test::kOwnEmf.size(); ++at) {
    for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
      Bytes bytes = test::kOwnEmf;
      bytes[at] = value;
      const QImage image = painted(TSchemeBackground::FromBlock(bytes), QSize(24, 24), QRect(2, 2, 20, 20));
      EXPECT_EQ(image.pixel(0, 0), kBlack) << at << " " << int(value);
      EXPECT_EQ(image.pixel(23, 23), kBlack) << at << " " << int(value);
    }
  }
}

TEST(SchemeBackgroundPainterTest, AnEmptyBackgroundDrawsNothing) {
  const QImage image = painted(TSchemeBackground{}, QSize(20, 20), QRect(0, 0, 20, 20));
  EXPECT_EQ(image.pixel(10, 10), kBlack);
}

TEST(SchemeBackgroundPainterTest, AnotherEnhancedMetafileIsDrawnThroughTheConverter) {
  const TSchemeBackground background = TSchemeBackground::FromBlock(test::emfWithOtherRecord());
  const QImage image = painted(background, QSize(40, 40), QRect(0, 0, 40, 40));
  EXPECT_TRUE(near(image.pixel(3, 3), kRed)) << std::hex << image.pixel(3, 3);
  EXPECT_TRUE(near(image.pixel(36, 3), kGreen)) << std::hex << image.pixel(36, 3);
  EXPECT_TRUE(near(image.pixel(3, 36), kBlue)) << std::hex << image.pixel(3, 36);
  EXPECT_TRUE(near(image.pixel(36, 36), kDark)) << std::hex << image.pixel(36, 36);
}

TEST(SchemeBackgroundPainterTest, APlaceableMetafileIsDrawnThroughLibwmfOverItsBox) {
  // The rectangle (100, 100)–(900, 400) of the 1000 × 500 box, outlined in
  // black, lies at (20, 20)–(180, 80) of a 200 × 100 target.
  const TSchemeBackground background = TSchemeBackground::FromBlock(test::kPlaceableWmf);
  const QImage image = painted(background, QSize(200, 100), QRect(0, 0, 200, 100), kWhite);
  auto darkAround = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (qGray(image.pixel(x + dx, y + dy)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(darkAround(20, 50)) << "left edge";
  EXPECT_TRUE(darkAround(180, 50)) << "right edge";
  EXPECT_TRUE(darkAround(100, 20)) << "top edge";
  EXPECT_EQ(image.pixel(100, 50), kWhite) << "the rectangle is not filled";
  EXPECT_EQ(image.pixel(5, 5), kWhite) << "outside the rectangle";
}

struct JunkRow {
  std::string name;
  Bytes bytes;
};

Bytes ownEmfWithRecordSize(std::uint8_t size) {
  Bytes bytes = test::kOwnEmf;
  bytes[test::kBitmapSizeAt] = size;
  return bytes;
}

Bytes wmfWithoutEnd() {
  Bytes bytes = test::kPlaceableWmf;
  bytes[78] = 0x01;
  return bytes;
}

Bytes emfSignatureOnly() {
  Bytes bytes(100, 0x33);
  bytes[40] = 0x20;
  bytes[41] = 0x45;
  bytes[42] = 0x4D;
  bytes[43] = 0x46;
  return bytes;
}

class SchemeBackgroundJunkTest : public testing::TestWithParam<JunkRow> {};

TEST_P(SchemeBackgroundJunkTest, IsDrawnAsThePlaceholderAndKeptAsItIs) {
  const TSchemeBackground background = TSchemeBackground::FromBlock(GetParam().bytes);
  ASSERT_FALSE(background.empty());
  EXPECT_EQ(background.bytes(), GetParam().bytes);
  const QImage image = painted(background, QSize(200, 100), QRect(0, 0, 200, 100));
  EXPECT_EQ(image.pixel(100, 5), kPlaceholderFill);
  EXPECT_EQ(image.pixel(5, 95), kPlaceholderFill);
  bool cross = false;
  for (int y = 8; y <= 12; ++y) cross = cross || qGray(image.pixel(20, y)) < qGray(kPlaceholderFill) - 40;
  EXPECT_TRUE(cross) << "the cross passes near (20, 10)";
  EXPECT_THROW(BackgroundFromImageFile(GetParam().bytes), ESchemeError);
  EXPECT_THROW(RotateSchemeBackground(background, 90), ESchemeError);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SchemeBackgroundJunkTest,
    testing::Values(JunkRow{"RecordSizeZero", ownEmfWithRecordSize(0)},
                    JunkRow{"RecordSizeNotWhole", ownEmfWithRecordSize(0x86)},
                    JunkRow{"SignatureOnly", emfSignatureOnly()}, JunkRow{"WmfWithoutEnd", wmfWithoutEnd()},
                    JunkRow{"GifThatIsNot", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3}},
                    JunkRow{"BitmapThatIsNot", Bytes{'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}),
    [](const testing::TestParamInfo<JunkRow>& info) { return info.param.name; });

TEST(SchemeBackgroundPainterTest, RasterFilesBecomeTheOwnMetafile) {
  const QImage picture = toQImage(test::twoByTwo());
  for (const char* format : {"BMP", "PNG"}) {
    const TSchemeBackground background = BackgroundFromImageFile(encoded(picture, format));
    EXPECT_EQ(background.format(), TBackgroundFormat::Metafile) << format;
    EXPECT_EQ(background.bytes(), test::kOwnEmf) << format;
  }
  const TSchemeBackground jpeg = BackgroundFromImageFile(encoded(picture, "JPEG"));
  EXPECT_EQ(jpeg.format(), TBackgroundFormat::Metafile);
  EXPECT_EQ(jpeg.PictureSize(), (SchemeSize{2, 2}));

  const TSchemeBackground gif = BackgroundFromImageFile(kRedGif);
  EXPECT_EQ(gif.OwnBitmap(), RgbImage::filled(1, 1, {255, 0, 0}));
}

TEST(SchemeBackgroundPainterTest, ATransparentPixelIsLaidOnWhite) {
  QImage clear(1, 1, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  EXPECT_EQ(BackgroundFromImageFile(encoded(clear, "PNG")).OwnBitmap(), RgbImage::filled(1, 1, {255, 255, 255}));
}

TEST(SchemeBackgroundPainterTest, MetafileFilesAreKeptByteForByte) {
  for (const Bytes& metafile : {test::emfWithOtherRecord(), test::kPlaceableWmf}) {
    EXPECT_EQ(BackgroundFromImageFile(metafile).bytes(), metafile);
    EXPECT_EQ(BackgroundFromBlock(metafile).bytes(), metafile);
  }
}

TEST(SchemeBackgroundPainterTest, AStoredRasterBlockBecomesTheOwnMetafileAndJunkStaysAsItIs) {
  EXPECT_EQ(BackgroundFromBlock(encoded(toQImage(test::twoByTwo()), "BMP")).bytes(), test::kOwnEmf);
  const Bytes brokenGif = {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3};
  const TSchemeBackground kept = BackgroundFromBlock(brokenGif);
  EXPECT_EQ(kept.format(), TBackgroundFormat::Gif);
  EXPECT_EQ(kept.bytes(), brokenGif);
  EXPECT_TRUE(BackgroundFromBlock(Bytes{1, 2, 3}).empty());
}

TEST(SchemeBackgroundPainterTest, TurningTheOwnMetafileIsTheCoresTurn) {
  const TSchemeBackground own = TSchemeBackground::FromBlock(test::kOwnEmf);
  EXPECT_EQ(RotateSchemeBackground(own, 90), RotateBackground(own, 90));
}

TEST(SchemeBackgroundPainterTest, AnotherMetafileIsDrawnAtItsSizeThenTurned) {
  // Drawn at 96 × 48 px, the outline's left edge near x = 9.6 for rows 9.6
  // to 38.4. A half turn through (−48, −24) and (h div 2, w div 2) = (24, 48)
  // sends (x, y) to (72 − x, 72 − y): the left edge lands near x = 62 on the
  // rows from 34 down, and the upper half of the canvas is left white.
  const TSchemeBackground turned =
      RotateSchemeBackground(TSchemeBackground::FromBlock(test::kPlaceableWmf), 180);
  const RgbImage pixels = turned.OwnBitmap();
  ASSERT_EQ(pixels.width, 96);
  ASSERT_EQ(pixels.height, 48);
  bool edge = false;
  for (int x = 58; x <= 66; ++x) edge = edge || pixels.at(x, 40).r < 128;
  EXPECT_TRUE(edge);
  EXPECT_EQ(pixels.at(30, 10), (RgbPixel{255, 255, 255}));
}

}  // namespace
}  // namespace lir::gui
