// The objects block of the project file against bytes written out by hand:
// groups in row order with the number of objects actually written, the
// trailer of allowed pairs, a stored group count that differs from the rows
// the project has, records that are rejected, and records that fail.
#include "core/scheme/SchemeObjectsBlock.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeError.h"
#include "core/scheme/SchemeImage.h"
#include "core/scheme/SchemeModel.h"
#include "core/scheme/TrendLabel.h"
#include "tests/core/scheme/SchemeTestSupport.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes i32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
}

// Three rows, as a project with three grid directions has them.
class SchemeBlockTest : public ::testing::Test {
 protected:
  void SetUp() override { setRows(3); }
  void setRows(int count) {
    std::vector<TSchemeRowKey> keys;
    for (int r = 0; r < count; ++r) keys.push_back({&ids_[static_cast<std::size_t>(r)], std::to_string(r + 1) + "Т"});
    scheme_.SyncRows(keys);
  }
  Bytes written() const {
    ByteWriter out;
    WriteSchemeObjectsBlock(out, scheme_);
    return out.take();
  }
  void read(const Bytes& block) { ReadSchemeObjectsBlock(block, scheme_); }

  int ids_[8] = {};
  TSchemeModel scheme_;
};

// A straight trajectory (10,140) → (10,10) with its end arrowhead.
const Bytes kStraight = Bytes{0x64, 0x00,                                   // kind 100
                              0x03,                                         // flags: visible, reserved
                              0x02, 0x00, 0x00, 0x00,                       // 2 points
                              0x0A, 0x00, 0x00, 0x00, 0x8C, 0x00, 0x00, 0x00, 0x00, 0x00,  // (10, 140) r0
                              0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00,  // (10, 10) r0
                              0x01};                                        // end arrowhead
// A label at (5, 6) reading "3Т" in Windows-1251.
const Bytes kLabel = Bytes{0xC8, 0x00,                          // kind 200
                           0x05, 0x00, 0x00, 0x00,              // left
                           0x06, 0x00, 0x00, 0x00,              // top
                           0x02, 0x33, 0xD2};                   // "3Т"
// Rows 0 and 2 may conflict.
const Bytes kTrailer = Bytes{'A', 'L', 'W', 'D',                // tag
                             0x01,                              // version
                             0x06, 0x00, 0x00, 0x00,            // 6 bytes follow
                             0x01, 0x00,                        // one pair
                             0x00, 0x00, 0x02, 0x00};           // rows 0 and 2

const Bytes kBlock = i32(3) +                   // three groups
                     i32(0) + i32(1) + kStraight +  // row 0: the trajectory
                     i32(1) + i32(0) +              // row 1: nothing
                     i32(2) + i32(1) + kLabel +     // row 2: the label
                     kTrailer;

TEST_F(SchemeBlockTest, WritesGroupsInRowOrderAndTheAllowedPairsAfterThem) {
  scheme_.Add(makeArrow({{10, 140}, {10, 10}}, true), 0);
  auto label = std::make_unique<TvxTrendLabel>();
  label->SetBounds({5, 6, 30, 20});
  scheme_.Add(std::move(label), 2);
  scheme_.RefreshLabelTexts();
  scheme_.SetAllowed(2, 0, true);
  EXPECT_EQ(written(), kBlock);
  // Without allowed pairs the block ends with its last group, as files of
  // the old program do.
  scheme_.SetAllowed(0, 2, false);
  EXPECT_EQ(written(), Bytes(kBlock.begin(), kBlock.end() - static_cast<std::ptrdiff_t>(kTrailer.size())));
}

TEST_F(SchemeBlockTest, ReadsObjectsIntoTheirRowsAndTheAllowedPairs) {
  read(kBlock);
  ASSERT_EQ(scheme_.ObjectCount(), 2);
  const auto* arrow = dynamic_cast<const TvxArrow*>(scheme_.RowObjects(0)[0]);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->Points().Count(), 2);
  EXPECT_EQ(arrow->Points().Items(0).Position(), (SchemePoint{10, 140}));
  EXPECT_TRUE(arrow->Points().HasEndArrowhead());
  EXPECT_TRUE(scheme_.RowObjects(1).empty());
  const auto* label = dynamic_cast<const TvxTrendLabel*>(scheme_.RowObjects(2)[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "3Т");
  EXPECT_EQ(scheme_.AllowedPairs(), (std::vector<SchemeGroupPair>{{0, 2}}));
  // Drawn row by row.
  EXPECT_EQ(scheme_.Object(0), arrow);
  EXPECT_EQ(written(), kBlock);
}

