// The stored forms of the scheme objects against bytes written out by hand
// from their layout tables, and what reading makes of damaged records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeError.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/SchemeObjectStream.h"
#include "core/scheme/TrendLabel.h"
#include "tests/core/scheme/SchemeTestSupport.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes saved(const TvxSchemeObject& object) {
  ByteWriter out;
  object.SaveToStream(out);
  return out.take();
}

std::unique_ptr<TvxSchemeObject> readOne(const Bytes& bytes) {
  ByteReader in{std::span<const std::uint8_t>(bytes)};
  auto object = ReadSchemeObject(in);
  EXPECT_TRUE(in.atEnd());
  return object;
}

std::string errorOf(const Bytes& bytes) {
  ByteReader in{std::span<const std::uint8_t>(bytes)};
  try {
    ReadSchemeObject(in);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// The right-turn template with its end arrowhead, visible and reserved.
const Bytes kTrajectory = {
    0x64, 0x00,                                                  // kind 100
    0x03,                                                        // flags: visible, reserved
    0x03, 0x00, 0x00, 0x00,                                      // 3 points
    0x32, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00,  // (50, 50) radius 0
    0x0A, 0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x14, 0x00,  // (10, 50) radius 20
    0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00,  // (10, 10) radius 0
    0x01,                                                        // end arrowhead
};

// "Ф1" at (10, 20).
const Bytes kLabel = {
    0xC8, 0x00,              // kind 200
    0x0A, 0x00, 0x00, 0x00,  // left 10
    0x14, 0x00, 0x00, 0x00,  // top 20
    0x02,                    // 2 characters
    0xD4, 0x31,              // "Ф1" in Windows-1251
};

// Pictogram SO4 at (5,6)–(37,38), address 2, turned by 90°.
const Bytes kPictogram = {
    0x2C, 0x01,              // kind 300
    0x05, 0x00, 0x00, 0x00,  // left 5
    0x06, 0x00, 0x00, 0x00,  // top 6
    0x25, 0x00, 0x00, 0x00,  // right 37
    0x26, 0x00, 0x00, 0x00,  // bottom 38
    0x03, 0x00, 0x00, 0x00,  // index 3: "SO4"
    0x02,                    // address 2
    0x00, 0x00, 0xB4, 0x42,  // 90.0f
};

TEST(SchemeObjectStreamTest, TrajectoryIsStoredAsLaidOut) {
  EXPECT_EQ(saved(*makeArrow({{50, 50}, {10, 50, 20}, {10, 10}}, true)), kTrajectory);

  auto object = readOne(kTrajectory);
  auto* arrow = dynamic_cast<TvxArrow*>(object.get());
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Flags(), 0x03);
  ASSERT_EQ(arrow->Points().Count(), 3);
  EXPECT_EQ(arrow->Points().Items(1).Position(), (SchemePoint{10, 50}));
  EXPECT_EQ(arrow->Points().Items(1).Radius(), 20);
  EXPECT_EQ(arrow->Points().Items(1).EffectiveRadius(), 20) << "the geometry is derived on reading";
  EXPECT_TRUE(arrow->Points().HasEndArrowhead());
  EXPECT_FALSE(arrow->Points().HasStartArrowhead());
  EXPECT_EQ(arrow->Points().LineColor(), TvxArrowPoints::kDefaultLineColor) << "the colour is not stored";
}

TEST(SchemeObjectStreamTest, TrajectoryRoundTripKeepsFlagsSignsAndArrowheads) {
  auto arrow = makeArrow({{-5, 40000}, {300, -2, 7}}, true, true);
  arrow->SetSelected(true);
  arrow->SetVisible(false);
  arrow->Points().SetLineColor(0x00FF00);
  const Bytes bytes = saved(*arrow);
  // (−5, 40000 wrapped to 16 bits: −25536).
  const Bytes head = {0x64, 0x00, 0x06, 0x02, 0x00, 0x00, 0x00, 0xFB, 0xFF, 0xFF, 0xFF, 0x40, 0x9C, 0xFF, 0xFF};
  ASSERT_EQ(bytes.size(), 7u + 20u + 1u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 15), head);
  EXPECT_EQ(bytes.back(), 0x03) << "both arrowheads";

  auto owned = readOne(bytes);
  auto* copy = dynamic_cast<TvxArrow*>(owned.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(saved(*copy), bytes);
}

TEST(SchemeObjectStreamTest, LabelIsStoredAsLaidOut) {
  TvxTrendLabel label;
  label.SetBounds({10, 20, 99, 99});
  label.SetText("Ф1");
  EXPECT_EQ(saved(label), kLabel);

  auto owned = readOne(kLabel);
  auto* read = dynamic_cast<TvxTrendLabel*>(owned.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text(), "Ф1");
  EXPECT_EQ(read->Rect(), (SchemeRect{10, 20, 0, 0})) << "right and bottom come from the text later";
}

TEST(SchemeObjectStreamTest, ALabelLongerThan255CharactersStoresItsFirst255) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += i < 255 ? "Ж" : "z";  // two UTF-8 bytes, one in Windows-1251
  TvxTrendLabel label;
  label.SetText(text);
  const Bytes bytes = saved(label);
  ASSERT_EQ(bytes.size(), 11u + 255u);
  EXPECT_EQ(bytes[10], 255);
  EXPECT_EQ(bytes.back(), 0xC6) << "the 255th character, 'Ж'";

  auto owned = readOne(bytes);
  auto* read = dynamic_cast<TvxTrendLabel*>(owned.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Text(), text.substr(0, 2 * 255));
}

