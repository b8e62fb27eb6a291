// The project files ".wez" and ".vn5": bytes written out by hand from the
// layout, round trips of every kind, the name pool and the reader's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/Checksums.h"
#include "core/common/DayTime.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes withChecksum(Bytes bytes) {
  const std::uint16_t crc = crc16Kermit(bytes);
  bytes.push_back(static_cast<std::uint8_t>(crc));
  bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
  return bytes;
}

Bytes written(const TCheeperDevice& device) {
  Bytes bytes;
  EXPECT_EQ(WriteCheeperProject(device, bytes), "");
  return bytes;
}

// Equal bytes, or the first offset where they differ.
::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected) {
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (a == actual.end() && e == expected.end()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at " << (a - actual.begin());
}

std::string errorOf(const Bytes& file) { return ReadCheeperProject(file).Error; }

TEST(CheeperProjectFileTest, AnAudibleSignalIsWrittenAsTheLayoutSays) {
  TCheeperDevice device(TCheeperKind::AudibleSignal);
  TCheeperDayPlan& day = device.AddDayPlan();
  day.SetName("Д");
  device.WeekPlan()->AppendWeekday(0, &day);
  const Bytes expected = withChecksum({
      'W', 'E', 'Z',           // signature
      0x1F, 0x00,              // header length 31
      0x01, 0x01,              // version, twice
      0x01, 0x00, 0x00, 0x00,  // flags: season-time switch-off
      0x64, 0x00,              // general volume 100
      0x08, 0x00,              // quick-pulse time 8
      0x30, 0x00, 0x00, 0x00,  // name pool at 48
      0x01, 0x00, 0x00, 0x00,  // of 1 byte
      0x1F, 0x00, 0x00, 0x00,  // day plans at 31
      0x28, 0x00, 0x00, 0x00,  // week plans at 40
      // 31: one day plan of one item, its name at 1 of length 1; 00:00 at 100 %
      0x01, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x64,
      // 40: one week plan of one weekday, unnamed; Monday, day plan 0
      0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
      // 48: the pool, "Д" in Windows-1251
      0xC4,
  });
  EXPECT_TRUE(sameBytes(written(device), expected));
}

TEST(CheeperProjectFileTest, ASoundInformerIsWrittenAsTheLayoutSays) {
  TCheeperDevice device(TCheeperKind::SoundInformer);
  device.VolumeStabilisation = false;
  TCheeperDayPlan& day = device.AddDayPlan();
  day.SetName("A");
  TCheeperWeekPlan& week = device.WeekPlans().Add(std::make_unique<TCheeperWeekPlan>("A"));
  week.AppendWeekday(0, &day);
  device.YearPlan().AppendItem(0, &week);
  device.Holidays().AppendHoliday(*dayIndexOf(8, 3), "H", nullptr);
  device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Green, 1)).LoadFromBytes({1, 2, 3}, "s");
  device.Sounds().Add(std::make_unique<TSound>(TSoundKind::Red, 2));
  TVN5Prog& prog = device.Programs().Add(std::make_unique<TVN5Prog>(TSoundSignal::Green, 10));
  prog.Active = true;
  prog.AddItem(TCountType::FromEnd, 5, device.Sounds().First());
  prog.AddItem(TCountType::FromStart, 0, nullptr);
  const Bytes expected = withChecksum({
      'V', 'N', '5',           // signature
      0x30, 0x00,              // header length 48
      0x01, 0x01,              // version, twice
      0x09, 0x00, 0x00, 0x00,  // flags: season-time switch-off, stabilisation off
      0x64, 0x00,              // general volume 100
      0x08, 0x00,              // quick-pulse time 8
      0x89, 0x00, 0x00, 0x00,  // name pool at 137
      0x03, 0x00, 0x00, 0x00,  // of 3 bytes
      0x30, 0x00, 0x00, 0x00,  // day plans at 48
      0x3B, 0x00, 0x00, 0x00,  // week plans at 59
      0x43, 0x00, 0x00, 0x00,  // year plan at 67
      0x47, 0x00, 0x00, 0x00,  // holidays at 71
      0x00,                    // sound type
      0x4F, 0x00, 0x00, 0x00,  // sounds at 79
      0x7D, 0x00, 0x00, 0x00,  // programs at 125
      // 48: one day plan "A" (1, 1) of one item: 00:00, three volumes 100
      0x01, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x64, 0x64, 0x64,
      // 59: one week plan, its name "A" shared with the day plan's; Monday, plan 0
      0x01, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
      // 67: year plan: 01.01, week plan 0
      0x01, 0x01, 0x01, 0x00,
      // 71: holidays: 08.03 without day plan, "H" appended at 2
      0x01, 0x08, 0x03, 0xFF, 0x02, 0x00, 0x01, 0x00,
      // 79: two sounds
      0x02,
      // 80: green, number 1, data at 101, 3 bytes, "s" at 3, CRC-32, the data
      0x00, 0x01, 0x00, 0x00, 0x00, 0x65, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00,
      0x1D, 0x80, 0xBC, 0x55, 0x01, 0x02, 0x03,
      // 104: red, number 2, data at 125, none, empty name at 4, CRC 0
      0x01, 0x02, 0x00, 0x00, 0x00, 0x7D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00,
      // 125: one program: index 0, start 10, active, green, two items
      0x01, 0x00, 0x0A, 0x01, 0x00, 0x02,
      // items: time 5 from the end with sound 1; time 0 from the start without
      0x05, 0x01, 0x01, 0x00, 0x00, 0xFF,
      // 137: the pool
      'A', 'H', 's',
  });
  EXPECT_TRUE(sameBytes(written(device), expected));
}

