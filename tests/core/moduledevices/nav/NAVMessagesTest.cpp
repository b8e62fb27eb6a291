// The НАВ messages: the two catalogues, the period texts, parameter values
// as stored, and what the messages page does with phones and edits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/moduledevices/nav/NAVMessagesModel.h"
#include "core/moduledevices/nav/NAVPeriodText.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects each message's `Code` in display order, so one vector comparison checks the whole
// catalogue and its order after any mode change and `Rebuild`.
std::vector<int> codes(const TNAVMessagesModel& model) {
  std::vector<int> list;
  for (int i = 0; i < model.MessageCount(); ++i) list.push_back(model.Message(i).Code);
  return list;
}

TEST(NAVMessagesTest, TheDeviceCatalogueHasTenIdleMessagesInThreeCategories) {
  TNAVMessagesModel model;
  ASSERT_EQ(model.Categories().size(), 3u);
  EXPECT_EQ(model.Categories()[0]->Name, "Сообщения НАВ");
  EXPECT_EQ(model.Categories()[1]->Name, "Сообщения дорожного контроллера (по АСС-УД)");
  EXPECT_EQ(model.Categories()[1]->Kind, TMessageCategory::mcRoadController);
  EXPECT_EQ(model.Categories()[2]->Name, "Сообщения ЛИР");
  // The codes have gaps (5–15 and 20–31), which is why code 5 below finds nothing.
  EXPECT_EQ(codes(model), (std::vector<int>{0, 1, 2, 3, 4, 16, 17, 18, 19, 32}));
  EXPECT_EQ(model.MessagesOf(*model.Categories()[1]).size(), 4u);
  for (int i = 0; i < model.MessageCount(); ++i) {
    const TNAVMessage& m = model.Message(i);
    // A fresh model has no phones, so no message has a recipient and none is active.
    EXPECT_FALSE(m.Active()) << int(m.Code);
    EXPECT_EQ(m.Period, 1440);
    EXPECT_EQ(model.CellText(m, kNAVPeriodColumn), "1 день");
  }
  const TNAVMessage& current = model.FindMessage(3);
  EXPECT_EQ(current.Name, "Изменение тока");
  EXPECT_EQ(current.Text, "НАВ: Канал %2, Фаза %3: Изменение тока на %1% (%4>>%5)");
  ASSERT_EQ(current.Params.size(), 13u);
  EXPECT_EQ(current.Params[12]->Name, "Канал 13");
  EXPECT_EQ(current.Params[12]->Comment, "Канал 13");
  // `ParamBytes` adds up the stored sizes: thirteen one-byte channels give 13, two one-byte
  // temperatures give 2, and two two-byte voltages give 4.
  EXPECT_EQ(current.ParamBytes(), 13u);
  EXPECT_EQ(model.FindMessage(1).ParamBytes(), 2u);
  EXPECT_EQ(model.FindMessage(2).ParamBytes(), 4u);
  EXPECT_EQ(model.FindMessage(32).Name, "Ошибка");
  // Temperatures always show their sign ("-30°", "+80°", and "+0°" further down), while the
  // voltage "170В" shows none.
  EXPECT_EQ(model.CellText(*model.FindMessage(1).Params[0], kNAVTextColumn), "-30°");
  EXPECT_EQ(model.CellText(*model.FindMessage(1).Params[1], kNAVTextColumn), "+80°");
  EXPECT_EQ(model.CellText(*model.FindMessage(2).Params[0], kNAVTextColumn), "170В");
  // `navMessageName` gives a placeholder for an unknown code, whereas `FindMessage` returns a
  // reference and so throws `ENAVError` instead. The image reader reports that same text.
  EXPECT_EQ(navMessageName(5), "unknown");

  try {
    model.FindMessage(5);
    FAIL() << "code 5 found";
  } catch (const ENAVError& e) {
    EXPECT_STREQ(e.what(), "unknown message code 5");
  }
}

