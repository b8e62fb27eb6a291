// Damaged and hostile configuration images: the reader's texts for each
// kind of damage, and no crash or read outside the image for any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperImageLayout.h"
#include "core/sounddevices/formats/SoundStream.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Uses EXPECT rather than ASSERT so the helper can return a value; if the build fails, the caller
// gets whatever the builder left in the image.
Bytes imageOf(TCheeperKind kind) {
  Bytes image;
  EXPECT_EQ(BuildCheeperImage(*test::filledDevice(kind), image), "");
  return image;
}

// Puts the header checksum right again after a change.
Bytes resummed(Bytes image) {
  // Byte 0 holds the header length. Images that are empty, give a length below 2 (no room for data
  // plus a sum byte) or give one longer than the image are returned unchanged. Otherwise, for a
  // length of 20, byte 19 becomes sum8 of bytes 0 to 18.
  if (image.empty() || image[0] < 2 || image[0] > image.size()) return image;
  const std::size_t length = image[0];
  image[length - 1] = sum8(std::span(image).first(length - 1));
  return image;
}

// Reads the 16-bit value stored at a header field offset; the block fields hold where each block
// starts, so this gives that block's position in the image.
std::size_t fieldOf(const Bytes& image, std::size_t field) {
  ByteReader in(image);
  in.seek(field);
  return in.u16();
}

::testing::AssertionResult readsCleanly(const Bytes& image) {
  // Any specific error text is accepted. A read fails the check only if Ok and the presence of a
  // device disagree, or if the reader fell through to the unknown-error text.
  const TCheeperReadResult read = ReadCheeperImage(image);
  if (read.Ok() != (read.Device != nullptr)) return ::testing::AssertionFailure() << "device and text disagree";
  if (read.Error == kCheeperUnknownErrorText) return ::testing::AssertionFailure() << "unknown error";
  return ::testing::AssertionSuccess();
}

TEST(CheeperImageHostileTest, EachDamageHasItsText) {
  namespace ci = cheeper_image;
  const Bytes informer = imageOf(TCheeperKind::SoundInformer);
  const Bytes signal = imageOf(TCheeperKind::AudibleSignalM);
  // With fixHeader set, the header sum is recomputed so the damage gets past the header check and
  // reaches the block being tested.
  const auto changed = [](Bytes image, std::size_t at, std::uint8_t value, bool fixHeader) {
    image[at] = value;
    return fixHeader ? resummed(image) : image;
  };
  // A block's sum made wrong, the header's kept right.
  const auto bumped = [](Bytes image, std::size_t at) {
    // Raising a block's last byte, its sum, while the header stays valid makes that block's
    // checksum fail.
    ++image[at];
    return resummed(image);
  };
  const std::size_t dayPlans = fieldOf(signal, ci::kDayPlans);
  // The first day plan's length: one leading byte, three bytes for each item counted by that
  // leading byte, and one sum byte. With 2 items that is 1 + 6 + 1 = 8, so its sum sits at
  // dayPlans + 7.
  const std::size_t firstDayLength = 1 + 3 * signal[dayPlans] + 1;
  // The byte after the day-plan count is an hour in BCD: 0x0A has no valid BCD digit and is plain
  // corruption, while 0x24 reads as hour 24 and gets its own time text.
  const struct {
    const char* name;
    Bytes image;
    std::string error;
  } cases[] = {
      {"13 bytes", Bytes(signal.begin(), signal.begin() + 13), kCheeperCorruptText},
      {"signature", changed(signal, 4, 'M', true), "неверная сигнатура."},
      {"header length", changed(signal, 0, 21, true), kCheeperCorruptText},
      {"header cut", Bytes(informer.begin(), informer.begin() + 20), kCheeperCorruptText},
      {"header", changed(signal, 6, 50, false), "Данные повреждены - check sum error at [header]."},
      {"dayplan", bumped(signal, dayPlans + firstDayLength - 1),
       "Данные повреждены - check sum error at [dayplan]."},
      {"weekplan", bumped(signal, fieldOf(signal, ci::kYearPlan) - 1),
       "Данные повреждены - check sum error at [weekplan]."},
      {"yearplan", bumped(signal, fieldOf(signal, ci::kHolidays) - 1),
       "Данные повреждены - check sum error at [yearplan]."},
      {"holidays", bumped(signal, signal.size() - 1), "Данные повреждены - check sum error at [yearplan]."},
      {"SoundTable", bumped(informer, fieldOf(informer, ci::kRedTable) - 1),
       "Данные повреждены - check sum error at [SoundTable]."},
      {"RedTable", bumped(informer, fieldOf(informer, ci::kGreenTable) - 1),
       "Данные повреждены - check sum error at [RedTable]."},
      {"GreenTable", bumped(informer, informer.size() - 1),
       "Данные повреждены - check sum error at [GreenTable]."},
      {"BCD hour", changed(signal, dayPlans + 1, 0x0A, true), kCheeperCorruptText},
      {"hour 24", changed(signal, dayPlans + 1, 0x24, true), "Invalid time value."},
      {"sound type", changed(signal, ci::kSoundType, 9, true), kCheeperCorruptText},
      {"day-plan offset", changed(signal, ci::kDayPlans, 0x05, true), kCheeperCorruptText},
      {"weekday 0", changed(signal, fieldOf(signal, ci::kWeekPlans) + 1, 0, true), kCheeperCorruptText},
      {"day plan 0", changed(signal, fieldOf(signal, ci::kWeekPlans) + 2, 0, true), kCheeperCorruptText},
      {"32 January", changed(signal, fieldOf(signal, ci::kYearPlan) + 1, 0x32, true), kCheeperCorruptText},
  };
  // Only the error text is compared; the device is not checked here.
  for (const auto& c : cases) EXPECT_EQ(ReadCheeperImage(c.image).Error, c.error) << c.name;
}

