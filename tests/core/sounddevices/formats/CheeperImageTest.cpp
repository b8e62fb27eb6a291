// The configuration image: bytes written out by hand from the layout and its
// examples, round trips of every kind with the sound stream, and the texts
// of the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/configuration/TransferExports.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperImageSize.h"
#include "core/sounddevices/formats/SoundStream.h"
#include "core/sounddevices/sounds/SoundFlash.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes built(TCheeperDevice& device) {
  Bytes image;
  EXPECT_EQ(BuildCheeperImage(device, image), "");
  EXPECT_EQ(image.size(), static_cast<std::size_t>(CheeperImageSize(device)));
  return image;
}

Bytes readBack(const Bytes& written) {
  Bytes stream;
  EXPECT_EQ(DeviceSoundStream(written, stream), "");
  return stream;
}

TEST(CheeperImageTest, TheSmallestAudibleSignalImageIs23Bytes) {
  const auto device = NewCheeperDevice(TCheeperKind::AudibleSignal);
  EXPECT_EQ(built(*device), (Bytes{
                                0x0E,                    // header length 14
                                'W', 'E', 'Z', 's',      // signature
                                0x01,                    // flags: season-time switch-off
                                0x63,                    // general volume 100, stored as 99
                                0x08,                    // quick-pulse time
                                0x01,                    // one day plan
                                0x0E, 0x00,              // day plans at 14
                                0x13, 0x00,              // week plan at 19
                                0x05,                    // header checksum
                                0x01, 0x00, 0x00, 0x63,  // one item: 00:00, 99 %
                                0x64,                    // its sum
                                0x01, 0x01, 0x01,        // one weekday: Monday, day plan 1
                                0x03,                    // its sum
                            }));
}

TEST(CheeperImageTest, AVolumeOf99IsStoredAs99AndReadsBackAs100) {
  auto device = NewCheeperDevice(TCheeperKind::AudibleSignal);
  TCheeperDayPlanItem& item = *device->DayPlans().First()->DayItem(0);
  item.SetTime(7 * 60 + 30);
  item.SetSignalVolume(99);
  const Bytes image = built(*device);
  EXPECT_EQ(Bytes(image.begin() + 15, image.begin() + 18), (Bytes{0x07, 0x30, 0x63}));
  const TCheeperReadResult read = ReadCheeperImage(image);
  ASSERT_EQ(read.Error, "");
  EXPECT_EQ(read.Device->DayPlans().First()->DayItem(0)->Time(), 450);
  EXPECT_EQ(read.Device->DayPlans().First()->DayItem(0)->SignalVolume(), 100);
}

TEST(CheeperImageTest, ASoundInformerImageFollowsTheLayout) {
  TCheeperDevice device(TCheeperKind::SoundInformer);
  TCheeperDayPlan& day = device.AddDayPlan();
  TCheeperWeekPlan& week = device.WeekPlans().Add(std::make_unique<TCheeperWeekPlan>());
  week.AppendWeekday(0, &day);
  device.YearPlan().AppendItem(0, &week);
  device.Holidays().AppendHoliday(5, "без плана", nullptr);
  TSound& sound = device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Speech, 1));
  sound.LoadFromBytes({'a', 'b'}, "s");
  device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Green, 2));  // without data: no record
  TVN5Prog& green = device.Programs().Add(std::make_unique<TVN5Prog>(TSoundSignal::Green));
  green.AddItem(TCountType::FromStart, 5, &sound);
  TVN5Prog& red = device.Programs().Add(std::make_unique<TVN5Prog>(TSoundSignal::Red));
  red.AddItem(TCountType::FromStart, 0, device.Sounds().Items(1));
  device.Programs().SetActive(&green);
  device.Programs().SetActive(&red);
  EXPECT_EQ(built(device), (Bytes{
                               0x1C,                // header length 28
                               'V', 'N', 'F', '0',  // signature
                               0x01,                // flags
                               0x63,                // general volume
                               0x08,                // quick-pulse time
                               0x01,                // one day plan
                               0x1C, 0x00,          // day plans at 28
                               0x23, 0x00,          // week plans at 35
                               0x01,                // one week plan
                               0x27, 0x00,          // year plan at 39
                               0x2C, 0x00,          // holidays at 44
                               0x00,                // sound type
                               0x2E, 0x00,          // sound table at 46
                               0x44, 0x00,          // red programs at 68
                               0x4D, 0x00,          // green programs at 77
                               0x00, 0x00,          // unused
                               0xF5,                // header checksum
                               // 28: day plan: 00:00, three volumes 99, sum
                               0x01, 0x00, 0x00, 0x63, 0x63, 0x63, 0x2A,
                               // 35: week plan: Monday, day plan 1, sum
                               0x01, 0x01, 0x01, 0x03,
                               // 39: year plan: 01.01, week plan 1, sum
                               0x01, 0x01, 0x01, 0x01, 0x04,
                               // 44: no holiday with a day plan, sum
                               0x00, 0x00,
                               // 46: one sound with data
                               0x01,
                               // 47: flash 0, 2 bytes, 0, CRC-32 of "ab", speech, number 1, name at 66 of 1
                               0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x6D, 0x48, 0x83, 0x9E, 0x02,
                               0x01, 0x42, 0x00, 0x01, 0x00,
                               // 66: the name, then the table's sum
                               's', 0x92,
                               // 68: red: start 0, active, one item from the start at 0 s, no record
                               0x01, 0x00, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x01,
                               // 77: green: start 0, active, one item from the start at 5 s, record 47
                               0x01, 0x00, 0x01, 0x01, 0x00, 0x05, 0x2F, 0x00, 0x37,
                           }));
  EXPECT_EQ(sound.ImageOffset, 47);
}

