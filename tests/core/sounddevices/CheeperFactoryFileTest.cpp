// "Восстановить заводские установки": the factory file of the open kind with
// its flag, or the full defaults with the reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/sounddevices/CheeperFactoryFile.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "tests/core/sounddevices/CheeperTestDevices.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

// Checks RestoreFactorySettings, which takes the device pointer by reference with the factory
// file's path and returns a Failed flag and a Message. It either swaps in the device read from a
// project file of the same kind that carries the factory flag, or applies the full defaults and
// reports why. Each test starts from a fresh AudibleSignalM device and an empty temporary folder.
// `put` writes a device as a project file at the factory path before the restore runs, `failure`
// builds the expected fallback text around a reason, and `hasFullDefaults` checks the marks the
// full defaults leave on the device. SetUp stops the test if the folder could not be made.
struct CheeperFactoryFileTest : ::testing::Test {
  test::TempFolder folder;
  // Members initialise in declaration order, so `folder` exists before its file path is taken
  // here; moving this line above `folder` would use an unmade folder.
  std::string path = folder.file(kFactoryFileName);
  std::unique_ptr<TCheeperDevice> device = NewCheeperDevice(TCheeperKind::AudibleSignalM);

  void SetUp() override { ASSERT_TRUE(folder.ok()); }

  void put(const TCheeperDevice& content) {
    std::vector<std::uint8_t> bytes;
    // An empty text means the writer succeeded; a failed ASSERT here returns only from `put`, so
    // the test goes on with no file written.
    ASSERT_EQ(WriteCheeperProject(content, bytes), "");
    test::TempFolder::put(path, std::string(bytes.begin(), bytes.end()));
  }
  static std::string failure(const char* reason) {
    return std::string("При загрузкке файла [cheeper.dat] произошла ошибка. Будут восстановлены данные по "
                       "умолчанию.\r\nОшибка: ") +
           reason;
  }
  // All four marks are needed: a device left at the 30 % volume that the third test sets, or one
  // without the weekend plan, does not count as defaulted.
  bool hasFullDefaults() const {
    return device->FactoryRestored && device->DayPlans().Count() == 2 &&
           device->DayPlans().Items(1)->Name() == "Выходные дни" && device->GeneralVolume() == 100;
  }
};

TEST_F(CheeperFactoryFileTest, WithoutTheFileTheFullDefaultsApply) {
  // With no file at the path, the restore still succeeds and applies the full defaults.
  const TFactoryRestore restore = RestoreFactorySettings(device, path);
  EXPECT_FALSE(restore.Failed);
  EXPECT_EQ(restore.Message, "Данные успешно загружены в проект.");
  EXPECT_TRUE(hasFullDefaults());
  // The holidays stay, on the weekend plan.
  EXPECT_EQ(device->Holidays().Count(), 12);
  // Compares pointers: holiday 4 must link to the very plan object at index 1, not to a copy with
  // the same name.
  EXPECT_EQ(device->Holidays().Holiday(3)->DayPlan(), device->DayPlans().Items(1));
}

TEST_F(CheeperFactoryFileTest, AFileOfTheOpenKindWithItsFlagReplacesTheDevice) {
  const auto factory = test::filledDevice(TCheeperKind::AudibleSignalM);
  // `filledDevice` starts from the full defaults, whereas the "no flag" case below writes a device
  // without them.
  put(*factory);
  // Keeping the old pointer shows the unique_ptr was replaced by the read device rather than
  // edited in place.
  const TCheeperDevice* before = device.get();
  const TFactoryRestore restore = RestoreFactorySettings(device, path);
  EXPECT_FALSE(restore.Failed);
  EXPECT_EQ(restore.Message, "Данные успешно загружены в проект.");
  EXPECT_NE(device.get(), before);
  // 77 is the volume `filledDevice` sets, so it can only come from the file.
  EXPECT_EQ(device->GeneralVolume(), 77);
}

TEST_F(CheeperFactoryFileTest, AnotherKindAMissingFlagOrABrokenFileFallBackToTheDefaults) {
  const struct {
    const char* name;
    std::function<void()> write;
    std::string message;
  } cases[] = {
      {"another kind", [&] { put(*test::filledDevice(TCheeperKind::AudibleSignal)); }, failure("неверная сигнатура.")},
      {"no flag",
       [&] {
         auto plain = NewCheeperDevice(TCheeperKind::AudibleSignalM);
         put(*plain);
       },
       failure("отсутствует флаг восстановления заводских установок.")},
      {"broken", [&] { test::TempFolder::put(path, "WEM and nothing else here at all"); },
       failure("Данные повреждены - check sum error at [file].")},
  };
  for (const auto& c : cases) {
    // A fresh device at volume 30 for each case makes `hasFullDefaults` pass only if this restore
    // applied the defaults again, not a leftover from the previous case.
    device = NewCheeperDevice(TCheeperKind::AudibleSignalM);
    device->SetGeneralVolume(30);
    c.write();
    const TFactoryRestore restore = RestoreFactorySettings(device, path);
    EXPECT_TRUE(restore.Failed) << c.name;
    EXPECT_EQ(restore.Message, c.message) << c.name;
    EXPECT_TRUE(hasFullDefaults()) << c.name;
    // Even when the file holds an AudibleSignal device, the device keeps the kind it had before
    // the restore.
    EXPECT_EQ(device->Kind(), TCheeperKind::AudibleSignalM) << c.name;
  }
}

}  // namespace
}  // namespace lir