TEST(SchemeObjectStreamTest, PictogramIsStoredAsLaidOut) {
  TvxImage image;
  image.SetBounds({5, 6, 37, 38});
  image.SetPictogram(3);
  image.SetAddress(2);
  image.SetAngle(90);
  EXPECT_EQ(saved(image), kPictogram);

  auto owned = readOne(kPictogram);
  auto* read = dynamic_cast<TvxImage*>(owned.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Rect(), (SchemeRect{5, 6, 37, 38}));
  EXPECT_EQ(read->PictogramIndex(), 3);
  EXPECT_EQ(PictogramResourceName(read->PictogramIndex()), "SO4");
  EXPECT_EQ(read->Address(), 2);
  EXPECT_EQ(read->Angle(), 90.0f);
}

TEST(SchemeObjectStreamTest, ANonFiniteAngleReadsAsZero) {
  for (const Bytes& angle :
       {Bytes{0x00, 0x00, 0xC0, 0x7F}, Bytes{0x00, 0x00, 0x80, 0x7F}, Bytes{0x00, 0x00, 0x80, 0xFF}}) {
    Bytes bytes = kPictogram;
    std::copy(angle.begin(), angle.end(), bytes.end() - 4);
    auto owned = readOne(bytes);
    auto* read = dynamic_cast<TvxImage*>(owned.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Angle(), 0.0f);
  }
}

TEST(SchemeObjectStreamTest, APictogramIndexWithoutPictogramFails) {
  for (std::uint8_t index : {std::uint8_t{13}, std::uint8_t{0xFF}}) {  // 0xFF: -1, none
    Bytes bytes = kPictogram;
    std::fill(bytes.begin() + 18, bytes.begin() + 22, index);
    EXPECT_EQ(errorOf(bytes), kPictogramNotFound);
  }
  Bytes first = kPictogram;
  first[18] = 0;
  EXPECT_NE(readOne(first), nullptr) << "SO1";
}

// Bytes of a trajectory record with `count` points all at (1, 2).
Bytes trajectoryOf(std::int32_t count, std::size_t pointsStored) {
  ByteWriter out;
  out.i16(100);
  out.u8(3);
  out.i32(count);
  for (std::size_t i = 0; i < pointsStored; ++i) {
    out.i32(1);
    out.i32(2);
    out.i16(0);
  }
  out.u8(1);
  return out.take();
}

TEST(SchemeObjectStreamTest, ATrajectoryOf76PointsIsReadAndOf77IsSkippedWhole) {
  ASSERT_NE(readOne(trajectoryOf(76, 76)), nullptr);

  // The rejected record, then a label: the label is still found.
  Bytes bytes = trajectoryOf(77, 77);
  bytes.insert(bytes.end(), kLabel.begin(), kLabel.end());
  ByteReader in{std::span<const std::uint8_t>(bytes)};
  EXPECT_EQ(ReadSchemeObject(in), nullptr);
  EXPECT_EQ(in.position(), 7u + 770u + 1u);
  auto label = ReadSchemeObject(in);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetKind(), skTrendLabel);
}

TEST(SchemeObjectStreamTest, ImpossiblePointCountsFailWithAText) {
  struct Case {
    std::int32_t count;
    std::size_t stored;
    const char* says;
  };
  for (const Case& c : {Case{-1, 0, "отрицательное число точек (-1)"},
                        Case{std::numeric_limits<std::int32_t>::min(), 3, "отрицательное число точек (-2147483648)"},
                        Case{77, 76, "из 77 точек обрывается"},
                        Case{std::numeric_limits<std::int32_t>::max(), 2, "из 2147483647 точек обрывается"}}) {
    const std::string error = errorOf(trajectoryOf(c.count, c.stored));
    EXPECT_NE(error.find(c.says), std::string::npos) << c.count << ": " << error;
  }
}

TEST(SchemeObjectStreamTest, UnknownKindsFail) {
  for (std::int16_t kind : {std::int16_t{0}, std::int16_t{101}, std::int16_t{400}, std::int16_t{-100}}) {
    Bytes bytes = kLabel;
    bytes[0] = static_cast<std::uint8_t>(kind & 0xFF);
    bytes[1] = static_cast<std::uint8_t>((kind >> 8) & 0xFF);
    EXPECT_EQ(errorOf(bytes), kUnknownSchemeObject) << kind;
  }
  EXPECT_EQ(ClassForKind(100)->create()->GetKind(), skArrow);
  EXPECT_STREQ(ClassForKind(300)->name, "TvxImage");
  EXPECT_EQ(ClassForKind(0), nullptr);
}

TEST(SchemeObjectStreamTest, EveryTruncationFailsWithoutReadingPastTheEnd) {
  const Bytes empty = saved(TvxArrow());
  for (const Bytes* record : {&kTrajectory, &kLabel, &kPictogram, &empty}) {
    for (std::size_t length = 0; length < record->size(); ++length) {
      const Bytes cut(record->begin(), record->begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_FALSE(errorOf(cut).empty()) << "kind " << int((*record)[0]) << ", " << length << " bytes";
    }
  }
}

TEST(SchemeObjectStreamTest, AnEmptyTrajectoryKeepsNoArrowheads) {
  const Bytes bytes = {0x64, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x03};
  auto owned = readOne(bytes);
  auto* read = dynamic_cast<TvxArrow*>(owned.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Points().Count(), 0);
  EXPECT_EQ(read->Points().ArrowheadFlags(), 0);
  EXPECT_EQ(saved(*read), (Bytes{0x64, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace lir