TEST(CheeperImageTest, FlashAddressesGoInWholeBlocksOf264Bytes) {
  const auto addresses = [](std::vector<std::size_t> sizes) {
    TCheeperDevice device(TCheeperKind::SoundInformer);
    for (std::size_t size : sizes) {
      const int number = device.Sounds().Count() + 1;
      device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Speech, number)).LoadFromBytes(Bytes(size, 1), "");
    }
    const TCheeperReadResult read = ReadCheeperImage(built(device));
    EXPECT_EQ(read.Error, "");
    std::vector<std::uint32_t> result;
    for (int i = 0; read.Device && i < read.Device->Sounds().Count(); ++i) {
      result.push_back(read.Device->Sounds().Items(i)->FlashAddress);
    }
    return result;
  };
  EXPECT_EQ(addresses({1000, 10}), (std::vector<std::uint32_t>{0, 1056}));
  EXPECT_EQ(addresses({528, 10, 1}), (std::vector<std::uint32_t>{0, 528, 792}));
  EXPECT_EQ(flashSpan(0), 0u);
  EXPECT_EQ(flashSpan(1), 264u);
}

TEST(CheeperImageTest, TheSoundStreamFollowsTheLayout) {
  TCheeperDevice device(TCheeperKind::SoundInformer);
  device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Green, 1));
  device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Red, 7)).LoadFromBytes({'a', 'b'}, "s");
  Bytes stream;
  ASSERT_EQ(WriteSoundStream(device, stream), "");
  EXPECT_EQ(stream, (Bytes{
                        0x01,                    // one sound with data
                        0x14, 0x00, 0x00, 0x00,  // its data at 20
                        0x02, 0x00, 0x00, 0x00,  // 2 bytes
                        0x00,                    // 0
                        0x6D, 0x48, 0x83, 0x9E,  // CRC-32 of "ab"
                        0x01, 0x07,              // red, number 7
                        0xFF, 0xFF, 0xFF, 0xFF,  // unused
                        'a', 'b',
                    }));
}

