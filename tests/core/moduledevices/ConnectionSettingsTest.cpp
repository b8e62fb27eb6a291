// Connection settings: the text forms and their numbers, the checks with the
// texts the user sees, and the change callbacks of the settings objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/moduledevices/ConnectionChecks.h"
#include "core/moduledevices/ConnectionConversions.h"
#include "core/moduledevices/DefaultServers.h"
#include "core/moduledevices/ProtocolSettings.h"

namespace lir {
namespace {

TEST(ConnectionSettingsTest, AddressTextsAndTheirNumbers) {
  struct Case {
    const char* text;
    bool valid;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"192.168.0.1", true, 0xC0A80001},  {"255.255.255.255", true, 0xFFFFFFFF},
      {"010.1.1.1", true, 0x0A010101},    {"0.0.0.0", true, 0},
      {"1.2.3", false, 0},                {"256.1.1.1", false, 0},
      {"1..2.3", false, 0},               {".1.2.3", false, 0},
      {"1.2.3.4.", false, 0},             {"1.2. 3.4", false, 0},
      {"1.2.3.4 ", false, 0},             {"1000.1.1.1", false, 0},
      {"0001.1.1.1", false, 0},           {"1.2.3.4.5", false, 0},
      {"", false, 0},                     {"a.b.c.d", false, 0},
  };
  for (const Case& c : cases) {
    const auto value = ipTextToNumber(c.text);
    EXPECT_EQ(value.has_value(), c.valid) << c.text;
    if (value) {
      EXPECT_EQ(*value, c.value) << c.text;
    }
  }
  EXPECT_EQ(ipNumberToText(0xC0A80001), "192.168.0.1");
  EXPECT_EQ(ipNumberToText(0x0A010101), "10.1.1.1");
  // Zero writes back as the empty text, the same as an address that is not set.
  EXPECT_EQ(ipNumberToText(0), "");
}

TEST(ConnectionSettingsTest, TheAddressCheckTrimsAndNamesItsField) {
  struct Case {
    std::string text;
    const char* message;  // empty when it passes
  };
  // checkIP trims spaces first. Blank text counts as missing, and a bad address is quoted trimmed,
  // so " 1.2.3 " shows as [1.2.3]. The label names the field in both texts.
  const Case cases[] = {
      {" 10.0.0.1 ", ""},
      {"", "Не задан IP-адрес сервера"},
      {"  ", "Не задан IP-адрес сервера"},
      {" 1.2.3 ", "IP-адрес сервера [1.2.3] задан неверно"},
      {"1.2.3.256", "IP-адрес сервера [1.2.3.256] задан неверно"},
      // An address stored as 0 comes back empty and then fails as missing.
      {ipNumberToText(0), "Не задан IP-адрес сервера"},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(checkIP(c.text, kServerIPLabel, message), std::string(c.message).empty()) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
}

TEST(ConnectionSettingsTest, PortChecks) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"1", ""},
      {"65535", ""},
      {"", "Порт должен быть задан"},
      {"0", "Номер порта 0 выходит за допустимый диапазон [1..65535]"},
      {"65536", "Номер порта 65536 выходит за допустимый диапазон [1..65535]"},
      {"-1", "Номер порта -1 выходит за допустимый диапазон [1..65535]"},
      {"http", "Номер порта \"http\" должен быть числом от 1 до 65535"},
      {"80 ", "Номер порта \"80 \" должен быть числом от 1 до 65535"},
      {"99999999999", "Номер порта \"99999999999\" должен быть числом от 1 до 65535"},
  };
  // checkPort returns the message itself, empty on success. A number outside 1..65535, a negative
  // one included, gets the range text. Anything else, including a trailing space or a number too
  // long to parse, gets the quoted text.
  for (const Case& c : cases) EXPECT_EQ(checkPort(c.text), c.message) << c.text;
  // What an image stores for a port text.
  EXPECT_EQ(portNumber("8080", 0), 8080);
  EXPECT_EQ(portNumber("x", 0), 0);
  // portNumber returns its second argument for a non-number or an out-of-range text, so 70000 and
  // -1 both give 80.
  EXPECT_EQ(portNumber("70000", 80), 80);
  EXPECT_EQ(portNumber("-1", 80), 80);
}

