// Cutting what a main controller answers back to its image: the extended
// block when a valid one follows, else the 0xFF trailing fill; bytes that are
// no image, or lengths that point past what was read, leave the data alone.

#include "core/configuration/ConfigReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/controllers/LIRModels.h"
#include "tests/core/support/LIRModelTestSupport.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An image of the given stored length: the header's first bytes by hand, the
// rest 0x5A.
Bytes image(std::uint16_t length, std::uint8_t revision = 8, std::uint8_t headerLength = 38,
            std::uint8_t letter = 'L') {
  Bytes bytes(length, 0x5A);
  const Bytes head = {headerLength,  // 0: header length + 2
                      letter, 'I', 'R',  // 1..3: signature
                      revision,          // 4: the model's Revision
                      static_cast<std::uint8_t>(length & 0xFF),
                      static_cast<std::uint8_t>(length >> 8)};  // 5..6: image length
  std::copy(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(head.size(), length)),
            bytes.begin());
  return bytes;
}

// A 20-byte extended block: length 20, 1, 0, year plan at 8, cycle directory
// at 15, eleven bytes of sections, 8-bit sum of the first 19 bytes
// (20 + 1 + 8 + 15 + 1 = 45).
const Bytes kExtendedBlock = {20, 0, 1, 0, 8, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 45};

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Memory of 2048 bytes: the given start, then filler up to the end.
Bytes memory(const Bytes& start, std::uint8_t rest = 0x00, std::size_t size = 2048) {
  Bytes bytes = start;
  bytes.resize(size, rest);
  return bytes;
}

Bytes withFill(const Bytes& start, std::size_t fill) {
  Bytes bytes = start;
  bytes.insert(bytes.end(), fill, 0xFF);
  return bytes;
}

Bytes badSum() {
  Bytes block = kExtendedBlock;
  block.back() = 46;
  return block;
}

Bytes blockOfLength(std::uint16_t length) {
  Bytes block = kExtendedBlock;
  block[0] = static_cast<std::uint8_t>(length & 0xFF);
  block[1] = static_cast<std::uint8_t>(length >> 8);
  return block;
}

struct TCase {
  const char* name;
  Bytes read;
  Bytes expected;
  bool recognised;
};

TEST(ConfigReadBackTest, CutsToTheImageAndWhatBelongsToIt) {
  const Bytes image100 = image(100);
  const Bytes pad12(12, 0);  // 100 + 12 = 112, the next multiple of 16
  const Bytes withBlock = concat({image100, pad12, kExtendedBlock});
  const TCase cases[] = {
      // 100 is not a multiple of 16: 32 - 4 = 28 fill bytes, to 128.
      {"NoExtendedBlock", memory(image100), withFill(image100, 28), true},
      {"JunkAfterTheImage", memory(image100, 0x37), withFill(image100, 28), true},
      {"ValidExtendedBlock", memory(withBlock, 0xA5), withBlock, true},
      {"ExtendedBlockWithBadSum", memory(concat({image100, pad12, badSum()})), withFill(image100, 28), true},
      {"ExtendedBlockPastTheEnd", memory(concat({image100, pad12, blockOfLength(0xFFFF)})), withFill(image100, 28),
       true},
      {"ExtendedBlockOfLengthZero", memory(concat({image100, pad12, blockOfLength(0)})), withFill(image100, 28),
       true},
      // The block's length lies past what was read, and so would the fill:
      // nothing is cut and nothing made up.
      {"ReadEndsInsideTheBlock", memory(withBlock, 0, 125), memory(withBlock, 0, 125), true},
      // The fill needs 28 bytes after the image; only 27 were read.
      {"ReadEndsBeforeTheFill", memory(image100, 0x11, 127), memory(image100, 0x11, 127), true},
      {"ReadEndsAtTheFill", memory(image100, 0x11, 128), withFill(image100, 28), true},
      // A multiple of 16: 16 fill bytes.
      {"LengthMultipleOf16", memory(image(96)), withFill(image(96), 16), true},
      {"ImageIsAllThatWasRead", image100, image100, true},
      // Not an image: left as read.
      {"HeaderLengthTooSmall", memory(image(100, 8, 35)), memory(image(100, 8, 35)), false},
      {"NotTheSignature", memory(image(100, 8, 38, 'l')), memory(image(100, 8, 38, 'l')), false},
      {"LengthPastTheRead", memory(image(2049)), memory(image(2049)), false},
      {"LengthShorterThanItsHeader", memory(image(20)), memory(image(20)), false},
      {"TooShortForAHeader", Bytes{38, 'L', 'I', 'R', 8, 100}, Bytes{38, 'L', 'I', 'R', 8, 100}, false},
      {"NothingRead", Bytes{}, Bytes{}, false},
  };
  for (const TCase& c : cases) {
    const TReadBackImage result = normaliseReadBack(c.read);
    EXPECT_EQ(result.Data, c.expected) << c.name;
    EXPECT_EQ(result.Recognised, c.recognised) << c.name;
    if (c.recognised) {
      EXPECT_EQ(result.Revision, 8) << c.name;
    }
  }
}

TEST(ConfigReadBackTest, HostileReadsNeverGrowNorChangeBytesOtherThanTheFill) {
  const Bytes withBlock = memory(concat({image(100), Bytes(12, 0), kExtendedBlock}), 0xA5, 300);
  std::vector<Bytes> reads;
  for (std::size_t cut = 0; cut <= withBlock.size(); ++cut) reads.push_back(memory(withBlock, 0, cut));
  // Every stored length, with and without a block-like head behind it.
  for (unsigned length = 0; length <= 300; ++length) {
    Bytes read = memory(image(static_cast<std::uint16_t>(length)), 0xA5, 320);
    reads.push_back(read);
    std::copy(kExtendedBlock.begin(), kExtendedBlock.end(), read.begin() + 160);
    reads.push_back(read);
  }
  for (const Bytes& read : reads) {
    const TReadBackImage result = normaliseReadBack(read);
    ASSERT_LE(result.Data.size(), read.size());
    for (std::size_t i = 0; i < result.Data.size(); ++i) {
      ASSERT_TRUE(result.Data[i] == read[i] || result.Data[i] == 0xFF) << "read of " << read.size() << ", byte " << i;
    }
  }
}

TEST(ConfigReadBackTest, SuggestsTheDescriptionOfTheModelWithTheImagesRevision) {
  const test::TLoadedFolder loaded = test::loadFolder(test::sampleModelFolder());
  const TLIRModel& model = test::requireModel(*loaded.Models, 18);
  ASSERT_EQ(loaded.Models->FindModelByRevision(0xEE), nullptr);

  EXPECT_EQ(readBackFileName(normaliseReadBack(memory(image(100, model.Revision()))), *loaded.Models),
            model.Description());
  EXPECT_EQ(readBackFileName(normaliseReadBack(memory(image(100, 0xEE))), *loaded.Models), "");
  EXPECT_EQ(readBackFileName(normaliseReadBack(memory(image(100, model.Revision(), 30))), *loaded.Models), "");
}

}  // namespace
}  // namespace lir
