// The ХРЗ settings, their checks and the "HRZ1" image: the bytes of a default
// project written out from the layout, old versions, round trips and damaged
// images.
#include <gtest/gtest.h>

#include <string>

#include "core/common/ByteStream.h"
#include "core/common/NewerVersionText.h"
#include "core/moduledevices/DefaultServers.h"
#include "core/moduledevices/HRZImage.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"

namespace lir {
namespace {

using test::Bytes;

// The image of a new project, written out from the layout.
Bytes defaultHrzImage() {
  ByteWriter w;
  // Header.
  w.bytes("HRZ1");
  w.u16(268);   // size
  w.u16(24);    // header size
  w.u8(0);
  w.u8(2);      // version
  w.u32(0x27);  // Ethernet and GPRS used, Ethernet main, СО module on
  w.u16(24);    // general section
  w.u16(55);    // Ethernet section
  w.u16(98);    // GPRS section
  w.u16(0);     // no НАВ section
  w.u16(0);     // no sensors section
  // 24: general section.
  w.u16(241);  // title in the wide pool
  w.u16(136);  // SID: the empty byte text
  w.u16(136);  // OID
  for (int i = 0; i < 7; ++i) w.u16(1);  // own identifiers node, СО, НАВ, КД; application СО, НАВ, КД
  for (int i = 0; i < 5; ++i) w.u16(0);  // the five times
  w.u8(0);                                // time source: the node
  // 55: Ethernet section.
  w.zeros(6);   // MAC
  w.u32(0);     // own address
  w.u32(0);     // gateway
  w.u32(0);     // mask
  w.u32(0);     // server address
  w.u16(80);    // server port
  w.u16(85);    // registration table
  w.u32(0);     // not fixed, no ping
  // 85: its registration table.
  w.u8(2);
  w.u16(137), w.u16(80), w.u16(148);
  w.u16(189), w.u16(80), w.u16(200);
  // 98: GPRS section.
  w.u16(112);  // SIM record
  w.u32(0);    // server address
  w.u16(80);   // server port
  w.u16(123);  // registration table
  w.u32(0);    // not fixed
  // 112: SIM record: one, PIN empty, APN, login and password empty.
  w.u8(1);
  w.zeros(4);
  w.u16(136), w.u16(136), w.u16(136);
  // 123: its registration table, sharing the pool entries.
  w.u8(2);
  w.u16(137), w.u16(80), w.u16(148);
  w.u16(189), w.u16(80), w.u16(200);
  // 136: byte pool.
  w.u8(0);
  w.bytes("192.0.2.11"), w.u8(0);                               // 137
  w.bytes("reg1.lir-service.example/cgi-bin/svc.cgi"), w.u8(0);  // 148
  w.bytes("192.0.2.12"), w.u8(0);                               // 189
  w.bytes("reg2.lir-service.example/cgi-bin/svc.cgi"), w.u8(0);  // 200
  // 241: wide pool.
  for (const char16_t unit : std::u16string(u"Новый проект")) w.u16(unit);
  w.u16(0);
  // 267: check byte.
  w.u8(0x93);
  return w.take();
}

void fillAll(THRZProject& p);
void expectSame(const THRZProject& a, const THRZProject& b);

Bytes built(const THRZProject& project, const THRZImageSections& sections = {}) {
  Bytes image;
  EXPECT_EQ(buildHrzImage(project, image, sections), "");
  return image;
}

TEST(HRZImageTest, ANewProjectBuildsTheImageOfTheLayout) {
  ASSERT_EQ(std::string(kRegServer1IP), "192.0.2.11");
  THRZProject project;
  EXPECT_EQ(built(project), defaultHrzImage());
  // and the bytes read back as a new project.
  THRZProject read;
  fillAll(read);
  ASSERT_EQ(readHrzImage(defaultHrzImage(), read), "");
  expectSame(read, project);
}

// A project with every field away from its default.
void fillAll(THRZProject& p) {
  THRZSettings& s = p.Settings;
  s.Set(&THRZValues::TamperSensor, true);
  s.Set(&THRZValues::Title, "Перекрёсток 𝄞 Ленина");
  s.Set(&THRZValues::SID, "sid-1");
  s.Set(&THRZValues::OID, "Admin");
  s.Set(&THRZValues::MainProtocol, kHRZMainGPRS);
  s.Set(&THRZValues::Protocols, kHRZGPRSBit);
  s.SetModule(hmNAV, true);
  s.SetModule(hmCD, true);
  s.Set(&THRZValues::TimeSource, std::uint8_t{htsCD});
  s.Set(&THRZValues::MinConnectionTime, std::uint16_t{100});
  s.Set(&THRZValues::MaxConnectionTime, std::uint16_t{65535});
  s.Set(&THRZValues::RetentionTime, std::uint16_t{30});
  s.Set(&THRZValues::TimeCorrectionInterval, std::uint16_t{60});
  s.Set(&THRZValues::MaxPackageSize, std::uint16_t{1024});
  for (int m = 0; m < kHRZModuleCount; ++m) s.SetOwnId(m, static_cast<std::uint16_t>(10 + m));
  s.Set(&THRZValues::AppIdSO, std::uint16_t{21});
  s.Set(&THRZValues::AppIdNAV, std::uint16_t{22});
  s.Set(&THRZValues::AppIdCD, std::uint16_t{23});
  s.Set(&THRZValues::SendPhaseChanges, true);

  p.Ethernet.SetMAC("02-1a-2b-3c-4d-5e");
  p.Ethernet.SetSelfIP("10.0.0.2");
  p.Ethernet.SetGateIP("10.0.0.1");
  p.Ethernet.SetMask("255.255.255.0");
  p.Ethernet.SetCanPing(true);
  p.Ethernet.Server().SetIP("10.0.0.9");
  p.Ethernet.Server().SetPort("8080");
  p.Ethernet.Server().SetFixed(true);
  p.Ethernet.RegServers().SetCount(7);
  p.Ethernet.RegServers().Item(6).SetIP("10.9.9.9");
  p.Ethernet.RegServers().Item(6).SetRequest("Запрос");

  p.GPRS.SetPIN("1234");
  p.GPRS.SetAPN("internet");
  p.GPRS.SetLogin("admin");  // differs from OID "Admin" only in case: both kept
  p.GPRS.SetPassword("");
  p.GPRS.Server().SetIP("192.0.2.99");
  p.GPRS.Server().SetPort("10002");
  p.GPRS.RegServers().SetCount(0);
}

void expectSame(const THRZProject& a, const THRZProject& b) {
  EXPECT_EQ(a.Settings.Values(), b.Settings.Values());
  for (const auto& links : {std::pair<const TCustomProtocol*, const TCustomProtocol*>{&a.Ethernet, &b.Ethernet},
                            std::pair<const TCustomProtocol*, const TCustomProtocol*>{&a.GPRS, &b.GPRS}}) {
    EXPECT_EQ(links.first->Server().IP(), links.second->Server().IP());
    EXPECT_EQ(links.first->Server().Port(), links.second->Server().Port());
    EXPECT_EQ(links.first->Server().Fixed(), links.second->Server().Fixed());
    const TRegServerList& x = links.first->RegServers();
    const TRegServerList& y = links.second->RegServers();
    ASSERT_EQ(x.Count(), y.Count());
    for (int i = 0; i < x.Count(); ++i) {
      EXPECT_EQ(x.Item(i).IP(), y.Item(i).IP());
      EXPECT_EQ(x.Item(i).Port(), y.Item(i).Port());
      EXPECT_EQ(x.Item(i).Request(), y.Item(i).Request());
    }
  }
  EXPECT_EQ(a.Ethernet.MAC(), b.Ethernet.MAC());
  EXPECT_EQ(a.Ethernet.SelfIP(), b.Ethernet.SelfIP());
  EXPECT_EQ(a.Ethernet.GateIP(), b.Ethernet.GateIP());
  EXPECT_EQ(a.Ethernet.Mask(), b.Ethernet.Mask());
  EXPECT_EQ(a.Ethernet.CanPing(), b.Ethernet.CanPing());
  EXPECT_EQ(a.GPRS.PIN(), b.GPRS.PIN());
  EXPECT_EQ(a.GPRS.APN(), b.GPRS.APN());
  EXPECT_EQ(a.GPRS.Login(), b.GPRS.Login());
  EXPECT_EQ(a.GPRS.Password(), b.GPRS.Password());
}

TEST(HRZImageTest, ProjectsComeBackAsTheyWereBuilt) {
  struct Case {
    const char* name;
    std::function<void(THRZProject&)> fill;
  };
  const Case cases[] = {
      {"new project", [](THRZProject&) {}},
      {"every field set", fillAll},
      {"only the node, Ethernet main",
       [](THRZProject& p) {
         p.Settings.SetModule(hmSO, false);
         p.Settings.Set(&THRZValues::Protocols, kHRZEthernetBit);
         p.Ethernet.RegServers().SetCount(0);
         p.GPRS.SetPIN("12");  // a short PIN of an unused link is kept as it is
       }},
      {"СО and НАВ, time source НАВ",
       [](THRZProject& p) {
         p.Settings.SetModule(hmNAV, true);
         p.Settings.Set(&THRZValues::TimeSource, std::uint8_t{htsNAV});
         p.Settings.Set(&THRZValues::Title, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THRZProject project;
    c.fill(project);
    THRZProject read;
    read.Settings.Set(&THRZValues::Title, "left over");
    read.Ethernet.RegServers().SetCount(5);
    const Bytes image = built(project);
    ASSERT_EQ(readHrzImage(image, read), "");
    expectSame(read, project);
    EXPECT_EQ(built(read), image);
  }
}

TEST(HRZImageTest, NumbersAreStoredAsNumbersAndComeBackAsTheirTexts) {
  THRZProject project;
  project.Ethernet.SetMAC("00:1A:2B:3C:4D:5E");
  project.Ethernet.SetSelfIP(" 010.0.0.2 ");
  project.Ethernet.Server().SetPort("http");
  Bytes image = built(project);
  ByteReader in(image);
  in.seek(55);
  EXPECT_EQ(in.bytes(6), (Bytes{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  EXPECT_EQ(in.u32(), 0x0A000002u);
  in.seek(55 + 22);
  EXPECT_EQ(in.u16(), 0);  // a port that is not a number
  THRZProject read;
  ASSERT_EQ(readHrzImage(image, read), "");
  EXPECT_EQ(read.Ethernet.MAC(), "00-1a-2b-3c-4d-5e");
  EXPECT_EQ(read.Ethernet.SelfIP(), "10.0.0.2");
  EXPECT_EQ(read.Ethernet.GateIP(), "");
  EXPECT_EQ(read.Ethernet.Server().Port(), "0");
}

// An image changed in place and framed again.
Bytes changed(Bytes image, const std::function<void(Bytes&)>& change) {
  Bytes body = test::unframed(image);
  change(body);
  return test::framed(body);
}

void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(HRZImageTest, AVersionZeroImageReadsWithItsConversions) {
  const Bytes image = changed(defaultHrzImage(), [](Bytes& b) {
    b[9] = 0;
    b[10] = 0x07 | 0x40;  // НАВ bit set, КД and СО bits clear: version 0 has no module bits
    put16(b, 24, 137);    // the title is a byte text: "192.0.2.11"
    b[24 + 30] = 2;       // time source 2 meant КД
  });
  THRZProject project;
  ASSERT_EQ(readHrzImage(image, project), "");
  EXPECT_TRUE(project.Settings.ModuleOn(hmCD));
  EXPECT_TRUE(project.Settings.ModuleOn(hmSO));
  EXPECT_FALSE(project.Settings.ModuleOn(hmNAV));
  EXPECT_EQ(project.Settings.Values().Title, "192.0.2.11");
  EXPECT_EQ(project.Settings.Values().TimeSource, htsCD);
}

TEST(HRZImageTest, VersionOneReadsItsModuleBitsAndVersionThreeIsRefused) {
  const Bytes v1 = changed(defaultHrzImage(), [](Bytes& b) {
    b[9] = 1;
    b[10] = 0x07 | 0x40 | 0x80;  // НАВ on, СО off, tamper sensor
    b[24 + 30] = 2;               // time source 2 is НАВ from version 1 on
  });
  THRZProject project;
  ASSERT_EQ(readHrzImage(v1, project), "");
  EXPECT_TRUE(project.Settings.ModuleOn(hmNAV));
  EXPECT_FALSE(project.Settings.ModuleOn(hmSO));
  EXPECT_FALSE(project.Settings.ModuleOn(hmCD));
  EXPECT_TRUE(project.Settings.Values().TamperSensor);
  EXPECT_EQ(project.Settings.Values().TimeSource, htsNAV);
  EXPECT_EQ(project.Settings.Values().Title, "Новый проект");

  const Bytes v3 = changed(defaultHrzImage(), [](Bytes& b) { b[9] = 3; });
  EXPECT_EQ(readHrzImage(v3, project), NewerVersionText(3));
}

TEST(HRZImageTest, DamagedTablesAndOffsetsAnswerTheirTexts) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
    std::string expected;
  };
  const Case cases[] = {
      {"a registration table of eight", [](Bytes& b) { b[85] = 8; }, "Reg Server table from 85 holds 8 entries"},
      {"a registration table past the end", [](Bytes& b) { put16(b, 55 + 24, 300); },
       "Block from 300 out of size"},
      {"a section past the end", [](Bytes& b) { put16(b, 18, 260); }, "Block from 260 out of size"},
      // The count byte is the low byte of "Н" (U+041D): 29 records do not fit.
      {"a SIM table running out", [](Bytes& b) { put16(b, 98, 241); }, "Block from 242 out of size"},
      {"a byte text at the check byte", [](Bytes& b) { put16(b, 26, 267); }, "Ansi string from 267 out of size"},
      {"a wide text cut by the check byte", [](Bytes& b) { put16(b, 24, 266); },
       "Wide string from 266 out of size"},
  };
  for (const Case& c : cases) {
    THRZProject project;
    EXPECT_EQ(readHrzImage(changed(defaultHrzImage(), c.change), project), c.expected) << c.name;
  }
}

TEST(HRZImageTest, OffsetZeroIsAnAbsentSectionTableOrText) {
  THRZProject source;
  fillAll(source);
  const Bytes image = changed(built(source), [](Bytes& b) {
    put16(b, 16, 0);  // no Ethernet section
    put16(b, static_cast<std::size_t>(b[18] | b[19] << 8), 0);  // no SIM record
    put16(b, 24, 0);  // no title
  });
  THRZProject project;
  ASSERT_EQ(readHrzImage(image, project), "");
  EXPECT_EQ(project.Settings.Values().Title, "");
  EXPECT_EQ(project.Ethernet.MAC(), "");
  EXPECT_EQ(project.Ethernet.RegServers().Count(), 2);  // the defaults stay
  EXPECT_EQ(project.GPRS.PIN(), "");
  EXPECT_EQ(project.GPRS.Server().IP(), "192.0.2.99");
}

TEST(HRZImageTest, AFailedReadLeavesTheProjectUntouched) {
  THRZProject source;
  fillAll(source);
  const Bytes broken = changed(built(source), [](Bytes& b) { b[85] = 200; });
  THRZProject project;
  project.Settings.Set(&THRZValues::SID, "mine");
  int changes = 0;
  project.Settings.OnChange = [&](TSettingsObject&) { ++changes; };
  EXPECT_NE(readHrzImage(broken, project), "");
  EXPECT_EQ(project.Settings.Values().SID, "mine");
  EXPECT_EQ(project.Ethernet.MAC(), "");
  // A successful read replaces the values without firing the callback.
  ASSERT_EQ(readHrzImage(built(source), project), "");
  EXPECT_EQ(project.Settings.Values().SID, "sid-1");
  EXPECT_EQ(changes, 0);
}

TEST(HRZImageTest, HostileCopiesOfAFullImageAnswerTexts) {
  THRZProject source;
  fillAll(source);
  test::expectHostileImagesAnswerTexts(built(source), [](const Bytes& bytes) {
    THRZProject project;
    return readHrzImage(bytes, project);
  });
}

TEST(HRZImageTest, AProjectBeyondSixteenBitOffsetsIsRefused) {
  THRZProject project;
  project.Settings.Set(&THRZValues::Title, std::string(40000, 'x'));  // 80002 bytes in the wide pool
  Bytes image;
  EXPECT_EQ(buildHrzImage(project, image), kModuleImageTooLargeText);
  EXPECT_TRUE(image.empty());
}

TEST(HRZImageTest, TheSectionsOfOtherModulesPlugInAndAreReadByVersion) {
  // A stand-in section: three bytes whose offset the header records.
  std::vector<std::size_t> readAt;
  THRZImageSections sections;
  sections.NAV.Write = [](TModuleImageWriter& image) {
    const std::size_t at = image.Position();
    image.Out().bytes("NAV");
    return at;
  };
  sections.NAV.Read = [&](const TModuleImageReader& image, std::size_t offset) {
    EXPECT_EQ(image.Block(offset, 3).text(3), "NAV");
    readAt.push_back(offset);
  };
  const Bytes image = built(THRZProject(), sections);
  ByteReader header(image);
  header.seek(20);
  const std::size_t nav = header.u16();
  EXPECT_EQ(nav, 136u);  // after the GPRS registration table, before the pools
  THRZProject project;
  ASSERT_EQ(readHrzImage(image, project, sections), "");
  EXPECT_EQ(readAt, std::vector<std::size_t>{nav});
  // Version 0 had no НАВ section.
  const Bytes v0 = changed(image, [](Bytes& b) { b[9] = 0; });
  ASSERT_EQ(readHrzImage(v0, project, sections), "");
  EXPECT_EQ(readAt.size(), 1u);
}

}  // namespace
}  // namespace lir