TEST(ConnectionSettingsTest, MacChecksTakeEitherLetterCase) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Twelve hex digits in either case pass, in pairs separated by -, :, space or ., or with no
  // separator, after the outer spaces are trimmed. A doubled separator, an underscore, 11 or 14
  // digits, or a non-hex digit fail.
  const Case cases[] = {
      {"00-1A-2b-3C-4d-5E", true},   {"00:1a:2b:3c:4d:5e", true},  {"001A2B3C4D5E", true},
      {"00 1a 2b 3c 4d 5e", true},   {"00.1a.2b.3c.4d.5e", true},  {"  001a2b3c4d5e  ", true},
      {"001a2b3c4d5", false},        {"001a2b3c4d5g", false},      {"00-1a-2b-3c-4d-5e-6f", false},
      {"00--1a-2b-3c-4d-5e", false}, {"00_1a_2b_3c_4d_5e", false}, {"", false},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(checkMAC(c.text, message), c.valid) << c.text;
    // A failing text gets kMacErrorText, and a passing one leaves the message empty.
    EXPECT_EQ(message, c.valid ? "" : kMacErrorText) << c.text;
  }
}

TEST(ConnectionSettingsTest, AMacIsWrittenInLowerCaseAndStaysValidThroughARoundTrip) {
  const TMacBytes bytes = macTextToBytes("00-1A-2b-3C-4d-5E");
  EXPECT_EQ(bytes, (TMacBytes{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  const std::string text = macBytesToText(bytes);
  // The text written back uses lower case with - between bytes, a form checkMAC accepts, so the
  // bytes survive the round trip.
  EXPECT_EQ(text, "00-1a-2b-3c-4d-5e");
  std::string message;
  EXPECT_TRUE(checkMAC(text, message)) << message;
  EXPECT_EQ(macTextToBytes(text), bytes);
  EXPECT_EQ(macBytesToText({}), "");
  EXPECT_EQ(macTextToBytes(""), TMacBytes{});

  // A random address is individual and locally administered, and passes.
  EXPECT_EQ(localMac({0xFF, 1, 2, 3, 4, 5})[0], 0xFE);
  EXPECT_EQ(localMac({0x00, 1, 2, 3, 4, 5})[0], 0x02);
  const TMacBytes random = randomMac();
  EXPECT_EQ(random[0] & 0x03, 0x02);
  EXPECT_TRUE(checkMAC(macBytesToText(random), message));
}

TEST(ConnectionSettingsTest, APinHasFourCharactersOfAnyKind) {
  // The length is counted in characters, so four Cyrillic letters pass just as four digits do.
  for (const char* pin : {"1234", "abcd", "пинк"}) {
    std::string message;
    EXPECT_TRUE(checkPIN(pin, message)) << pin;
  }
  for (const char* pin : {"", "123", "12345"}) {
    std::string message;
    EXPECT_FALSE(checkPIN(pin, message)) << pin;
    EXPECT_EQ(message, kPinErrorText);
  }
}

TEST(ConnectionSettingsTest, TheRegistrationSpinnerAppendsTheDefaultsFirst) {
  TRegServerList list;
  int changes = 0;
  list.OnChange = [&](TSettingsObject&) { ++changes; };
  // Both SetCount calls change the count, which gives the two callbacks checked below.
  list.SetCount(0);
  EXPECT_EQ(list.Count(), 0);
  // Growing refills from the defaults in order: the first two slots get the two default servers,
  // and any further slot gets a blank IP, port 80 and no request.
  list.SetCount(3);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(0).IP(), kRegServer1IP);
  EXPECT_EQ(list.Item(0).Request(), kRegServer1Request);
  EXPECT_EQ(list.Item(1).IP(), kRegServer2IP);
  EXPECT_EQ(list.Item(2).IP(), "");
  EXPECT_EQ(list.Item(2).Port(), "80");
  EXPECT_EQ(list.Item(2).Request(), "");
  EXPECT_EQ(changes, 2);

  // Counts above kMaxCount are clamped, and shrinking keeps the leading entries.
  list.SetCount(99);
  EXPECT_EQ(list.Count(), TRegServerList::kMaxCount);
  list.SetCount(1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Item(0).IP(), kRegServer1IP);

  // Editing an entry is a change of the list; the same value is none.
  changes = 0;
  list.Item(0).SetRequest("x");
  list.Item(0).SetRequest("x");
  EXPECT_EQ(changes, 1);

  // Reset keeps the callback and fires nothing; the defaults come back.
  list.Reset();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.Count(), 2);
  list.Item(1).SetPort("81");
  EXPECT_EQ(changes, 2);
}

TEST(ConnectionSettingsTest, RegistrationServersAreCheckedInOrderWithTheirNumber) {
  TRegServerList list;
  std::string message;
  // The default list passes. An error names the first failing entry by its 1-based number, and the
  // request text is not checked.
  EXPECT_TRUE(checkRegServers(list, message)) << message;
  list.SetCount(3);
  EXPECT_FALSE(checkRegServers(list, message));
  EXPECT_EQ(message, "Reg Server 3: Не задан IP-адрес сервера");
  list.Item(1).SetPort("");
  EXPECT_FALSE(checkRegServers(list, message));
  // Entry 2 is reported although entry 3 still fails, because the check stops at the first failure
  // in list order.
  EXPECT_EQ(message, "Reg Server 2: Порт должен быть задан");
  list.Item(1).SetPort("80");
  list.Item(2).SetIP("10.0.0.300");
  list.Item(2).SetRequest("anything at all");
  EXPECT_FALSE(checkRegServers(list, message));
  EXPECT_EQ(message, "Reg Server 3: IP-адрес сервера [10.0.0.300] задан неверно");
}

TEST(ConnectionSettingsTest, GprsChecksStopAtTheFirstFailure) {
  TGPRSSettings gprs;
  std::string message;
  // A new GPRS link fails first on its empty PIN. The APN is trimmed, so spaces count as missing,
  // and the server IP and the registration list are checked after it.
  EXPECT_FALSE(gprs.Validate(message));
  EXPECT_EQ(message, kPinErrorText);
  gprs.SetPIN("1234");
  gprs.SetAPN("  ");
  EXPECT_FALSE(gprs.Validate(message));
  EXPECT_EQ(message, "Не задана точка доступа GPRS");
  gprs.SetAPN("internet");
  EXPECT_FALSE(gprs.Validate(message));
  EXPECT_EQ(message, "Не задан IP-адрес сервера");
  gprs.Server().SetIP("10.1.2.3");
  gprs.RegServers().SetCount(3);
  EXPECT_FALSE(gprs.Validate(message));
  EXPECT_EQ(message, "Reg Server 3: Не задан IP-адрес сервера");
  // Cutting back to the two default entries leaves a list that passes.
  gprs.RegServers().SetCount(2);
  // Login and password are not examined.
  EXPECT_TRUE(gprs.Validate(message)) << message;
}

TEST(ConnectionSettingsTest, EthernetChecksStopAtTheFirstFailure) {
  TEthernetSettings ethernet;
  std::string message;
  struct Step {
    std::function<void()> fix;
    const char* message;
  };
  // Each step fixes the previous failure and exposes the next one: MAC, own IP, gateway, mask,
  // then the server. The server port is checked before its IP, so port 0 is reported while the IP
  // is still empty. An empty message marks the step that must pass, and that message is not
  // compared.
  const Step steps[] = {
      {[] {}, kMacErrorText},
      {[&] { ethernet.SetMAC("02-00-00-00-00-01"); }, "Не задан IP-адрес"},
      {[&] { ethernet.SetSelfIP("10.0.0.2"); }, "Не задан IP-адрес шлюза"},
      {[&] { ethernet.SetGateIP("10.0.0.1"); }, "Не задан Маска подсети"},
      {[&] { ethernet.SetMask("255.255.255.0"); }, "Не задан IP-адрес сервера"},
      {[&] { ethernet.Server().SetPort("0"); }, "Номер порта 0 выходит за допустимый диапазон [1..65535]"},
      {[&] { ethernet.Server().SetPort("80"); ethernet.Server().SetIP("10.0.0.9"); }, ""},
  };
  for (const Step& step : steps) {
    step.fix();
    EXPECT_EQ(ethernet.Validate(message), std::string(step.message).empty()) << step.message;
    if (step.message[0] != '\0') {
      EXPECT_EQ(message, step.message);
    }
  }
}

TEST(ConnectionSettingsTest, ALinkFiresItsOwnChangeForItsServerAndRegistrations) {
  TEthernetSettings ethernet;
  std::vector<TSettingsObject*> senders;
  ethernet.OnChange = [&](TSettingsObject& sender) { senders.push_back(&sender); };
  ethernet.SetMask("255.0.0.0");
  // Setting the same mask again fires nothing. The four changes come from the mask, the server, a
  // registration entry and the list count, each reported with the link itself as sender.
  ethernet.SetMask("255.0.0.0");
  ethernet.Server().SetFixed(true);
  ethernet.RegServers().Item(0).SetIP("10.0.0.5");
  ethernet.RegServers().SetCount(0);
  ASSERT_EQ(senders.size(), 4u);
  for (TSettingsObject* sender : senders) EXPECT_EQ(sender, &ethernet);

  // Reset and Assign fire nothing, and the callback stays.
  ethernet.Reset();
  TEthernetSettings other;
  other.SetCanPing(true);
  other.RegServers().SetCount(4);
  // Assign copies values such as CanPing and the registration count but keeps the target's
  // callback. The entries it creates report through that callback, so the edit of entry 3 is the
  // fifth change.
  ethernet.Assign(other);
  EXPECT_EQ(senders.size(), 4u);
  EXPECT_TRUE(ethernet.CanPing());
  EXPECT_EQ(ethernet.RegServers().Count(), 4);
  ethernet.RegServers().Item(3).SetIP("10.0.0.6");
  EXPECT_EQ(senders.size(), 5u);
}

}  // namespace
}  // namespace lir