// In the monitoring mode, set with `SetMode` and then `Rebuild`, there are four messages in the
// order 4, 1, 2, 3, all with empty texts and all active. Values move to column 2, the text column
// is hidden, and column 4 holds comments.
TEST(NAVMessagesTest, TheMonitoringCatalogueHasFourActiveMessagesInItsOwnOrder) {
  TNAVMessagesModel model;
  model.SetMode(kNAVModeHRZ);
  model.Rebuild();
  EXPECT_EQ(model.ValueColumn(), 2);
  EXPECT_EQ(codes(model), (std::vector<int>{4, 1, 2, 3}));
  for (int i = 0; i < model.MessageCount(); ++i) {
    EXPECT_EQ(model.Message(i).Text, "");
    // In this mode column 3 is the activity mark rather than a phone, so `Checked` there reports
    // `Active`.
    EXPECT_TRUE(model.Checked(model.Message(i), 3));
    EXPECT_FALSE(model.Greyed(model.Message(i)));
  }
  EXPECT_FALSE(model.ColumnVisible(kNAVTextColumn));
  EXPECT_EQ(model.ColumnCount(), 5);
  EXPECT_EQ(model.ColumnCaption(3), "Активен");
  EXPECT_EQ(model.ColumnCaption(4), "Комментарий");
  TNAVMessage& current = model.FindMessage(3);
  EXPECT_EQ(model.CellText(*current.Params[0], 2), "0%");
  EXPECT_EQ(model.CellText(*current.Params[0], 4), "Канал 1");
  // Only channel parameters get a comment editor: message 3's channel does, but message 1's
  // threshold in the same column gets none.
  EXPECT_EQ(model.EditorFor(current, *current.Params[0], 4), TNAVCellEditor::Comment);
  EXPECT_EQ(model.EditorFor(model.FindMessage(1), *model.FindMessage(1).Params[0], 4), TNAVCellEditor::None);
  EXPECT_EQ(model.EditorFor(current, kNAVTextColumn), TNAVCellEditor::None);

  // The mark toggles activity; an inactive message is drawn grey.
  model.ToggleRecipient(current, 3);
  EXPECT_FALSE(current.Active());
  EXPECT_TRUE(model.Greyed(current));
  model.ToggleRecipient(current, 3);
  EXPECT_TRUE(current.Active());

  // Back to the device: column 1 again, no mark.
  model.SetMode(kNAVModeDevice);
  model.Rebuild();
  EXPECT_TRUE(model.ColumnVisible(kNAVTextColumn));
  EXPECT_EQ(model.ColumnCount(), 3);
  // A `CommentColumn` of -1 means the device mode has no comment column.
  EXPECT_EQ(model.CommentColumn(), -1);
}

// The cases fit this rule: the largest unit (week 10080, day 1440, hour 60) that divides the
// minutes exactly is used, else minutes stay, so 90 and 1441 stay in minutes, and 0 means the
// default. Russian plural forms follow the last digit: 1 gives the "one" form (21 час, 101
// минута), 2–4 the "few" form, and others the "many" form.
TEST(NAVMessagesTest, PeriodTexts) {
  const struct {
    std::uint16_t minutes;
    const char* text;
  } cases[] = {
      {0, "по умолчанию"}, {1, "1 минута"},    {2, "2 минуты"},    {5, "5 минут"},     {90, "90 минут"},
      {120, "2 часа"},     {1440, "1 день"},   {10080, "1 неделя"}, {2880, "2 дня"},    {21 * 60, "21 час"},
      {22 * 60, "22 часа"}, {101, "101 минута"}, {1441, "1441 минута"}, {65535, "65535 минут"},
      // The teens take the "many" form.
      {11, "11 минут"},    {12, "12 минут"},   {14, "14 минут"},   {11 * 60, "11 часов"}, {13 * 1440, "13 дней"},
      {111, "111 минут"},  {112, "112 минут"}, {11 * 1440, "11 дней"}, {12 * 60, "12 часов"}, {6 * 10080, "6 недель"},
  };
  for (const auto& c : cases) EXPECT_EQ(navPeriodText(c.minutes), c.text) << c.minutes;
}

