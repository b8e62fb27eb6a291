// The НАВ image "NAV1": the phone records and a small image written out from
// the layout, round trips, the size cap, and damaged images.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/common/NewerVersionText.h"
#include "core/moduledevices/nav/NAVImage.h"
#include "core/moduledevices/nav/PhoneNumberRecord.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"
#include "tests/core/moduledevices/nav/NAVTestSupport.h"

namespace lir {
namespace {

using test::Bytes;
using test::framed;
using test::unframed;

Bytes built(const TNAVDevice& device) {
  Bytes image;
  EXPECT_EQ(buildNavImage(device, image), "");
  return image;
}

TEST(NAVImageTest, PhoneRecordsFromTheLayout) {
  const struct {
    const char* typed;
    Bytes digits;  // bytes 0-11
  } cases[] = {
      {"+7 (912) 345-67-8", {0x0A, 0x91, 0x97, 0x21, 0x43, 0x65, 0x87, 0xFF, 0x46, 0x46, 0x46, 0x46}},
      {"", {0x00, 0x91, 0xFF, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46}},
      {"123", {0x03, 0x91, 0x21, 0xF3, 0xFF, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46}},
      {"номер 5", {0x01, 0x91, 0xF5, 0xFF, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46}},
      // 18 digits use nine bytes and end the tenth; 19 fill all ten.
      {"123456789012345678", {0x12, 0x91, 0x21, 0x43, 0x65, 0x87, 0x09, 0x21, 0x43, 0x65, 0x87, 0xFF}},
      {"1234567890123456789", {0x13, 0x91, 0x21, 0x43, 0x65, 0x87, 0x09, 0x21, 0x43, 0x65, 0x87, 0xF9}},
  };
  for (const auto& c : cases) {
    const auto digits = phoneNumberDigits(c.typed);
    EXPECT_EQ(Bytes(digits.begin(), digits.end()), c.digits) << c.typed;
  }

  // A twentieth digit fails the build, and no image comes out.
  TNAVDevice device;
  device.Settings.Set(&TNAVValues::SMSCenter, "+1234567890-1234567890");
  Bytes image{1, 2, 3};
  EXPECT_EQ(buildNavImage(device, image), "Слишком длинный телефонный номер: +1234567890-1234567890");
  EXPECT_EQ(image, (Bytes{1, 2, 3}));
}

TEST(NAVImageTest, ASmallImageIsTheBytesOfTheLayout) {
  TNAVDevice device;
  test::fillSmallNavDevice(device);
  const Bytes body = {
      'N', 'A', 'V', '1',
      0xCB, 0x00,  // size 203
      0x38, 0x00,  // header size 56
      0x01, 0x00,  // version word 0x0001: version 0
      0x38, 0x00,  // title at 56
      0x3C, 0x00,  // password: the empty wide text at 60
      // 14: own number "", its text the empty byte text at 62.
      0x00, 0x91, 0xFF, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x3E, 0x00,
      // 28: SMS centre "12", its text at 63.
      0x02, 0x91, 0x21, 0xFF, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x3F, 0x00,
      0x3C, 0x00,              // operator: the empty wide text
      '1', '2', '3', '4',      // PIN
      0x00, 0x00, 0x00, 0x00,  // flags: object number 1
      0x6F, 0x00,              // message table at 111
      0x48, 0x00,              // phone table at 72
      // 56: title "T".
      0x54, 0x00, 0x00, 0x00,
      // 60: the empty wide text; 62: the empty byte text; 63: "12".
      0x00, 0x00, 0x00, 0x31, 0x32, 0x00,
      // 66: the phone's number "5"; 68: its name "A".
      0x35, 0x00, 0x41, 0x00, 0x00, 0x00,
      // 72: phone table, one phone; its record at 73.
      0x01, 0x01, 0x91, 0xF5, 0xFF, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x46, 0x42, 0x00, 0x44, 0x00,
      // 89: message 0 (empty text): the recipient list, shared by all.
      0x01, 0x49, 0x00,
      // 92: message 1's thresholds -30 and 80.
      0xE2, 0x50,
      // 94: message 2's thresholds 170 and 242.
      0xAA, 0x00, 0xF2, 0x00,
      // 98: message 3's thirteen channels at 0.
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      // 111: message table: code, period 1440, text, parameters, recipients.
      0x0A,
      0x00, 0xA0, 0x05, 0x3C, 0x00, 0x00, 0x00, 0x59, 0x00,
      0x01, 0xA0, 0x05, 0x3C, 0x00, 0x5C, 0x00, 0x59, 0x00,
      0x02, 0xA0, 0x05, 0x3C, 0x00, 0x5E, 0x00, 0x59, 0x00,
      0x03, 0xA0, 0x05, 0x3C, 0x00, 0x62, 0x00, 0x59, 0x00,
      0x04, 0xA0, 0x05, 0x3C, 0x00, 0x00, 0x00, 0x59, 0x00,
      0x10, 0xA0, 0x05, 0x3C, 0x00, 0x00, 0x00, 0x59, 0x00,
      0x11, 0xA0, 0x05, 0x3C, 0x00, 0x00, 0x00, 0x59, 0x00,
      0x12, 0xA0, 0x05, 0x3C, 0x00, 0x00, 0x00, 0x59, 0x00,
      0x13, 0xA0, 0x05, 0x3C, 0x00, 0x00, 0x00, 0x59, 0x00,
      0x20, 0xA0, 0x05, 0x3C, 0x00, 0x00, 0x00, 0x59, 0x00,
  };
  const Bytes expected = framed(body);
  EXPECT_EQ(expected.size(), 203u);
  EXPECT_EQ(built(device), expected);

  TNAVDevice read;
  ASSERT_EQ(readNavImage(expected, read), "");
  test::expectSameNavDevice(read, device);
}

TEST(NAVImageTest, DevicesComeBackAsTheyWereBuilt) {
  for (const test::TNavCase& c : test::navDeviceCases()) {
    TNAVDevice device;
    c.fill(device);
    const Bytes image = built(device);
    TNAVDevice read;
    read.AddPhone();
    int changes = 0;
    read.OnChange = [&] { ++changes; };
    ASSERT_EQ(readNavImage(image, read), "") << c.name;
    EXPECT_EQ(changes, 0) << c.name;  // loading is no edit
    test::expectSameNavDevice(read, device);
    // Resaving gives the same bytes.
    EXPECT_EQ(built(read), image) << c.name;
  }
}

TEST(NAVImageTest, EqualRecipientListsAreWrittenOnce) {
  TNAVDevice device;
  device.AddPhone();
  device.AddPhone();
  device.Messages.ToggleRecipient(device.Messages.FindMessage(0), 3);  // 0: the second phone only
  device.Messages.ToggleRecipient(device.Messages.FindMessage(1), 3);  // 1: the second phone only
  const Bytes image = built(device);
  ByteReader header(image);
  header.seek(52);
  ByteReader table(image);
  table.seek(header.u16() + 1);
  std::vector<std::uint16_t> lists;
  for (int i = 0; i < 10; ++i) {
    table.skip(7);
    lists.push_back(table.u16());
  }
  EXPECT_EQ(lists[0], lists[1]);
  EXPECT_NE(lists[0], lists[2]);
  for (int i = 3; i < 10; ++i) EXPECT_EQ(lists[static_cast<std::size_t>(i)], lists[2]);
}

TEST(NAVImageTest, AnImageAboveTheDevicesMemoryIsRefused) {
  TNAVDevice device;
  device.AddPhone();
  device.SetPhoneName(0, std::string(3500, 'n'));  // 7000 bytes of UTF-16
  Bytes image;
  EXPECT_EQ(buildNavImage(device, image), "");
  EXPECT_LE(image.size(), kNAVImageMaxSize);
  device.SetPhoneName(0, std::string(4000, 'n'));
  image.clear();
  EXPECT_EQ(buildNavImage(device, image), "Размер полученной конфигурации слишком велик.");
  EXPECT_TRUE(image.empty());
}

TEST(NAVImageTest, BrokenImagesAnswerTheirTextsAndLeaveTheDeviceAlone) {
  TNAVDevice device;
  test::fillSmallNavDevice(device);
  const Bytes good = built(device);
  // Bytes of the small image (see above): 73 the phone record, 89 the shared
  // list, 111 the message table.
  const auto changed = [&](std::function<void(Bytes&)> change) {
    Bytes body = unframed(good);
    change(body);
    return framed(body);
  };
  Bytes newer = unframed(good);
  newer[9] = 1;
  const struct {
    const char* name;
    Bytes image;
    std::string error;
  } cases[] = {
      {"too small", Bytes(good.begin(), good.begin() + 55), "Размер слишком мал."},
      {"cut", Bytes(good.begin(), good.end() - 1), "Invalid config size"},
      {"check byte", [&] { Bytes b = good; b.back() ^= 1; return b; }(),
       "Данные повреждены - check sum error at [all]."},
      {"signature", changed([](Bytes& b) { b[3] = '2'; }), "неверная сигнатура."},
      {"newer", framed(newer), NewerVersionText(1)},
      {"unknown code", changed([](Bytes& b) { b[112] = 5; }), "unknown message code 5"},
      {"recipient list past the end", changed([](Bytes& b) { b[89] = 57; }), "User combination from 89 out of size"},
      {"recipient list at the end", changed([](Bytes& b) { b[119] = 200; b[120] = 0; }),
       "User combination from 200 out of size"},
      {"unknown user", changed([](Bytes& b) { b[90] = 74; }), "Unknown user address 74 from combination at 89"},
      {"eleven phones", changed([](Bytes& b) { b[72] = 11; }), "Phone table from 72 holds 11 entries"},
      {"text past the end", changed([](Bytes& b) { b[10] = 200; }), "Wide string from 200 out of size"},
  };
  for (const auto& c : cases) {
    TNAVDevice read;
    read.AddPhone();
    read.Settings.Set(&TNAVValues::Title, "mine");
    EXPECT_EQ(readNavImage(c.image, read), c.error) << c.name;
    EXPECT_EQ(read.Settings.Values().Title, "mine") << c.name;
    EXPECT_EQ(read.Phones.Count(), 1) << c.name;
    EXPECT_EQ(read.Messages.FindMessage(0).Recipients.size(), 1u) << c.name;
  }
}

TEST(NAVImageTest, StoredValuesOutOfRangeAreKeptInRange) {
  TNAVDevice device;
  test::fillSmallNavDevice(device);
  Bytes body = unframed(built(device));
  // The small image's thresholds (see above): 92 and 93 the temperature, 94
  // to 97 the voltage, 98 on the channels.
  body[93] = 0xFF;  // maximum: its range 10...127 is not signed, so 255
  body[96] = 0xFF;  // voltage maximum 0xFFF2: above 1000
  body[97] = 0xFF;
  body[98] = 101;  // channel 1 above 100
  TNAVDevice read;
  ASSERT_EQ(readNavImage(framed(body), read), "");
  const auto value = [&](int code, std::size_t i) {
    return static_cast<const TIntMesParam&>(*read.Messages.FindMessage(code).Params[i]).Value();
  };
  EXPECT_EQ(value(1, 0), -30);
  EXPECT_EQ(value(1, 1), 127);
  EXPECT_EQ(value(2, 1), 1000);
  EXPECT_EQ(value(3, 0), 100);
}

TEST(NAVImageTest, HostileCopiesAnswerTexts) {
  TNAVDevice device;
  test::navDeviceCases().back().fill(device);
  test::expectHostileImagesAnswerTexts(built(device), [](const Bytes& bytes) {
    TNAVDevice read;
    return readNavImage(bytes, read);
  });
}

TEST(NAVImageTest, TheUsedMessagesAreThoseWithRecipients) {
  TNAVDevice device;
  EXPECT_EQ(navUsedMessages(built(device)), TNAVMessageSet{});
  device.AddPhone();
  device.Messages.ToggleRecipient(device.Messages.FindMessage(0), 3);
  device.Messages.ToggleRecipient(device.Messages.FindMessage(17), 3);
  Bytes image = built(device);
  TNAVMessageSet expected{};
  expected[0] = 0x1E;  // 1, 2, 3, 4
  expected[2] = 0x0D;  // 16, 18, 19
  expected[4] = 0x01;  // 32
  EXPECT_EQ(navUsedMessages(image), expected);
  image.back() ^= 0xFF;
  EXPECT_EQ(navUsedMessages(image), TNAVMessageSet{});
  EXPECT_EQ(navUsedMessages(Bytes{}), TNAVMessageSet{});
}

}  // namespace
}  // namespace lir
