// The НАВ device: its phones, the check before writing, and the operators and
// subscribers it remembers in the settings file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/common/Cp1251.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/RememberedNumbers.h"

namespace lir {
namespace {

// A new device has ten messages and no phones. Each AddPhone names its row "Номер i" with an empty
// number and fires OnChange once.
TEST(NAVDeviceTest, ANewProjectAndItsPhones) {
  TNAVDevice device;
  int changes = 0;
  device.OnChange = [&] { ++changes; };
  EXPECT_EQ(device.Settings.Values().Title, "НАВ. Светофорный объект");
  EXPECT_EQ(device.Settings.Values().SysNumber, 1);
  EXPECT_EQ(device.Messages.MessageCount(), 10);

  for (int i = 1; i <= 10; ++i) {
    TPhoneListItem* phone = device.AddPhone();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->Name, "Номер " + std::to_string(i));
    EXPECT_EQ(phone->Number, "");
  }
  EXPECT_EQ(changes, 10);
  // An eleventh does nothing.
  EXPECT_EQ(device.AddPhone(), nullptr);
  EXPECT_EQ(device.Phones.Count(), 10);
  EXPECT_EQ(changes, 10);
  // Every message gets one recipient slot per phone, so the ten phones give message 19 ten slots.
  EXPECT_EQ(device.Messages.FindMessage(19).Recipients.size(), 10u);

  // The pointer to the third row is taken before the second row is deleted. It stays valid and
  // becomes index 1. Recipient columns start at 3 (column 3 is captioned by phone 0), so phone
  // index 1 sits in column 4.
  TPhoneListItem* third = &device.Phones.Item(2);
  device.DeletePhone(1);
  EXPECT_EQ(device.Phones.Count(), 9);
  EXPECT_EQ(device.Phones.IndexOf(third), 1);
  EXPECT_EQ(device.Messages.RecipientAt(4), third);
  EXPECT_EQ(device.Messages.FindMessage(0).Recipients.size(), 9u);
  // Only rows 0 to 8 remain, so index 9 changes nothing.
  device.DeletePhone(9);  // no such row
  EXPECT_EQ(device.Phones.Count(), 9);

  device.SetPhoneName(0, "Диспетчер");
  EXPECT_EQ(device.Messages.ColumnCaption(3), "Диспетчер");
  device.Settings.Set(&TNAVValues::PIN, "1111");
  // Thirteen changes: ten additions, one deletion, the rename and the PIN. The settings change
  // reaches the device's OnChange. The refused eleventh phone and the out-of-range delete add
  // nothing.
  EXPECT_EQ(changes, 13);