// `WriteValue` stores the value little-endian in the size its type selects: types 0 and 1 use one
// byte, 2 uses two and 4 uses four. For example, -40 becomes D8 and 1000 becomes E8 03.
TEST(NAVMessagesTest, ParameterValuesAreStoredInTheirSizeAndReadBackWithinTheirRange) {
  const struct {
    const char* name;
    std::uint8_t type;
    std::int64_t min, max, value;
    Bytes stored;           // what WriteValue gives
    std::int64_t readBack;  // ReadValue of those bytes
  } cases[] = {
      // Signed ranges keep their sign: +5 is not clamped to the minimum.
      {"temperature +5", 1, -40, 10, 5, {0x05}, 5},
      {"temperature -40", 1, -40, 10, -40, {0xD8}, -40},
      {"temperature 10", 1, -40, 10, 10, {0x0A}, 10},
      {"temperature max 127", 1, 10, 127, 127, {0x7F}, 127},
      {"voltage 1000", 2, 220, 1000, 1000, {0xE8, 0x03}, 1000},
      {"channel 100", 0, 0, 100, 100, {0x64}, 100},
      {"four bytes", 4, -100000, 100000, -100000, {0x60, 0x79, 0xFE, 0xFF}, -100000},
  };
  for (const auto& c : cases) {
    TIntMesParam param("p", c.type, c.min, c.max, c.value, "");
    ByteWriter out;
    param.WriteValue(out);
    EXPECT_EQ(out.data(), c.stored) << c.name;
    // The value is first moved to the other end of its range, so a `ReadValue` that did nothing
    // would fail the check.
    param.SetValue(c.min == c.readBack ? c.max : c.min);
    param.ReadValue(out.data());
    EXPECT_EQ(param.Value(), c.readBack) << c.name;
  }

  // A type of no size stores nothing and reads nothing.
  TIntMesParam none("n", 6, 0, 10, 7, "");
  EXPECT_EQ(none.ValueSize(), 0u);
  none.ReadValue(Bytes{});
  EXPECT_EQ(none.Value(), 7);

  // Stored values out of range are clamped: 0xFF is -1 for a signed range,
  // 255 for an unsigned one.
  TTemperatureMesParam temperature("t", 1, -40, 10, 0, "°");
  EXPECT_EQ(temperature.ValueText(), "+0°");
  temperature.ReadValue(Bytes{0x80});
  EXPECT_EQ(temperature.Value(), -40);
  temperature.ReadValue(Bytes{0xFF});
  EXPECT_EQ(temperature.Value(), -1);
  EXPECT_EQ(temperature.ValueText(), "-1°");
  TIntMesParam channel("c", 0, 0, 100, 0, "%");
  channel.ReadValue(Bytes{0xFF});
  EXPECT_EQ(channel.Value(), 100);
  TIntMesParam voltage("v", 2, 0, 220, 0, "В");
  voltage.ReadValue(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(voltage.Value(), 220);
}

// The fixture counts `OnChange` calls, so each test can tell which calls mark the project as
// edited. Recipients are compared by the addresses of these two items.
class NAVPhonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.OnChange = [this] { ++changes; };
  }
  TNAVMessagesModel model;
  TPhoneListItem first{"+7 900 000", "Иван"};
  TPhoneListItem second{"112", "Пётр"};
  int changes = 0;
};