TEST(CheeperProjectFileTest, EveryKindReadsBackAsItWasWritten) {
  for (TCheeperKind kind : kCheeperKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    const auto device = test::filledDevice(kind);
    const Bytes file = written(*device);
    TCheeperReadResult read = ReadCheeperProject(file);
    ASSERT_EQ(read.Error, "");
    ASSERT_NE(read.Device, nullptr);
    EXPECT_EQ(read.Device->Kind(), kind);
    EXPECT_EQ(written(*read.Device), file);
    EXPECT_EQ(read.Device->GeneralVolume(), 77);
    EXPECT_EQ(read.Device->QuickPulseTime(), 12);
    EXPECT_TRUE(read.Device->Study);
    EXPECT_FALSE(read.Device->SeasonTimeOff);
    EXPECT_TRUE(read.Device->FactoryRestored);
    EXPECT_FALSE(read.Device->VolumeStabilisation);
    EXPECT_EQ(read.Device->SoundType(), HasSoundType(kind) ? 7 : 0);
    const TCheeperDayPlanItem& item = *read.Device->DayPlans().First()->DayItem(1);
    EXPECT_EQ(item.SignalVolume(), 55);
    EXPECT_EQ(item.Brightness(), HasBrightness(kind) ? 22 : 100);
    EXPECT_EQ(item.RedVolume(), HasSounds(kind) ? 44 : 100);
    EXPECT_EQ(read.Device->DayPlans().Items(1)->Name(), "Выходные дни");
    if (HasPlanLists(kind)) {
      EXPECT_EQ(read.Device->WeekPlans().Items(1)->Name(), "Лето");
      EXPECT_EQ(read.Device->Holidays().Holiday(read.Device->Holidays().Count() - 1)->Name, "Свой день");
      EXPECT_EQ(read.Device->YearPlan().YearItem(1)->WeekPlan(), read.Device->WeekPlans().Items(1));
    }
    if (HasSounds(kind)) {
      const TSoundList& sounds = read.Device->Sounds();
      ASSERT_EQ(sounds.Count(), 4);
      EXPECT_EQ(sounds.Items(0)->Name, "зелёный.wav");
      EXPECT_EQ(sounds.Items(0)->Data(), device->Sounds().Items(0)->Data());
      EXPECT_EQ(sounds.Items(0)->Crc(), device->Sounds().Items(0)->Crc());
      EXPECT_EQ(sounds.Items(0)->DurationMs(), device->Sounds().Items(0)->DurationMs());
      EXPECT_FALSE(sounds.Items(3)->HasData());
      const TVN5Prog& red = *read.Device->Programs().Items(1);
      EXPECT_TRUE(red.Active);
      // One active program per signal.
      EXPECT_TRUE(read.Device->Programs().Items(0)->Active);
      EXPECT_EQ(red.Items(0)->Sound, sounds.Items(2));
      EXPECT_EQ(read.Device->Programs().Items(0)->Items(1)->CountType, TCountType::FromEnd);
    }
  }
}

TEST(CheeperProjectFileTest, DayAndWeekPlanNamesShareThePoolEvenInsideALongerName) {
  const auto positions = [](const char* first, const char* second) {
    TCheeperDevice device(TCheeperKind::AudibleSignal);
    device.AddDayPlan().SetName(first);
    device.AddDayPlan().SetName(second);
    const Bytes file = written(device);
    // The records of the two plans: each 5 bytes and one 3-byte item.
    const std::size_t secondRecord = 31 + 1 + 5 + 3;
    return std::pair<int, int>(file[secondRecord + 1] | file[secondRecord + 2] << 8,
                               file[secondRecord + 3] | file[secondRecord + 4] << 8);
  };
  EXPECT_EQ(positions("Рабочие дни", "дни"), (std::pair<int, int>(9, 3)));
  // The other way round both are appended, "дни" first at 1.
  EXPECT_EQ(positions("дни", "Рабочие дни"), (std::pair<int, int>(4, 11)));
}

