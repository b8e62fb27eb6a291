// The background as the project stores it: metafiles kept byte for byte
// through reading and saving a project, raster pictures stored as the
// scheme's own metafile, and RotateBackground's turn of the picture.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Project.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/scheme/EmfWriter.h"
#include "core/scheme/SchemeBackground.h"
#include "core/scheme/SchemeError.h"
#include "tests/core/projectfiles/ProjectFileTestSupport.h"
#include "tests/core/scheme/BackgroundTestFiles.h"

namespace lir {
namespace {

using test::Bytes;

constexpr RgbPixel kRed{255, 0, 0};
constexpr RgbPixel kGreen{0, 255, 0};
constexpr RgbPixel kBlue{0, 0, 255};
constexpr RgbPixel kDark{10, 20, 30};
constexpr RgbPixel kWhite{255, 255, 255};

RgbImage picture(int w, int h, std::vector<RgbPixel> rows) {
  RgbImage image = RgbImage::filled(w, h, {});
  image.pixels = std::move(rows);
  return image;
}

TEST(SchemeBackgroundTest, MetafilesComeBackByteForByteThroughAProjectFile) {
  for (const Bytes& metafile : {test::emfWithOtherRecord(), test::kPlaceableWmf, test::kOwnEmf}) {
    const TSchemeBackground background = TSchemeBackground::FromBlock(metafile);
    ASSERT_EQ(background.format(), TBackgroundFormat::Metafile);
    TProject original;
    original.Scheme().SetBackground(background.bytes());
    const Bytes file = test::saved(original);
    TProject read;
    TSilentPrompts prompts;
    ASSERT_EQ(LoadProjectFile(file, read, test::sampleModels(), prompts).Error, "");
    const TSchemeBackground again = TSchemeBackground::FromBlock(read.Scheme().Background());
    EXPECT_EQ(again.bytes(), metafile);
    EXPECT_EQ(again, background);
    EXPECT_EQ(test::saved(read), file);
  }
}

TEST(SchemeBackgroundTest, ABlockOfNoKnownFormatIsIgnoredAndRasterIsKeptForTheWindow) {
  const TSchemeBackground junk = TSchemeBackground::FromBlock(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_TRUE(junk.empty());
  EXPECT_EQ(junk.format(), TBackgroundFormat::None);

  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  const TSchemeBackground raster = TSchemeBackground::FromBlock(gif);
  EXPECT_EQ(raster.format(), TBackgroundFormat::Gif);
  EXPECT_EQ(raster.bytes(), gif);
  EXPECT_TRUE(raster.OwnBitmap().empty());
  EXPECT_EQ(raster.PictureSize(), (SchemeSize{0, 0}));
}

TEST(SchemeBackgroundTest, PixelsBecomeTheOwnMetafileAndAreDrawnBack) {
  TSchemeBackground background = TSchemeBackground::FromImage(test::twoByTwo());
  EXPECT_EQ(background.format(), TBackgroundFormat::Metafile);
  EXPECT_EQ(background.bytes(), test::kOwnEmf);
  EXPECT_EQ(background.OwnBitmap(), test::twoByTwo());
  EXPECT_EQ(background.PictureSize(), (SchemeSize{2, 2}));
  background.Clear();
  EXPECT_TRUE(background.empty());
  EXPECT_TRUE(TSchemeBackground::FromImage(RgbImage{}).empty());
}

TEST(SchemeBackgroundTest, OnlyTheOwnKindOfMetafileIsDrawnByTheCore) {
  EXPECT_TRUE(TSchemeBackground::FromBlock(test::emfWithOtherRecord()).OwnBitmap().empty());
  const TSchemeBackground wmf = TSchemeBackground::FromBlock(test::kPlaceableWmf);
  EXPECT_TRUE(wmf.OwnBitmap().empty());
  EXPECT_EQ(wmf.PictureSize(), (SchemeSize{96, 48}));
}

TEST(SchemeBackgroundTest, AFrameOfAbsurdSizeIsNotDrawn) {
  Bytes huge = test::kOwnEmf;
  huge[34] = 0x7F;  // frame right 0x7F0035: over 300 000 px
  huge[38] = 0x7F;  // frame bottom likewise
  const TSchemeBackground background = TSchemeBackground::FromBlock(huge);
  EXPECT_TRUE(background.OwnBitmap().empty());
}

struct TurnRow {
  std::string name;
  double degrees;
  std::vector<RgbPixel> expected;  // 2 × 2, rows from the top
};

class BackgroundTurnTest : public testing::TestWithParam<TurnRow> {};

// Positive angles turn clockwise on the screen, whose y axis points down.
TEST_P(BackgroundTurnTest, TurnsTheOwnBitmap) {
  const TSchemeBackground original = TSchemeBackground::FromImage(test::twoByTwo());
  const TSchemeBackground turned = RotateBackground(original, GetParam().degrees);
  const RgbImage expected = picture(2, 2, GetParam().expected);
  EXPECT_EQ(turned.OwnBitmap(), expected);
  EXPECT_EQ(turned.bytes(), writeBitmapEmf(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, BackgroundTurnTest,
    testing::Values(TurnRow{"By0", 0, {kRed, kGreen, kBlue, kDark}},
                    TurnRow{"By90", 90, {kBlue, kRed, kDark, kGreen}},
                    TurnRow{"By180", 180, {kDark, kBlue, kGreen, kRed}},
                    TurnRow{"By270", 270, {kGreen, kDark, kRed, kBlue}},
                    TurnRow{"ByMinus90", -90, {kGreen, kDark, kRed, kBlue}},
                    TurnRow{"By360", 360, {kRed, kGreen, kBlue, kDark}}),
    [](const testing::TestParamInfo<TurnRow>& info) { return info.param.name; });

TEST(SchemeBackgroundTest, AWidePictureTurnedKeepsItsSizeAndLosesWhatFallsOutside) {
  // Through (−1, −1), the turn, and (h div 2, w div 2) = (1, 1): source
  // pixel (x, y) lands on (1 − y, x), so the third column falls below the
  // canvas and the turned picture leaves the right column white.
  const RgbPixel a{1, 1, 1}, b{2, 2, 2}, c{3, 3, 3}, d{4, 4, 4}, e{5, 5, 5}, f{6, 6, 6};
  const RgbImage wide = picture(3, 2, {a, b, c, d, e, f});
  EXPECT_EQ(rotateImage(wide, 90), picture(3, 2, {d, a, kWhite, e, b, kWhite}));
}

TEST(SchemeBackgroundTest, AnOddAngleLeavesTheCornersWhite) {
  const RgbImage turned = rotateImage(RgbImage::filled(4, 4, {0, 0, 0}), 45);
  ASSERT_EQ(turned.width, 4);
  ASSERT_EQ(turned.height, 4);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 3}, std::pair{3, 3}}) {
    EXPECT_EQ(turned.at(x, y), kWhite) << x << "," << y;
  }
  EXPECT_EQ(turned.at(1, 1), (RgbPixel{0, 0, 0}));
  EXPECT_EQ(turned.at(2, 2), (RgbPixel{0, 0, 0}));
}

TEST(SchemeBackgroundTest, APictureTheCoreCannotDrawIsNotTurnedHere) {
  EXPECT_THROW(RotateBackground(TSchemeBackground::FromBlock(test::kPlaceableWmf), 90), ESchemeError);
  EXPECT_THROW(RotateBackground(TSchemeBackground::FromBlock(test::emfWithOtherRecord()), 90), ESchemeError);
  EXPECT_TRUE(RotateBackground(TSchemeBackground{}, 90).empty());
}

}  // namespace
}  // namespace lir