TEST(CheeperImageTest, TheDeviceGivesTheStreamBackWithFlashAddresses) {
  TCheeperDevice device(TCheeperKind::SoundInformer);
  device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Speech, 1)).LoadFromBytes(Bytes(1000, 1));
  device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Speech, 2)).LoadFromBytes(Bytes(10, 2));
  Bytes written;
  ASSERT_EQ(WriteSoundStream(device, written), "");
  const Bytes back = readBack(written);
  ASSERT_EQ(back.size(), written.size());
  const std::size_t second = 1 + kSoundStreamRecord + 1000;
  // Written: the data offsets 20 and 1039; given back: the addresses 0 and 1056.
  EXPECT_EQ(Bytes(written.begin() + 1, written.begin() + 5), (Bytes{0x14, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Bytes(written.begin() + second, written.begin() + second + 4), (Bytes{0x0F, 0x04, 0x00, 0x00}));
  EXPECT_EQ(Bytes(back.begin() + 1, back.begin() + 5), (Bytes{0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Bytes(back.begin() + second, back.begin() + second + 4), (Bytes{0x20, 0x04, 0x00, 0x00}));
  EXPECT_TRUE(std::equal(back.begin() + 5, back.begin() + second, written.begin() + 5));
  Bytes none{1};
  EXPECT_EQ(DeviceSoundStream(Bytes(written.begin(), written.end() - 1), none), kCheeperCorruptText);
  EXPECT_TRUE(none.empty());
}

// The transfer library's read buffer loses no sound of a full memory.
static_assert(static_cast<std::size_t>(dataexp::kSoundBufferSize) == kSoundStreamCapacity);

TEST(CheeperImageTest, EveryKindReadsBackFromItsImageAndStream) {
  for (TCheeperKind kind : kCheeperKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto device = test::filledDevice(kind);
    const Bytes image = built(*device);
    TCheeperReadResult read = ReadCheeperImage(image);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Device->Kind(), kind);
    if (HasSounds(kind)) {
      Bytes stream;
      ASSERT_EQ(WriteSoundStream(*device, stream), "");
      ASSERT_EQ(ReadSoundStream(readBack(stream), *read.Device), "");
      EXPECT_EQ(read.Device->Sounds().Items(0)->Name, "зелёный.wav");
      EXPECT_EQ(read.Device->Sounds().Items(0)->Data(), device->Sounds().Items(0)->Data());
      EXPECT_EQ(read.Device->Sounds().Items(0)->DurationMs(), device->Sounds().Items(0)->DurationMs());
      // The read-back speech sound is the one the red program plays.
      EXPECT_EQ(read.Device->Programs().Items(1)->Items(0)->Sound, read.Device->Sounds().Items(1));
    }
    EXPECT_EQ(built(*read.Device), image);
    EXPECT_EQ(read.Device->GeneralVolume(), 77);
    EXPECT_EQ(read.Device->VolumeStabilisation, !HasPlanLists(kind));
    if (HasPlanLists(kind)) {
      // Holidays without a day plan stay out; the others come back unnamed.
      EXPECT_EQ(read.Device->Holidays().Count(), device->Holidays().CountWithDayPlan());
      EXPECT_EQ(read.Device->Holidays().Holiday(0)->Name, "Праздничный день");
      EXPECT_EQ(read.Device->DayPlans().First()->Name(), "Новый суточный план");
    }
  }
}

TEST(CheeperImageTest, AStreamRecordWithAWrongCrcMarksItsSoundAndOneWithoutASoundIsPassedOver) {
  const auto device = test::filledDevice(TCheeperKind::SoundInformer);
  Bytes stream;
  ASSERT_EQ(WriteSoundStream(*device, stream), "");
  Bytes back = readBack(stream);
  // The first record's CRC, and the second record's address moved off.
  back[1 + 9] ^= 1;
  const std::size_t second = 1 + kSoundStreamRecord + device->Sounds().Items(0)->DataSize();
  back[second + 3] = 0x7F;
  TCheeperReadResult read = ReadCheeperImage(built(*device));
  ASSERT_EQ(read.Error, "");
  ASSERT_EQ(ReadSoundStream(back, *read.Device), "");
  const TSound& first = *read.Device->Sounds().Items(0);
  std::string text;
  EXPECT_FALSE(first.Validate(text));
  EXPECT_EQ(text, "Ошибка CRC");
  EXPECT_EQ(first.Name, "зелёный.wav");
  EXPECT_FALSE(read.Device->Sounds().Items(1)->HasData());

  // A cut stream changes nothing.
  TCheeperReadResult again = ReadCheeperImage(built(*device));
  const Bytes good = readBack(stream);
  for (std::size_t length = 0; length < good.size(); ++length) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    ASSERT_EQ(ReadSoundStream(cut, *again.Device), kCheeperCorruptText) << length;
  }
  EXPECT_EQ(again.Device->Sounds().CountWithData(), 0);
}

TEST(CheeperImageTest, AnItemWhoseSoundLostItsDataPointsAtNoRecord) {
  const auto device = test::filledDevice(TCheeperKind::SoundInformer);
  TSound& green = *device->Sounds().Items(0);
  Bytes image = built(*device);
  ASSERT_GT(green.ImageOffset, 0);
  green.Clear();
  image = built(*device);
  EXPECT_EQ(green.ImageOffset, 0);
  const TCheeperReadResult read = ReadCheeperImage(image);
  ASSERT_EQ(read.Error, "");
  EXPECT_EQ(read.Device->Programs().Items(0)->Items(0)->Sound, nullptr);
}

TEST(CheeperImageTest, AnImageBeyond512BytesIsNotBuilt) {
  TCheeperDevice device(TCheeperKind::AudibleSignal);
  for (int i = 0; i < 100; ++i) device.DayPlans().Add(std::make_unique<TCheeperDayPlan>()).AppendItem(0);
  Bytes image{1};
  EXPECT_EQ(BuildCheeperImage(device, image),
            "Нельзя добавить элемент, т.к. будет превышение доступной памяти ВЕЗ (512 байт).");
  EXPECT_TRUE(image.empty());
}

}  // namespace
}  // namespace lir