TEST(CheeperProjectFileTest, TheFileNameGetsTheKindsExtensionUnlessItHasIt) {
  const struct {
    const char* name;
    TCheeperKind kind;
    const char* expected;
  } cases[] = {
      {"a.vn5", TCheeperKind::SoundInformer, "a.vn5"},
      {"a.VN5", TCheeperKind::SoundInformer, "a.VN5"},
      {"a", TCheeperKind::SoundInformer, "a.vn5"},
      {"a.wez", TCheeperKind::SoundInformer, "a.wez.vn5"},
      {"a", TCheeperKind::AudibleSignal, "a.wez"},
      {"a.Wez", TCheeperKind::AudibleSignalM, "a.Wez"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheeperProjectFileName(c.name, c.kind), c.expected) << c.name;

  test::TempFolder folder;
  ASSERT_TRUE(folder.ok());
  std::string savedAs;
  const auto device = test::filledDevice(TCheeperKind::PedestrianSound);
  ASSERT_EQ(SaveCheeperProject(folder.file("p"), *device, &savedAs), "");
  EXPECT_EQ(savedAs, folder.file("p.wez"));
  const std::string bytes = test::TempFolder::contents(savedAs);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), written(*device));
}

TEST(CheeperProjectFileTest, EachFailureHasItsText) {
  const Bytes good = written(*test::filledDevice(TCheeperKind::AudibleSignalM));
  const auto patched = [&](std::size_t at, std::uint8_t value) {
    Bytes body(good.begin(), good.end() - 2);
    body[at] = value;
    return withChecksum(body);
  };
  const Bytes shortFile = withChecksum(Bytes(29, 0));
  Bytes flipped = good;
  flipped[40] ^= 1;
  // Kind 2 reads up to version 2, the others up to 1.
  const Bytes wtlg = written(*test::filledDevice(TCheeperKind::PedestrianSound));
  EXPECT_EQ(wtlg[5], 2);
  const struct {
    const char* name;
    Bytes file;
    std::string error;
  } cases[] = {
      {"empty", {}, kCheeperCorruptText},
      {"one byte", {0x57}, kCheeperCorruptText},
      {"checksum", flipped, "Данные повреждены - check sum error at [file]."},
      {"31 bytes", shortFile, kCheeperCorruptText},
      {"signature", patched(2, 'X'), "неверная сигнатура."},
      {"version",
       patched(5, 2),
       "Версия файла - 2. Файл сохранён в более новой версии конфигуратора.\r\n"
       "Последнюю версию можно скачать с сайта производителя."},
      {"sound type", patched(39, 9), "Неизвестный тип звукового сигнала (9). Необходимо обновить конфигуратор."},
      // The first item of the first day plan at 24:00.
      {"time", patched(40 + 1 + 5 + 1, 0x06), "Invalid time value."},
      {"header length", patched(3, 39), kCheeperCorruptText},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.file), c.error) << c.name;
  EXPECT_EQ(errorOf(wtlg), "");
}

TEST(CheeperProjectFileTest, TheWriterRefusesWhatOneByteCannotCount) {
  TCheeperDevice device(TCheeperKind::AudibleSignal);
  for (int i = 0; i < 256; ++i) device.DayPlans().Add(std::make_unique<TCheeperDayPlan>());
  Bytes bytes{1};
  EXPECT_EQ(WriteCheeperProject(device, bytes), "Проект не может быть сохранён: число суточных планов (256) больше 255.");
  EXPECT_TRUE(bytes.empty());

  TCheeperDevice holidays(TCheeperKind::AudibleSignalM);
  for (int i = 0; i < 256; ++i) holidays.Holidays().AppendHoliday(i, "x", nullptr);
  EXPECT_NE(WriteCheeperProject(holidays, bytes), "");

  // Names that push the pool past its 16-bit positions.
  TCheeperDevice names(TCheeperKind::AudibleSignalM);
  for (int i = 0; i < 200; ++i) names.Holidays().AppendHoliday(i, std::string(400, 'n'), nullptr);
  EXPECT_EQ(WriteCheeperProject(names, bytes), "Проект не может быть сохранён: имена не помещаются в файл.");
}

}  // namespace
}  // namespace lir
