// Configuration files: the filler block, the layout for images below, at and
// above (memory size - 1024), and the size rules of the reader.

#include "core/configuration/ConfigFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 0, 1, 2, ... (mod 256): every byte tells where it came from.
Bytes countingImage(std::size_t n, std::uint8_t start = 0) {
  Bytes image(n);
  for (std::size_t i = 0; i < n; ++i) image[i] = static_cast<std::uint8_t>(start + i);
  return image;
}

Bytes prefix(const Bytes& bytes, std::size_t n) { return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)); }

TEST(ConfigFillerTest, FollowsTheStepsOfItsAlgorithm) {
  // Image 0, 1, ..., 99 (n = 100, restart when s >= 83). Round by round:
  //  k=4 s=0:  copy 0..3,   len 4,  b=4,  s=5,  k=(4^4)%7+1=1,   s=6
  //  k=1:      copy 6,      len 5,  b=7,  s=8,  k=(5^7)%7+1=3,   s=11
  //  k=3:      copy 11..13, len 8,  b=14, s=15, k=(8^14)%7+1=7,  s=22
  //  k=7:      copy 22..28, len 15, b=29, s=30, k=(15^29)%7+1=5, s=35
  //  k=5:      copy 35..39, len 20, b=40, s=41, k=(20^40)%7+1=5, s=46
  //  k=5:      copy 46..50, len 25, b=51, s=52, k=(25^51)%7+1=1, s=53
  //  k=1:      copy 53,     len 26, b=54, s=55, k=(26^54)%7+1=3, s=58
  //  k=3:      copy 58..60, len 29, b=61, s=62, k=(29^61)%7+1=5, s=67
  //  k=5:      copy 67..71, len 34, b=72, s=73, k=(34^72)%7+1=2, s=75
  //  k=2:      copy 75..76, len 36, b=77, s=78, k=(36^77)%7+1=1, s=79
  //  k=1:      copy 79,     len 37, b=80, s=81, k=(37^80)%7+1=6, s=87 >= 83:
  //            restart at 100 div f(6)=9 -> 11, minus 6 -> 5
  //  k=6:      copy 5..10,  len 43
  // and the first byte 0 becomes (0 + 1) xor 0 = 1.
  const Bytes expected = {1,  1,  2,  3,  6,  11, 12, 13, 22, 23, 24, 25, 26, 27, 28, 35, 36, 37, 38, 39, 46, 47,
                          48, 49, 50, 53, 58, 59, 60, 67, 68, 69, 70, 71, 75, 76, 79, 5,  6,  7,  8,  9,  10};
  const Bytes filler = configFillerBlock(countingImage(100));
  ASSERT_EQ(filler.size(), 1024u);
  EXPECT_EQ(prefix(filler, expected.size()), expected);
}

TEST(ConfigFillerTest, ShortImagesRestartInsideTheImage) {
  struct TCase {
    std::size_t n;
    Bytes image;
    Bytes head;  // the filler's first bytes, worked out by hand below
  };
  const TCase cases[] = {
      // n = 20, restart when s >= 3, so after every round:
      //  k=4 s=0: copy 0..3, len 4, b=4, k=1, s=6 -> 20 div 4 - 1 = 4
      //  copy 4, len 5, b=5, k=(5^5)%7+1=1 -> 4;  copy 4, len 6, b=5, k=(6^5)%7+1=4:
      //  20 div 7 - 4 = -2, which would read before the image: 0
      //  copy 0..3, len 10, b=4, k=(10^4)%7+1=1 -> 4;  copy 4, len 11, b=5, k=1 -> 4
      //  copy 4, len 12, b=5, k=(12^5)%7+1=3 -> 20 div 3 - 3 = 3;  copy 3..5
      {20, countingImage(20), {1, 1, 2, 3, 4, 4, 0, 1, 2, 3, 4, 4, 3, 4, 5}},
      // n = 1: every round copies the one byte 7; no byte follows it.
      {1, {7}, {15, 7, 7, 7, 7, 7, 7, 7}},
  };
  for (const TCase& c : cases) {
    const Bytes filler = configFillerBlock(c.image);
    ASSERT_EQ(filler.size(), 1024u) << "n = " << c.n;
    EXPECT_EQ(prefix(filler, c.head.size()), c.head) << "n = " << c.n;
  }
}

TEST(ConfigFillerTest, EveryShortLengthGivesAFullBlockFromImageBytes) {
  // Run under the sanitizers, a read outside the image is caught here.
  for (std::size_t n = 0; n <= 80; ++n) {
    const Bytes image = countingImage(n, 100);
    const Bytes filler = configFillerBlock(image);
    ASSERT_EQ(filler.size(), 1024u) << "n = " << n;
    if (n == 0) continue;
    for (std::size_t i = 1; i < filler.size(); ++i) {
      ASSERT_GE(filler[i], 100) << "n = " << n << " byte " << i;
      ASSERT_LT(filler[i], 100 + n) << "n = " << n << " byte " << i;
    }
  }
}

// Where each piece of a file comes from: the image D or the filler F.
struct TPiece {
  std::size_t fileOffset;
  char source;  // 'D' or 'F'
  std::size_t sourceOffset;
  std::size_t length;
};

struct TLayoutCase {
  const char* name;
  std::size_t n;
  std::size_t limit;
  std::size_t fileSize;
  std::vector<TPiece> pieces;
};

class ConfigFileLayoutTest : public testing::TestWithParam<TLayoutCase> {};