  // Reset fires no OnChange. It leaves no phones and only the three fixed columns, which is why
  // the first phone column is 3.
  device.Reset();
  EXPECT_EQ(device.Phones.Count(), 0);
  EXPECT_EQ(device.Messages.ColumnCount(), 3);
  EXPECT_EQ(device.Settings.Values(), TNAVValues());
  EXPECT_EQ(changes, 13);
}

TEST(NAVDeviceTest, WritingNeedsAFourCharacterPinAndAnSMSCentre) {
  const struct {
    const char* pin;
    const char* center;
    const char* warning;
  } cases[] = {
      {"", "+7900", "PIN-код должен быть введен и содержать 4 цифры."},
      {"123", "+7900", "PIN-код должен быть введен и содержать 4 цифры."},
      {"12345", "", "PIN-код должен быть введен и содержать 4 цифры."},
      {"1234", "", "Номер SMS-центра сообщений должен быть указан."},
      {"1234", "+7900", ""},
      {"abcd", "+7900", ""},  // four letters pass
      {"пинк", "+7900", ""},  // characters, not bytes
  };
  // The PIN is checked first, so "12345" with an empty centre gets the PIN warning, not the
  // centre's. The length is counted in characters: "пинк" is four Cyrillic letters but eight UTF-8
  // bytes, and it passes.
  for (const auto& c : cases) {
    TNAVDevice device;
    device.Settings.Set(&TNAVValues::PIN, c.pin);
    device.Settings.Set(&TNAVValues::SMSCenter, c.center);
    EXPECT_EQ(navCheckBeforeWrite(device), c.warning) << c.pin << " / " << c.center;
  }
}

// Each test gets its own folder from mkdtemp, so tests never share LIR-3.ini. The file exists only
// once a test writes it, and TearDown removes the whole folder.
class RememberedNumbersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lir-nav-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = (folder_ / "LIR-3.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The file is held in cp1251, so Contents and Put convert at the boundary and the tests compare
  // UTF-8 text.
  std::string Contents() const {
    std::ifstream in(file_, std::ios::binary);
    return cp1251ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  void Put(const std::string& utf8) const { std::ofstream(file_, std::ios::binary) << utf8ToCp1251(utf8); }

  std::filesystem::path folder_;
  std::string file_;
};

// The numbers sit between [General] and [Recent], which shows that writing keeps other sections
// and their order.
TEST_F(RememberedNumbersTest, NewNumbersAreAppendedToTheirSectionsInPlace) {
  Put("[General]\r\nDevType=3\r\n"
      "[ServiceNumbers]\r\n+79000000000=МТС\r\n+79111111111\r\n"
      "[UserNumbers]\r\nИван=+7 912\r\n"
      "[Recent]\r\nFile1=a.nav\r\n");
  TRememberedNumbers numbers;
  ASSERT_EQ(numbers.LoadNumbers(file_), "");
  // [ServiceNumbers] lines are number=name and [UserNumbers] lines are name=number. Both load as
  // {name, number}.
  EXPECT_EQ(numbers.ServiceNumbers,
            (TPhoneRecords{{"МТС", "+79000000000"}, {"", "+79111111111"}}));  // a line without "="
  EXPECT_EQ(numbers.UserNumbers, (TPhoneRecords{{"Иван", "+7 912"}}));

  TNAVDevice device;
  device.Settings.Set(&TNAVValues::Operator, "Билайн");
  device.Settings.Set(&TNAVValues::SMSCenter, "+79000000000");  // known: not added again
  device.AddPhone();
  device.SetPhoneNumber(0, "+7 912");  // known under another name
  device.AddPhone();
  device.SetPhoneName(1, "Пётр");
  device.SetPhoneNumber(1, "8-900");
  device.AddPhone();  // no number: not remembered
  // The SMS centre is already a service number, so it is skipped. Phone 0's "+7 912" is known as
  // Иван, so it is skipped although its name is "Номер 1". Only Пётр is new. The third phone has
  // no number and is skipped.
  ASSERT_EQ(numbers.RememberNumbers(file_, device), "");
  EXPECT_EQ(numbers.UserNumbers, (TPhoneRecords{{"Иван", "+7 912"}, {"Пётр", "8-900"}}));
  // The new entry goes to the end of its own section, before [Recent], with CRLF endings. Every
  // other line stays byte for byte.
  EXPECT_EQ(Contents(),
            "[General]\r\nDevType=3\r\n"
            "[ServiceNumbers]\r\n+79000000000=МТС\r\n+79111111111\r\n"
            "[UserNumbers]\r\nИван=+7 912\r\nПётр=8-900\r\n"
            "[Recent]\r\nFile1=a.nav\r\n");

  // An unknown centre is paired with the Operator setting. It is appended as number=name at the
  // end of [ServiceNumbers], just before [UserNumbers].
  device.Settings.Set(&TNAVValues::SMSCenter, "+79222222222");
  ASSERT_EQ(numbers.RememberNumbers(file_, device), "");
  EXPECT_EQ(numbers.ServiceNumbers.back(), (TPhoneRecord{"Билайн", "+79222222222"}));
  EXPECT_EQ(numbers.ServiceNumbers.size(), 3u);
  EXPECT_NE(Contents().find("+79222222222=Билайн\r\n[UserNumbers]"), std::string::npos);
}

// Loading a missing file succeeds with empty lists. The file then appears from elsewhere.
// RememberNumbers rereads it instead of writing its stale lists, so Ольга survives both on disk
// and in memory.
TEST_F(RememberedNumbersTest, WhatAnotherWriterAddedMeanwhileSurvives) {
  TRememberedNumbers numbers;
  ASSERT_EQ(numbers.LoadNumbers(file_), "");  // no file yet
  EXPECT_TRUE(numbers.UserNumbers.empty());
  Put("[UserNumbers]\r\nОльга=555\r\n");
  TNAVDevice device;
  device.AddPhone();
  device.SetPhoneNumber(0, "777");
  ASSERT_EQ(numbers.RememberNumbers(file_, device), "");
  EXPECT_EQ(numbers.UserNumbers, (TPhoneRecords{{"Ольга", "555"}, {"Номер 1", "777"}}));
  EXPECT_EQ(Contents(), "[UserNumbers]\r\nОльга=555\r\nНомер 1=777\r\n");
}

// Choosing an entry fills its partner only when the partner is not empty. An empty list has no
// longest entry and gives -1.
TEST(RememberedNumbersChoiceTest, ChoosingAnEntryFillsItsPartnerWhenItHasOne) {
  EXPECT_EQ(smsCenterOfOperator({"МТС", "+7900"}), "+7900");
  EXPECT_EQ(smsCenterOfOperator({"МТС", ""}), std::nullopt);
  EXPECT_EQ(operatorOfSMSCenter({"МТС", "+7900"}), "МТС");
  EXPECT_EQ(operatorOfSMSCenter({"", "+7900"}), std::nullopt);
  EXPECT_EQ(longestEntry({}), -1);
  EXPECT_EQ(longestEntry({"ab", "абв", "xyz", "a"}), 1);
}

}  // namespace
}  // namespace lir
