// The ПЕЛ device and its "PEL1" image: a small image written out from the
// layout, round trips, the PIN refusal and damaged images.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/common/NewerVersionText.h"
#include "core/moduledevices/DefaultServers.h"
#include "core/moduledevices/PELImage.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"

namespace lir {
namespace {

using test::Bytes;

// On a failed build the EXPECT records the failure and returns whatever the image holds, so the
// test goes on.
Bytes built(const TPELDevice& device) {
  Bytes image;
  EXPECT_EQ(buildPelImage(device, image), "");
  return image;
}

// Every text is short and there is one SIM card and one server, so the whole image fits the
// hand-written table. Unset fields keep the constructor's values, which appear in the table as
// port 10002, interval 300 and ratio 150/5.
TPELDevice smallDevice() {
  TPELDevice d;
  d.Title = "T";
  d.SID = "";
  d.OID = "";
  d.ServerIP = "1.2.3.4";
  d.GlobalID = 2;
  d.Flag = true;
  d.SIMCards = {{"1234", "ap", "", ""}};
  d.Servers = {{"5.6.7.8", 80, "/r"}};
  return d;
}

TEST(PELImageTest, ASmallDeviceBuildsTheImageOfTheLayout) {
  // The size 81 is the 80 body bytes plus the check byte, the same length + 1 that framed stores.
  // The header size 37 is where the first text, the title, begins.
  const Bytes expected = {
      'P', 'E', 'L', '1',
      0x51, 0x00,  // size 81
      0x25, 0x00,  // header size 37
      0x01, 0x00,  // version word 0x0001
      0x25, 0x00,  // title at 37
      0x27, 0x00,  // SID: the empty text at 39
      0x27, 0x00,  // OID: the same slot
      0x28, 0x00,  // server address at 40
      0x12, 0x27,  // server port 10002
      0x2C, 0x01,  // request interval 300
      0x01,        // local identifier
      0x02, 0x00,  // global identifier
      0x96, 0x00,  // ratio 150
      0x05, 0x00,  //     / 5
      0x33, 0x00,  // SIM table at 51
      0x49, 0x00,  // server table at 73
      0x01, 0x00, 0x00, 0x00,  // Flag
      'T', 0x00,                               // 37
      0x00,                                    // 39: the empty text
      '1', '.', '2', '.', '3', '.', '4', 0x00,  // 40
      'a', 'p', 0x00,                          // 48: the SIM card's access point
      0x01, '1', '2', '3', '4', 0x30, 0x00, 0x27, 0x00, 0x27, 0x00,  // 51: SIM table
      '5', '.', '6', '.', '7', '.', '8', 0x00,  // 62
      '/', 'r', 0x00,                          // 70
      0x01, 0x3E, 0x00, 0x50, 0x00, 0x46, 0x00,  // 73: server table
      0x1C,                                    // check byte
  };
  // The table is checked both ways: built bytes must equal it, and reading it must give back
  // smallDevice exactly.
  EXPECT_EQ(built(smallDevice()), expected);
  TPELDevice read;
  ASSERT_EQ(readPelImage(expected, read), "");
  EXPECT_EQ(read, smallDevice());
}

TEST(PELImageTest, DevicesComeBackAsTheyWereBuilt) {
  struct Case {
    const char* name;
    std::function<void(TPELDevice&)> fill;
  };
  const Case cases[] = {
      {"new project", [](TPELDevice&) {}},
      {"small device", [](TPELDevice& d) { d = smallDevice(); }},
      {"no SIM card and three servers",
       [](TPELDevice& d) {
         d.SIMCards.clear();
         d.Servers.push_back({"", 0, "Запрос"});
       }},
      {"every number at its edge",
       [](TPELDevice& d) {
         d.Title = "Объект «Север»";
         d.ServerPort = 65535;
         d.RequestInterval = 1;
         d.LocalID = 254;
         d.GlobalID = 65535;
         d.RatioNumerator = 125;  // not in the list: kept as read
         d.RatioDenominator = 0;
         d.SIMCards.push_back({"пин1", "apn2", "login", "password"});
       }},
  };
  for (const Case& c : cases) {
    TPELDevice device;
    c.fill(device);
    TPELDevice read;
    // The stale title shows that the reader overwrites every field rather than only those the
    // image mentions.
    read.Title = "left over";
    const Bytes image = built(device);
    ASSERT_EQ(readPelImage(image, read), "") << c.name;
    EXPECT_EQ(read, device) << c.name;
    // Building again from what was read must give the same bytes, so nothing is dropped or
    // normalised between read and write.
    EXPECT_EQ(built(read), image) << c.name;
  }
}

TEST(PELImageTest, ANewProjectHoldsOneSimCardAndTwoServers) {
  const TPELDevice device;
  ASSERT_EQ(device.SIMCards.size(), 1u);
  ASSERT_EQ(device.Servers.size(), 2u);
  EXPECT_EQ(device.Servers[0].Port, 80);
  EXPECT_EQ(device.Servers[1].IP, device.ServerIP);
  EXPECT_EQ(device.Servers[1].Request, "/cgi-bin/svc.exe");
  EXPECT_EQ(device.ServerPort, 10002);
  EXPECT_EQ(device.OID, "Vuvovev");
}

TEST(PELImageTest, APinOfOtherThanFourCharactersStopsTheBuild) {
  for (const char* pin : {"123", "12345", ""}) {
    TPELDevice device;
    device.SIMCards[0].PIN = pin;
    Bytes image;
    EXPECT_EQ(buildPelImage(device, image), kPELPinText) << pin;
    // A refused build leaves the output empty.
    EXPECT_TRUE(image.empty());
  }
  TPELDevice device;
  // The size field holds two bytes, so a title this long cannot fit in the image and the build
  // answers the too-large text.
  device.Title = std::string(70000, 'x');
  Bytes image;
  EXPECT_EQ(buildPelImage(device, image), kModuleImageTooLargeText);
}

TEST(PELImageTest, APinIsReadAsItsFourStoredBytes) {
  Bytes body = test::unframed(built(smallDevice()));
  // The SIM table starts at 51 with its count byte and stores the PIN inline in bytes 52 to 55.
  // Byte 54 is therefore the PIN's third character.
  body[54] = 0;  // "12\0" "4"
  TPELDevice device;
  ASSERT_EQ(readPelImage(test::framed(body), device), "");
  // The embedded zero survives, so the PIN is taken as exactly four bytes and not as a
  // zero-terminated text.
  EXPECT_EQ(device.SIMCards[0].PIN, std::string("12\0" "4", 4));
  // and goes back as it came.
  EXPECT_EQ(built(device), test::framed(body));
}

TEST(PELImageTest, HostileCopiesAnswerTextsAndLeaveTheDeviceUntouched) {
  TPELDevice source;
  // A second SIM card means the hostile loop also covers a table with more than one entry.
  source.SIMCards.push_back({"9876", "apn", "l", "p"});
  test::expectHostileImagesAnswerTexts(built(source), [](const Bytes& bytes) {
    TPELDevice device;
    return readPelImage(bytes, device);
  });

  Bytes body = test::unframed(built(smallDevice()));
  // With the count at 9, the entries from 52 run past the image. The reader names that block and
  // leaves the title as it was, so nothing is assigned before every check passes.
  body[51] = 9;  // nine SIM cards in a table of one
  TPELDevice device;
  device.Title = "mine";
  EXPECT_EQ(readPelImage(test::framed(body), device), "Block from 52 out of size");
  EXPECT_EQ(device.Title, "mine");

  body = test::unframed(built(smallDevice()));
  // Byte 9 is the high byte of the version word at 8. Setting it to 1 gives a version the reader
  // answers with NewerVersionText(1).
  body[9] = 1;
  EXPECT_EQ(readPelImage(test::framed(body), device), NewerVersionText(1));
}

TEST(PELImageTest, ARatioOutsideTheListIsShownAsAnExtraEntry) {
  // A value not in the list is added in order: 10 lands between 5 and 100, and 1000 goes last
  // among the numerators.
  EXPECT_EQ(pelRatioEntries(kPELRatioDenominators, 5), (std::vector<std::uint16_t>{1, 2, 5, 100}));
  EXPECT_EQ(pelRatioEntries(kPELRatioDenominators, 10), (std::vector<std::uint16_t>{1, 2, 5, 10, 100}));
  EXPECT_EQ(pelRatioEntries(kPELRatioNumerators, 1000).back(), 1000);
  EXPECT_EQ(pelPortFromText("8080"), 8080);
  // A port text that is not a number falls back to 80.
  EXPECT_EQ(pelPortFromText("порт"), 80);
}

}  // namespace
}  // namespace lir