TEST_F(SchemeBlockTest, MoreStoredGroupsThanRowsReadsOnlyTheRowsAndStillFindsTheTrailer) {
  setRows(2);
  const Bytes block = i32(3) + i32(0) + i32(1) + kStraight + i32(1) + i32(1) + kLabel + i32(2) + i32(1) +
                      kStraight + Bytes{'A', 'L', 'W', 'D', 1, 6, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  read(block);
  EXPECT_EQ(scheme_.ObjectCount(), 2) << "the third group has no row";
  EXPECT_EQ(scheme_.AllowedPairs(), (std::vector<SchemeGroupPair>{{0, 1}}));
}

TEST_F(SchemeBlockTest, FewerStoredGroupsThanRowsLeavesTheOtherRowsEmptyAndNeverReadsOn) {
  // One group, then bytes of whatever section follows: no trailer there.
  read(i32(1) + i32(0) + i32(1) + kStraight + Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x64, 0x00});
  EXPECT_EQ(scheme_.ObjectCount(), 1);
  EXPECT_TRUE(scheme_.RowObjects(1).empty());
  EXPECT_TRUE(scheme_.RowObjects(2).empty());
  EXPECT_TRUE(scheme_.AllowedPairs().empty());
}

TEST_F(SchemeBlockTest, ATooLongTrajectoryIsLeftOutAndTheCountIsWhatIsWrittenAgain) {
  Bytes tooLong = Bytes{0x64, 0x00, 0x03} + i32(77);
  for (int i = 0; i < 77; ++i) tooLong = tooLong + i32(i) + i32(i) + Bytes{0, 0};
  tooLong.push_back(0x01);
  read(i32(1) + i32(0) + i32(3) + kStraight + tooLong + kLabel);
  ASSERT_EQ(scheme_.RowObjects(0).size(), 2u);
  // Written again: two objects, never the three records once stored.
  const Bytes again = written();
  EXPECT_EQ(Bytes(again.begin() + 8, again.begin() + 12), i32(2));
}

TEST_F(SchemeBlockTest, TrailersThatAreNotOursAllowNothing) {
  const Bytes groups = i32(1) + i32(0) + i32(1) + kStraight;
  const std::vector<Bytes> trailers = {
      {},                                                      // none
      {'A', 'L', 'W'},                                         // too short for a tag
      {'A', 'L', 'W', 'X', 1, 6, 0, 0, 0, 1, 0, 0, 0, 2, 0},   // another tag
      {'A', 'L', 'W', 'D', 1, 60, 0, 0, 0, 1, 0, 0, 0, 2, 0},  // length beyond the block
      {'A', 'L', 'W', 'D', 0, 6, 0, 0, 0, 1, 0, 0, 0, 2, 0},   // version 0
  };
  for (const Bytes& trailer : trailers) {
    read(groups + trailer);
    EXPECT_EQ(scheme_.ObjectCount(), 1);
    EXPECT_TRUE(scheme_.AllowedPairs().empty()) << trailer.size();
  }
  // A later version with more after the pairs: the pairs are read.
  read(groups + Bytes{'A', 'L', 'W', 'D', 2, 8, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0xAB, 0xCD});
  EXPECT_EQ(scheme_.AllowedPairs(), (std::vector<SchemeGroupPair>{{0, 2}}));
}

TEST_F(SchemeBlockTest, ARecordThatFailsLeavesTheSchemeAsItWas) {
  read(kBlock);
  const Bytes before = written();
  const Bytes badPictogram = Bytes{0x2C, 0x01} + i32(0) + i32(0) + i32(32) + i32(32) + i32(13) +
                             Bytes{0x01, 0x00, 0x00, 0x00, 0x00};
  const struct {
    Bytes block;
    const char* error;
  } cases[] = {
      {i32(1) + i32(0) + i32(2) + kStraight + badPictogram, kPictogramNotFound},
      {i32(1) + i32(0) + i32(2) + kStraight + Bytes{0x90, 0x01, 0, 0}, kUnknownSchemeObject},
      {i32(1) + i32(0) + i32(-1), nullptr},
  };
  for (const auto& c : cases) {
    try {
      read(c.block);
      ADD_FAILURE() << "read";
    } catch (const ESchemeError& e) {
      if (c.error != nullptr) {
        EXPECT_STREQ(e.what(), c.error);
      }
    }
    // Read aside: the objects read before the failing record never arrive.
    EXPECT_EQ(written(), before);
  }
}

TEST_F(SchemeBlockTest, EveryCutOfTheBlockReadsOrFailsWithAText) {
  for (std::size_t length = 0; length < kBlock.size(); ++length) {
    const Bytes cut(kBlock.begin(), kBlock.begin() + static_cast<std::ptrdiff_t>(length));
    try {
      read(cut);
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()), "") << length;
    } catch (const ESchemeError& e) {
      EXPECT_NE(std::string(e.what()), "") << length;
    }
  }
}

}  // namespace
}  // namespace lir