TEST_P(ConfigFileLayoutTest, PlacesImageAndFillerAsLaidOut) {
  const TLayoutCase& c = GetParam();
  const Bytes image = countingImage(c.n, 0x30);
  const Bytes filler = configFillerBlock(image);
  Bytes file;
  ASSERT_EQ(encodeConfigFile(image, c.limit, file), "");
  ASSERT_EQ(file.size(), c.fileSize);
  std::size_t covered = 0;
  for (const TPiece& piece : c.pieces) {
    const Bytes& from = piece.source == 'D' ? image : filler;
    for (std::size_t i = 0; i < piece.length; ++i) {
      ASSERT_EQ(file[piece.fileOffset + i], from[piece.sourceOffset + i])
          << piece.source << " piece at file offset " << piece.fileOffset << ", byte " << i;
    }
    covered += piece.length;
  }
  EXPECT_EQ(covered, c.fileSize);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ConfigFileLayoutTest,
    testing::Values(
        // The filler, then the whole image.
        TLayoutCase{"Image700Limit2048", 700, 2048, 1724, {{0, 'F', 0, 1024}, {1024, 'D', 0, 700}}},
        TLayoutCase{"ExactlyFits", 1024, 2048, 2048, {{0, 'F', 0, 1024}, {1024, 'D', 0, 1024}}},
        // 1024 image bytes behind the filler, the last 476 over its start.
        TLayoutCase{"Image1500Limit2048",
                    1500,
                    2048,
                    2048,
                    {{0, 'D', 1024, 476}, {476, 'F', 476, 548}, {1024, 'D', 0, 1024}}},
        TLayoutCase{"OneByteOver", 1025, 2048, 2048, {{0, 'D', 1024, 1}, {1, 'F', 1, 1023}, {1024, 'D', 0, 1024}}},
        TLayoutCase{"ImageFillsTheMemory", 2048, 2048, 2048, {{0, 'D', 1024, 1024}, {1024, 'D', 0, 1024}}},
        TLayoutCase{"SmallMemory", 300, 1100, 1100, {{0, 'D', 76, 224}, {224, 'F', 224, 800}, {1024, 'D', 0, 76}}},
        // No room for a filler: the image itself.
        TLayoutCase{"LimitOf1024", 700, 1024, 700, {{0, 'D', 0, 700}}},
        TLayoutCase{"LimitBelowTheFiller", 40, 40, 40, {{0, 'D', 0, 40}}}),
    [](const testing::TestParamInfo<TLayoutCase>& info) { return std::string(info.param.name); });

TEST(ConfigFileTest, ImageLargerThanTheMemoryIsRefusedAndTheOldFileKept) {
  test::TempFolder folder;
  ASSERT_TRUE(folder.ok());
  const std::string path = folder.file("a.l0");
  test::TempFolder::put(path, "old");
  for (const std::size_t limit : {std::size_t{1500}, std::size_t{1000}}) {
    EXPECT_EQ(WriteConfigFile(path, countingImage(limit + 1), limit), kConfigTooLargeMessage) << limit;
    EXPECT_EQ(test::TempFolder::contents(path), "old") << limit;
  }
}

TEST(ConfigFileTest, ReaderSizeRules) {
  struct TCase {
    std::size_t size;
    std::string error;
    bool rotated;
  };
  const TCase cases[] = {
      {0, kConfigTooSmallMessage, false},    {30, kConfigTooSmallMessage, false},
      {35, kConfigTooSmallMessage, false},   {36, "", false},
      {1024, "", false},                     {1025, "", true},
      {2048, "", true},                      {2049, kConfigTooLargeMessage, false},
      {65535, kConfigTooLargeMessage, false},
  };
  for (const TCase& c : cases) {
    const Bytes file = countingImage(c.size, 7);
    Bytes image{1, 2, 3};
    EXPECT_EQ(decodeConfigFile(file, image), c.error) << c.size;
    if (!c.error.empty()) {
      EXPECT_TRUE(image.empty()) << c.size;
      continue;
    }
    ASSERT_EQ(image.size(), c.size);
    if (!c.rotated) {
      EXPECT_EQ(image, file) << c.size;
      continue;
    }
    // Rotated left by 1024: file byte 1024 comes first, file byte 0 follows
    // the last one of the file.
    EXPECT_EQ(image.front(), file[1024]) << c.size;
    EXPECT_EQ(image[c.size - 1024], file[0]) << c.size;
    EXPECT_EQ(image.back(), file[1023]) << c.size;
  }
}

TEST(ConfigFileTest, RoundTripGivesTheImageFollowedByWhatIsLeftOfTheFiller) {
  test::TempFolder folder;
  ASSERT_TRUE(folder.ok());
  const std::string path = folder.file("a.l0");
  for (const std::size_t n : {std::size_t{700}, std::size_t{1500}}) {
    const Bytes image = countingImage(n, 0x41);
    ASSERT_EQ(WriteConfigFile(path, image, 2048), "");
    Bytes read;
    ASSERT_EQ(ReadConfigFile(path, read), "");
    ASSERT_EQ(read.size(), std::min<std::size_t>(n + 1024, 2048)) << n;
    EXPECT_EQ(prefix(read, n), image) << n;
    // The image bytes that went over the filler's start are gone from it.
    const std::size_t overwritten = n > 1024 ? n - 1024 : 0;
    const Bytes filler = configFillerBlock(image);
    EXPECT_EQ(Bytes(read.begin() + static_cast<std::ptrdiff_t>(n), read.end()),
              Bytes(filler.begin() + static_cast<std::ptrdiff_t>(overwritten), filler.end()))
        << n;
  }
}

TEST(ConfigFileTest, UnreadableFileAnswersTheSystemsReason) {
  Bytes image{1};
  EXPECT_NE(ReadConfigFile("/nonexistent/lir/a.l0", image), "");
  EXPECT_TRUE(image.empty());
}

}  // namespace
}  // namespace lir