// A user-added phone (false) counts as an edit and joins every message. Phones take columns 3
// onward, captioned with the name and hinted with the number; a cell's hint is the phone name,
// then "category : message".
TEST_F(NAVPhonesTest, APhoneTheUserAddsReceivesEveryMessageAndLeavesWithItsColumn) {
  model.PhoneAdded(&first, false);
  model.PhoneAdded(&second, false);
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(model.ColumnCount(), 5);
  EXPECT_EQ(model.ColumnCaption(4), "Пётр");
  EXPECT_EQ(model.ColumnHint(4), "112");
  for (int i = 0; i < model.MessageCount(); ++i) {
    EXPECT_EQ(model.Message(i).Recipients, (std::vector<TPhoneListItem*>{&first, &second}));
    EXPECT_TRUE(model.Checked(model.Message(i), 3));
    EXPECT_TRUE(model.Checked(model.Message(i), 4));
  }
  EXPECT_EQ(model.Hint(model.FindMessage(17), 3), "Иван\nСообщения дорожного контроллера (по АСС-УД) : Авария");

  TNAVMessage& status = model.FindMessage(4);
  EXPECT_EQ(model.EditorFor(status, 4), TNAVCellEditor::Recipient);
  model.ToggleRecipient(status, 4);
  EXPECT_EQ(status.Recipients, (std::vector<TPhoneListItem*>{&first}));
  EXPECT_FALSE(model.Checked(status, 4));

  // Removing a phone drops its column, so the second phone shifts to 3. It also leaves every list,
  // and the status message, with no recipient left, goes inactive.
  model.PhoneRemoved(&first);
  ASSERT_EQ(model.ColumnCount(), 4);
  EXPECT_EQ(model.RecipientAt(3), &second);
  EXPECT_FALSE(status.Active());
  EXPECT_EQ(model.FindMessage(0).Recipients, (std::vector<TPhoneListItem*>{&second}));
}

// A phone from a file (true) fires no change and joins no message; it only gets a column.
TEST_F(NAVPhonesTest, APhoneFromAFileOnlyGetsItsColumn) {
  model.PhoneAdded(&first, true);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(model.RecipientAt(3), &first);
  EXPECT_FALSE(model.FindMessage(0).Active());
  // A rebuild drops every recipient column.
  model.Rebuild();
  EXPECT_EQ(model.ColumnCount(), 3);
}

// The text limit is 65 characters, counting the two-byte UTF-8 "й" as one: 64 x + "йй" keeps one
// "й". Rewriting the same text is no edit, so the two real `SetText` calls plus `SetPeriod` give 3
// changes.
TEST_F(NAVPhonesTest, EditsAreCutToTheirLimitsAndMarkTheProjectOnlyWhenTheyChangeIt) {
  TNAVMessage& message = model.FindMessage(0);
  EXPECT_EQ(model.EditorFor(message, kNAVTextColumn), TNAVCellEditor::Text);
  EXPECT_EQ(model.EditorFor(message, kNAVPeriodColumn), TNAVCellEditor::Period);
  EXPECT_EQ(model.EditorFor(message, 3), TNAVCellEditor::None);  // no phone there
  model.SetText(message, std::string(70, 'x') + "й");
  EXPECT_EQ(message.Text, std::string(65, 'x'));
  model.SetText(message, std::string(64, 'x') + "йй");
  EXPECT_EQ(message.Text, std::string(64, 'x') + "й");
  model.SetText(message, message.Text);
  model.SetPeriod(message, 90);
  EXPECT_EQ(model.CellText(message, kNAVPeriodColumn), "90 минут");
  EXPECT_EQ(changes, 3);

  auto& minimum = static_cast<TIntMesParam&>(*model.FindMessage(1).Params[0]);
  EXPECT_EQ(model.EditorFor(model.FindMessage(1), minimum, 1), TNAVCellEditor::Value);
  // 50 is clamped to this threshold's maximum of 10, and setting 10 again changes nothing, so the
  // count rises only by one. Comments are cut to 100 characters.
  model.SetValue(minimum, 50);
  EXPECT_EQ(minimum.Value(), 10);
  model.SetValue(minimum, 10);
  EXPECT_EQ(changes, 4);
  model.SetComment(minimum, std::string(120, 'c'));
  EXPECT_EQ(minimum.Comment.size(), 100u);
}

}  // namespace
}  // namespace lir
