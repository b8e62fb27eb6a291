// Damaged and hostile project files of the audible-signal devices: once the
// checksum fits, every one ends with a text or a whole device, never with a
// crash or a read outside the file (the suite runs under the sanitizers too).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bodyOf(TCheeperKind kind) {
  Bytes file;
  EXPECT_EQ(WriteCheeperProject(*test::filledDevice(kind), file), "");
  // Without its checksum.
  return Bytes(file.begin(), file.end() - std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(file.size())));
}

Bytes withChecksum(Bytes body) {
  const std::uint16_t crc = crc16Kermit(body);
  body.push_back(static_cast<std::uint8_t>(crc));
  body.push_back(static_cast<std::uint8_t>(crc >> 8));
  return body;
}

// A failure with a real text, or a device.
::testing::AssertionResult readsCleanly(const Bytes& file) {
  const TCheeperReadResult read = ReadCheeperProject(file);
  if (read.Ok() != (read.Device != nullptr)) return ::testing::AssertionFailure() << "device and text disagree";
  if (read.Error == kCheeperUnknownErrorText) return ::testing::AssertionFailure() << "unknown error";
  return ::testing::AssertionSuccess();
}

TEST(CheeperProjectHostileTest, ACutFileFailsAtEveryLength) {
  for (TCheeperKind kind : kCheeperKinds) {
    const Bytes body = bodyOf(kind);
    for (std::size_t length = 0; length < body.size(); ++length) {
      const Bytes cut(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
      const TCheeperReadResult read = ReadCheeperProject(withChecksum(cut));
      ASSERT_NE(read.Error, "") << static_cast<int>(kind) << " " << length;
      ASSERT_TRUE(readsCleanly(withChecksum(cut)));
      // Without a checksum that fits, the checksum is what fails.
      if (length >= 2) {
        ASSERT_NE(ReadCheeperProject(cut).Error, kCheeperCorruptText) << length;
      }
    }
  }
}

TEST(CheeperProjectHostileTest, FlippedBytesUnderAFittingChecksumReadCleanly) {
  for (TCheeperKind kind : kCheeperKinds) {
    const Bytes body = bodyOf(kind);
    for (std::size_t at = 0; at < body.size(); ++at) {
      for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
        Bytes flipped = body;
        flipped[at] ^= mask;
        ASSERT_TRUE(readsCleanly(withChecksum(flipped))) << static_cast<int>(kind) << " " << at;
      }
    }
  }
}

TEST(CheeperProjectHostileTest, SizeAndOffsetFieldsAtTheirExtremesReadCleanly) {
  for (TCheeperKind kind : kCheeperKinds) {
    const Bytes body = bodyOf(kind);
    // Every 16- and 32-bit place of the header and of the first records.
    for (std::size_t at = 0; at + 4 <= std::min<std::size_t>(body.size(), 120); ++at) {
      for (std::uint32_t value : {0u, 1u, 0xFFFFu, 0xFFFFFFFFu}) {
        Bytes wide = body;
        ByteWriter patch;
        patch.u32(value);
        std::copy(patch.data().begin(), patch.data().end(), wide.begin() + static_cast<std::ptrdiff_t>(at));
        ASSERT_TRUE(readsCleanly(withChecksum(wide))) << static_cast<int>(kind) << " " << at << " " << value;
        Bytes narrow = body;
        narrow[at] = static_cast<std::uint8_t>(value);
        narrow[at + 1] = static_cast<std::uint8_t>(value >> 8);
        ASSERT_TRUE(readsCleanly(withChecksum(narrow))) << static_cast<int>(kind) << " " << at << " " << value;
      }
    }
  }
}

TEST(CheeperProjectHostileTest, ASoundLengthBeyondTheFileIsRefusedBeforeAnythingIsAllocated) {
  const auto device = test::filledDevice(TCheeperKind::SoundInformer);
  Bytes body = bodyOf(TCheeperKind::SoundInformer);
  ByteReader header(body);
  header.seek(40);
  const std::size_t sounds = header.u32();
  // The first sound's record: count byte, kind, number, data offset, length.
  const std::size_t length = sounds + 1 + 1 + 4 + 4;
  for (std::uint32_t value : {0xFFFFFFFFu, static_cast<std::uint32_t>(body.size())}) {
    Bytes patched = body;
    ByteWriter patch;
    patch.u32(value);
    std::copy(patch.data().begin(), patch.data().end(), patched.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_EQ(ReadCheeperProject(withChecksum(patched)).Error, kCheeperCorruptText) << value;
  }
}

}  // namespace
}  // namespace lir
