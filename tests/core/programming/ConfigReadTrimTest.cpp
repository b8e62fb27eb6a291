// What is kept of a configuration read from the device.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/programming/ConfigReadTrim.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// n bytes read: byte 0, "LIR" at 1, revision 14 at 4, the length at 5-6.
Bytes mainRead(std::size_t n, std::uint16_t length) {
  Bytes bytes(n, 0x5A);
  bytes[1] = 'L';
  bytes[2] = 'I';
  bytes[3] = 'R';
  bytes[4] = 14;
  bytes[5] = static_cast<std::uint8_t>(length);
  bytes[6] = static_cast<std::uint8_t>(length >> 8);
  return bytes;
}

struct TTrimCase {
  std::size_t read;
  std::uint16_t length;
  std::size_t kept;  // bytes of what was read
  std::size_t size;  // after the 0xFF fill
};

TEST(ConfigReadTrimTest, AMainImageIsCutToItsLengthAndFilled) {
  const TTrimCase cases[] = {
      {2048, 300, 300, 320},    // 20 bytes of fill
      {2048, 304, 304, 320},    // a multiple of 16: 16 bytes
      {2048, 2040, 2040, 2048}, // the fill stops at the memory's end
      {2048, 2032, 2032, 2048},
      {2048, 2047, 2047, 2048},
      {2048, 7, 7, 32},
      {300, 1000, 300, 320},    // the device gave less than the header says
      {2048, 2048, 2048, 2048}, // 2048 or more: as read
      {2048, 0xFFFF, 2048, 2048},
  };
  for (const TTrimCase& c : cases) {
    const Bytes read = mainRead(c.read, c.length);
    const auto image = trimMainConfig(read);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->size(), c.size) << c.length;
    EXPECT_TRUE(std::equal(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(c.kept), image->begin()))
        << c.length;
    for (std::size_t i = c.kept; i < c.size; ++i) ASSERT_EQ((*image)[i], 0xFF) << c.length << " at " << i;
  }
}

TEST(ConfigReadTrimTest, BytesWithoutTheMarkStayAsRead) {
  Bytes read = mainRead(2048, 300);
  read[2] = 'X';
  EXPECT_EQ(trimMainConfig(read), read);
  const Bytes shortRead = {0x00, 'L', 'I', 'R', 14, 0x2C};  // the length field is cut off
  EXPECT_EQ(trimMainConfig(shortRead), shortRead);
  EXPECT_EQ(trimHrzConfig(read), read);
}

TEST(ConfigReadTrimTest, AnHrzImageIsCutToItsLength) {
  Bytes read(4096, 0x42);
  read[0] = 'H';
  read[1] = 'R';
  read[2] = 'Z';
  read[3] = '1';
  read[4] = 0x58;  // 600
  read[5] = 0x02;
  const auto image = trimHrzConfig(read);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(*image, Bytes(read.begin(), read.begin() + 600));
  const Bytes shorter(read.begin(), read.begin() + 500);
  EXPECT_EQ(trimHrzConfig(shorter), shorter);
}

TEST(ConfigReadTrimTest, NothingReadIsNoImage) {
  EXPECT_FALSE(trimMainConfig({}).has_value());
  EXPECT_FALSE(trimHrzConfig({}).has_value());
}

}  // namespace
}  // namespace lir