TEST(CheeperImageHostileTest, CutFlippedAndStretchedImagesReadCleanly) {
  for (TCheeperKind kind : kCheeperKinds) {
    const Bytes good = imageOf(kind);
    // Every prefix, from 0 bytes up to one byte short, must fail. Re-summed so the header passes,
    // each must still fail or succeed cleanly.
    for (std::size_t length = 0; length < good.size(); ++length) {
      const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
      ASSERT_NE(ReadCheeperImage(cut).Error, "") << static_cast<int>(kind) << " " << length;
      ASSERT_TRUE(readsCleanly(resummed(cut)));
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
      // Each byte is hit with four masks, both as flipped and with the header re-summed, so damage
      // also reaches past the header check.
      for (std::uint8_t mask : {0x01, 0x10, 0x80, 0xFF}) {
        Bytes flipped = good;
        flipped[at] ^= mask;
        ASSERT_TRUE(readsCleanly(flipped)) << at;
        ASSERT_TRUE(readsCleanly(resummed(flipped))) << at;
      }
      // Writes 0, 1, 0xFF and 0xFFFF across each byte pair, low byte first, to feed the offset
      // fields extreme values; the last byte has no pair and is skipped.
      for (std::uint16_t value : {0, 1, 0xFF, 0xFFFF}) {
        if (at + 2 > good.size()) continue;
        Bytes wide = good;
        wide[at] = static_cast<std::uint8_t>(value);
        wide[at + 1] = static_cast<std::uint8_t>(value >> 8);
        ASSERT_TRUE(readsCleanly(resummed(wide))) << at << " " << value;
      }
    }
  }
}

TEST(CheeperImageHostileTest, DamagedSoundStreamsReadCleanly) {
  const auto device = test::filledDevice(TCheeperKind::SoundInformer);
  Bytes image;
  ASSERT_EQ(BuildCheeperImage(*device, image), "");
  Bytes written;
  ASSERT_EQ(WriteSoundStream(*device, written), "");
  Bytes good;
  // `good` is the device form of the stream, produced by DeviceSoundStream from the written one;
  // it is what gets damaged below.
  ASSERT_EQ(DeviceSoundStream(written, good), "");
  const auto check = [&](const Bytes& stream) {
    // Each check reads a fresh device from the image, so no earlier load can leave sound data
    // behind.
    TCheeperReadResult read = ReadCheeperImage(image);
    ASSERT_TRUE(read.Ok());
    const std::string error = ReadSoundStream(stream, *read.Device);
    ASSERT_TRUE(error.empty() || error == kCheeperCorruptText) << error;
    // Nothing half-read: a failed stream loads no sound.
    if (!error.empty()) {
      ASSERT_EQ(read.Device->Sounds().CountWithData(), 0);
    }
    Bytes translated;
    const std::string translation = DeviceSoundStream(stream, translated);
    // Translating the damaged stream back must also end in success or the corrupt text, never any
    // other error.
    ASSERT_TRUE(translation.empty() || translation == kCheeperCorruptText);
  };
  // The records sit in the first bytes and after the first sound's data.
  const std::size_t second = 1 + kSoundStreamRecord + device->Sounds().Items(0)->DataSize();
  std::vector<std::size_t> places;
  for (std::size_t at = 0; at < 1 + kSoundStreamRecord; ++at) places.push_back(at);
  for (std::size_t at = second; at < second + kSoundStreamRecord; ++at) places.push_back(at);
  for (std::size_t at : places) {
    for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes flipped = good;
      flipped[at] ^= mask;
      check(flipped);
    }
    for (std::uint32_t value : {0u, 1u, 0xFFFFu, 0xFFFFFFFFu}) {
      if (at + 4 > good.size()) continue;
      Bytes wide = good;
      ByteWriter patch;
      patch.u32(value);
      // The value is written with ByteWriter so the patch uses the stream's own byte order; places
      // with fewer than four bytes left are skipped.
      std::copy(patch.data().begin(), patch.data().end(), wide.begin() + static_cast<std::ptrdiff_t>(at));
      check(wide);
    }
  }
}

}  // namespace
}  // namespace lir
