// The check a placeable Windows metafile passes before it is drawn: a sound
// hand-written one, and what damage to each size it carries is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/scheme/SchemeError.h"
#include "core/scheme/WmfReader.h"
#include "tests/core/scheme/BackgroundTestFiles.h"

namespace lir {
namespace {

using test::Bytes;
using test::kPlaceableWmf;

constexpr std::size_t kWordsAt = 28;
constexpr std::size_t kLargestAt = 34;
constexpr std::size_t kFirstRecordAt = 40;
constexpr std::size_t kEofAt = 74;

std::string damageOf(const Bytes& bytes) {
  try {
    readPlaceableWmf(bytes);
  } catch (const ESchemeError& e) {
    return e.what();
  }
  return "";
}

void put(Bytes& bytes, std::size_t at, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(WmfReaderTest, TheHandWrittenMetafileIsSound) {
  const PlaceableWmf wmf = readPlaceableWmf(kPlaceableWmf);
  EXPECT_EQ(wmf.box, (SchemeRect{0, 0, 1000, 500}));
  EXPECT_EQ(wmf.unitsPerInch, 1000);
  EXPECT_EQ(wmf.length, kPlaceableWmf.size());
  EXPECT_EQ(wmf.recordCount, 4u);
  EXPECT_EQ(wmf.pictureSize(), (SchemeSize{96, 48}));
}

TEST(WmfReaderTest, EveryCutIsDamage) {
  for (std::size_t n = 0; n < kPlaceableWmf.size(); ++n) {
    EXPECT_NE(damageOf(Bytes(kPlaceableWmf.begin(), kPlaceableWmf.begin() + static_cast<std::ptrdiff_t>(n))), "")
        << n;
  }
}

struct WmfDamage {
  std::string name;
  std::size_t offset;
  std::uint32_t value;
  int size;
};

class WmfDamageTest : public testing::TestWithParam<WmfDamage> {};

TEST_P(WmfDamageTest, IsRefused) {
  Bytes bytes = kPlaceableWmf;
  put(bytes, GetParam().offset, GetParam().value, GetParam().size);
  EXPECT_NE(damageOf(bytes), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WmfDamageTest,
    testing::Values(WmfDamage{"NoKey", 0, 0x9AC6CDD6, 4}, WmfDamage{"EmptyBox", 10, 0, 2},
                    WmfDamage{"UpsideDownBox", 12, 0xFFF0, 2}, WmfDamage{"NoUnitsPerInch", 14, 0, 2},
                    WmfDamage{"UnknownType", 22, 3, 2}, WmfDamage{"HeaderOf8Words", 24, 8, 2},
                    WmfDamage{"Words0", kWordsAt, 0, 4}, WmfDamage{"WordsPastTheEnd", kWordsAt, 30, 4},
                    WmfDamage{"WordsHuge", kWordsAt, 0xFFFFFFFF, 4},
                    WmfDamage{"WordsShortOfTheEnd", kWordsAt, 28, 4},
                    WmfDamage{"RecordSize0", kFirstRecordAt, 0, 4},
                    WmfDamage{"RecordSize2", kFirstRecordAt, 2, 4},
                    WmfDamage{"RecordSizePastTheEnd", kFirstRecordAt, 0x100, 4},
                    WmfDamage{"RecordSizeHuge", kFirstRecordAt, 0xFFFFFFFF, 4},
                    WmfDamage{"RecordAboveTheLargest", kLargestAt, 6, 4},
                    WmfDamage{"NoEndRecord", kEofAt + 4, 0x0001, 2},
                    WmfDamage{"EndRecordEarly", kFirstRecordAt + 4, 0, 2}),
    [](const testing::TestParamInfo<WmfDamage>& info) { return info.param.name; });

TEST(WmfReaderTest, AnyChangedByteIsReadOrRefused) {
  for (std::size_t at = 0; at < kPlaceableWmf.size(); ++at) {
    for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0xFF}, static_cast<std::uint8_t>(kPlaceableWmf[at] + 1)}) {
      Bytes bytes = kPlaceableWmf;
      bytes[at] = value;
      try {
        readPlaceableWmf(bytes);
      } catch (const ESchemeError&) {
      }
    }
  }
}

}  // namespace
}  // namespace lir
