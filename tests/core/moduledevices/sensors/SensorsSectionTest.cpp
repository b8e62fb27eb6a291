// The sensors section of the "HRZ1" image: its bytes written out from the
// layout, round trips and resaves, hand-made sections that the reader must
// refuse or read as the tables say, and damaged images.
#include <gtest/gtest.h>

#include <bzlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/moduledevices/documents/NameDocuments.h"
#include "core/moduledevices/sensors/HRZSensors.h"
#include "core/moduledevices/sensors/SensorsSection.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"

namespace lir {
namespace {

using test::Bytes;

// Where the sensors section of a new project's image starts: after the GPRS
// registration table, before the pools.
constexpr std::size_t kSection = 136;

// A BZX container of the text, its stream made by libbz2 itself.
Bytes witnessContainer(const std::string& text) {
  // The output buffer leaves 700 bytes beyond the text, which is room for bzip2's overhead when a
  // short text hardly shrinks.
  std::vector<char> stream(text.size() + 700);
  // The length goes in as the buffer's capacity. libbz2 sets it to the compressed size, and the
  // header below uses that size.
  auto length = static_cast<unsigned>(stream.size());
  // The block size is 1 (100 000 bytes), with no messages and the default work factor. The layout
  // test compares this container with the image's document byte for byte, so the stream must come
  // out exactly as the image's does.
  EXPECT_EQ(BZ2_bzBuffToBuffCompress(stream.data(), &length, const_cast<char*>(text.data()),
                                     static_cast<unsigned>(text.size()), 1, 0, 0),
            BZ_OK);
  // The header is 24 bytes: the four-byte tag and five 32-bit fields. The raw stream follows it.
  ByteWriter w;
  w.bytes("BZX ");
  w.u32(1);
  // This is the container's whole size, header included; a 90-byte stream gives 114.
  w.u32(24 + length);
  w.u32(static_cast<std::uint32_t>(text.size()));
  w.u32(length);
  w.u32(static_cast<std::uint32_t>(text.size()));  // the only input block
  w.bytes(std::string_view(stream.data(), length));
  return w.take();
}

// Two directions, the second served; two blocks with three detectors.
void fillSensors(TSensorsSettings& s) {
  // The first direction stays unused, so only the second one enters the used-direction table.
  s.AddTrend()->SetName("Север");
  TSensorTrend& south = *s.AddTrend();
  south.SetName("Юг");
  TZIN& a = *s.AddZin();
  a.SetZinId(5);
  a.SetDistance(-150);
  // A new block already holds detector 0, which here serves the second direction.
  a.Sensor(0).SetTrend(&south);
  // The second detector, numbered 3, serves no direction, which the section stores as 255.
  a.AddSensor()->SetSensorId(3);
  TZIN& b = *s.AddZin();
  b.SetZinId(2);
  b.SetDistance(1000);
  // Block a keeps the default name "ЗИН", which the layout test's document lists first.
  b.SetName("Б");
  b.Sensor(0).SetSensorId(7);
  b.Sensor(0).SetTrend(&south);
  // Flag C is still on by default, so the flags word comes out as 0x05.
  s.SetFlagA(true);
  s.SetFlagB(false);
  s.SetPeriod(600);
}

// EXPECT rather than ASSERT lets the helper return. A failed build then goes on with the image it
// left, which the later comparisons reject.
Bytes built(const THRZProject& project, const TSensorsSettings& sensors) {
  Bytes image;
  EXPECT_EQ(buildHrzImage(project, sensors, image), "");
  return image;
}

TEST(SensorsSectionTest, TheSectionLiesInTheImageAsTheLayoutSays) {
  TSensorsSettings sensors;
  fillSensors(sensors);
  const Bytes image = built(THRZProject(), sensors);
  // Each name list is one attribute with its names joined by U+2028, and the root carries version
  // 0.
  const Bytes document = witnessContainer(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root Ver=\"0\" Trends=\"Север\u2028Юг\" ZINs=\"ЗИН\u2028Б\"/>");

  // Offsets in the section are absolute image positions, and each table follows the one before it.
  // For example, the block table at 160 holds one count byte and two five-byte records, so the
  // document starts at 160 + 1 + 10 = 171.
  ByteWriter w;
  w.u32(0x05);   // 136: flags A and C
  w.u16(600);    // 140: period
  // 150 is the first byte after the 14-byte fixed part, 136 + 14.
  w.u16(150);    // 142: used-direction table
  w.u16(160);    // 144: block table
  w.u16(static_cast<std::uint16_t>(document.size()));  // 146: document size
  w.u16(171);    // 148: document
  w.u8(1);       // 150: one used direction,
  w.u8(1);       //      the second
  w.u8(2);       // 152: the first block's detectors: two
  // A detector names a position in the used-direction table, not a direction: position 0 there
  // holds direction 1, "Юг".
  w.u8(0), w.u8(0);    //  number 0, used direction 0
  w.u8(3), w.u8(255);  //  number 3, none
  w.u8(1);       // 157: the second block's detector
  w.u8(7), w.u8(0);
  w.u8(2);       // 160: block table
  // Each record holds the identifier, the signed distance and then the offset of the block's
  // detector list.
  w.u8(5), w.i16(-150), w.u16(152);
  w.u8(2), w.i16(1000), w.u16(157);
  w.bytes(document);  // 171
  const Bytes expected = w.take();

  // The image header keeps the sensors section's offset at byte 22.
  ByteReader header(image);
  header.seek(22);
  ASSERT_EQ(header.u16(), kSection);
  // This guards the slice below against reading past a short image.
  ASSERT_GE(image.size(), kSection + expected.size());
  EXPECT_EQ(Bytes(image.begin() + kSection, image.begin() + static_cast<std::ptrdiff_t>(kSection + expected.size())),
            expected);
  EXPECT_EQ(image[kSection + expected.size()], 0);  // the byte pool starts with the empty SID
}

// Everything the section stores is compared by value. Detectors' directions are compared by
// position, since each object points into its own direction list.
void expectSameSensors(const TSensorsSettings& a, const TSensorsSettings& b) {
  EXPECT_EQ(a.FlagA(), b.FlagA());
  EXPECT_EQ(a.FlagB(), b.FlagB());
  EXPECT_EQ(a.FlagC(), b.FlagC());
  EXPECT_EQ(a.Period(), b.Period());
  ASSERT_EQ(a.TrendCount(), b.TrendCount());
  for (int i = 0; i < a.TrendCount(); ++i) EXPECT_EQ(a.Trend(i).Name(), b.Trend(i).Name());
  ASSERT_EQ(a.ZinCount(), b.ZinCount());
  for (int z = 0; z < a.ZinCount(); ++z) {
    const TZIN& x = a.Zin(z);
    const TZIN& y = b.Zin(z);
    EXPECT_EQ(x.ZinId(), y.ZinId());
    EXPECT_EQ(x.Distance(), y.Distance());
    EXPECT_EQ(x.Name(), y.Name());
    ASSERT_EQ(x.SensorCount(), y.SensorCount());
    for (int s = 0; s < x.SensorCount(); ++s) {
      EXPECT_EQ(x.Sensor(s).SensorId(), y.Sensor(s).SensorId());
      EXPECT_EQ(a.IndexOfTrend(x.Sensor(s).Trend()), b.IndexOfTrend(y.Sensor(s).Trend()));
    }
  }
}

// Every direction and block there can be, every block full.
void fillLargest(TSensorsSettings& s) {
  // One named direction fills each allowed slot, so the document grows to its largest.
  for (int t = 0; t < kMaxSensorTrends; ++t) s.AddTrend()->SetName(sformat("Направление %d", t + 1));
  for (int z = 0; z < kMaxZins; ++z) {
    TZIN& zin = *s.AddZin();
    // Odd blocks carry the XML specials <, & and >, and even ones a double quote, so the packed
    // document has to escape them and give them back unchanged.
    zin.SetName(sformat("ЗИН %d «%s»", z, z % 2 ? "<&>" : "\""));
    // Distances run from -1000 at block 0 to 891 at block 31, all within the ±1000 range.
    zin.SetDistance(z * 61 - 1000);
    // The loop starts at 1 because a new block already holds one detector; each block ends with
    // kMaxZinSensors.
    for (int d = 1; d < kMaxZinSensors; ++d) zin.AddSensor();
    for (int d = 0; d < kMaxZinSensors; ++d) {
      // Every third direction is left unused; some detectors serve none.
      const int trend = (z + d) % kMaxSensorTrends;
      if (trend % 3 != 2 && d != 5) zin.Sensor(d).SetTrend(&s.Trend(trend));
    }
  }
}

// Each case is built, then read back into settings that already hold a stale direction, compared,
// and written again. The second image must equal the first byte for byte.
TEST(SensorsSectionTest, SensorsComeBackAndResaveToTheSameBytes) {
  struct Case {
    const char* name;
    std::function<void(TSensorsSettings&)> fill;
  };
  const Case cases[] = {
      {"a new project", [](TSensorsSettings&) {}},
      {"two blocks", fillSensors},
      {"every block and direction", fillLargest},
      {"a lone block and a lone direction with empty names",
       [](TSensorsSettings& s) {
         s.AddTrend()->SetName("");
         s.AddZin()->SetName("");
         s.Zin(0).Sensor(0).SetTrend(&s.Trend(0));
       }},
      {"empty names beside others",
       [](TSensorsSettings& s) {
         s.AddTrend()->SetName("");
         s.AddTrend()->SetName("");
         s.AddZin()->SetName("");
         s.AddZin();
         s.Zin(1).Sensor(0).SetTrend(&s.Trend(1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THRZProject project;
    // The КД module is switched on and a SID is set, so the project values take part in the round
    // trip as well.
    project.Settings.SetModule(hmCD, true);
    project.Settings.Set(&THRZValues::SID, "17");
    TSensorsSettings sensors;
    c.fill(sensors);
    const Bytes image = built(project, sensors);

    THRZProject readProject;
    TSensorsSettings read;
    read.AddTrend();  // left over from an earlier project
    ASSERT_EQ(readHrzImage(image, readProject, read), "");
    EXPECT_EQ(readProject.Settings.Values(), project.Settings.Values());
    expectSameSensors(read, sensors);
    // Resaving what was read must give the same bytes, so the table order and the packed document
    // must come out exactly as they were first written.
    EXPECT_EQ(built(readProject, read), image);
  }
}

TEST(SensorsSectionTest, ANameWithTheSeparatorComesBackAsOneName) {
  TSensorsSettings sensors;
  // U+2028 is the separator the packed document puts between names, as the layout test's document
  // shows; here it sits inside one name.
  sensors.AddTrend()->SetName("Север\u2028Юг");
  // The only block's detector serves the direction, so the direction is used and goes into the
  // section.
  sensors.AddZin()->Sensor(0).SetTrend(&sensors.Trend(0));
  TSensorsSettings read;
  THRZProject project;
  ASSERT_EQ(readHrzImage(built(project, sensors), project, read), "");
  ASSERT_EQ(read.TrendCount(), 1);
  // The separator inside the name comes back as a space, so one direction stays one.
  EXPECT_EQ(read.Trend(0).Name(), "Север Юг");
  // The block's detector points into the read object's own direction list.
  EXPECT_EQ(read.Zin(0).Sensor(0).Trend(), &read.Trend(0));
}

// A section written by hand: the tables as stored, the document as given.
struct THandSection {
  Bytes document;                       // packed names or anything; none when empty
  std::size_t documentAt = 0;           // a document offset of its own when not 0
  Bytes usedTable;                      // count and positions; offset 0 when empty
  std::vector<Bytes> lists;             // each block's detector list; offset 0 when empty
  std::vector<std::pair<int, int>> blocks;  // identifier and distance; offset 0 when none at all
  // When this is set, no block table is written and its offset keeps 0.
  bool noBlockTable = false;
};

THRZSectionCodec handCodec(const THandSection& hand) {
  THRZSectionCodec codec;
  // The lambda copies the hand section, so the codec stays valid after the caller's object is
  // gone.
  codec.Write = [hand](TModuleImageWriter& image) {
    // The fixed part comes first. Its offset fields at +6, +8, +10 and +12 are filled in as the
    // tables are written, and any left alone stay 0.
    const std::size_t section = image.Reserve(kSensorsSectionSize);
    if (!hand.usedTable.empty()) {
      image.PutOffsetAt(section + 6, image.Position());
      image.Out().bytes(hand.usedTable);
    }
    // Detector lists go before the block table so that their positions are known when the block
    // records are written. An empty list gets offset 0.
    std::vector<std::size_t> lists;
    for (const Bytes& list : hand.lists) {
      lists.push_back(list.empty() ? 0 : image.Position());
      image.Out().bytes(list);
    }
    if (!hand.noBlockTable) {
      image.PutOffsetAt(section + 8, image.Position());
      // The count is cut to one byte, so 33 blocks store 33 and reach the reader's count check.
      image.Out().u8(static_cast<std::uint8_t>(hand.blocks.size()));
      for (std::size_t i = 0; i < hand.blocks.size(); ++i) {
        image.Out().u8(static_cast<std::uint8_t>(hand.blocks[i].first));
        image.Out().i16(static_cast<std::int16_t>(hand.blocks[i].second));
        // Blocks beyond the given lists point at offset 0.
        image.Out().u16(static_cast<std::uint16_t>(i < lists.size() ? lists[i] : 0));
      }
    }
    if (!hand.document.empty()) {
      image.PutU16At(section + 10, static_cast<std::uint16_t>(hand.document.size()));
      // A nonzero documentAt points the offset elsewhere while the bytes still go here, which the
      // outside-the-image case needs.
      image.PutOffsetAt(section + 12, hand.documentAt != 0 ? hand.documentAt : image.Position());
      image.Out().bytes(hand.document);
    }
    return section;
  };
  return codec;
}

std::string readHand(const THandSection& hand, TSensorsSettings& sensors) {
  THRZImageSections sections;
  sections.Sensors = handCodec(hand);
  Bytes image;
  // Only the sensors codec is replaced; the rest of the image is built as for a new project.
  EXPECT_EQ(buildHrzImage(THRZProject(), image, sections), "");
  THRZProject project;
  return readHrzImage(image, project, sensors);
}

// The two name lists are packed with the library's own packer.
Bytes names(std::vector<std::string> trends, std::vector<std::string> zins) {
  return packSensorsNames({std::move(trends), std::move(zins)});
}

// The result is one count byte followed by count copies of the record. For example, repeated(9,
// {0, 255}) is a list of nine detectors numbered 0 with no direction.
Bytes repeated(std::size_t count, Bytes record) {
  Bytes table = {static_cast<std::uint8_t>(count)};
  for (std::size_t i = 0; i < count; ++i) table.insert(table.end(), record.begin(), record.end());
  return table;
}

// A block, used direction or detector that points past its list, and any count or value out of
// range, fails the read with a text.
TEST(SensorsSectionTest, HandMadeSectionsThatBreakTheirTablesAnswerTexts) {
  struct Case {
    const char* name;
    THandSection hand;
    std::string expected;  // the text, or its start for the range texts
  };
  // The braces follow THandSection's fields in order. The count texts name the table's offset and
  // its count; the offending table is the first one written, so it starts at 150, right after the
  // fixed part, in all three cases.
  const Case cases[] = {
      {"more blocks than block names",
       {names({}, {"a"}), 0, {}, {{1, 0, 255}, {1, 1, 255}}, {{0, 0}, {1, 0}}},
       "List index out of bounds (1)"},
      {"a used direction beyond the directions", {names({"x"}, {}), 0, {2, 0, 3}}, "List index out of bounds (3)"},
      {"a detector's direction beyond the used table",
       {names({"x"}, {"a"}), 0, {1, 0}, {{1, 0, 1}}, {{0, 0}}},
       "List index out of bounds (1)"},
      {"no document for a block", {{}, 0, {}, {{1, 0, 255}}, {{0, 0}}}, "List index out of bounds (0)"},
      {"an unreadable document for a block",
       {{'n', 'o', 't', ' ', 'B', 'Z', 'X'}, 0, {}, {{1, 0, 255}}, {{0, 0}}},
       "List index out of bounds (0)"},
      {"a document outside the image", {names({}, {}), 60000}, "Block from 60000 out of size"},
      {"33 used directions", {names({"x"}, {}), 0, repeated(33, {0})}, sformat(kSensorsTableCountText, 150, 33)},
      {"33 blocks",
       {{}, 0, {}, {}, std::vector<std::pair<int, int>>(33, {0, 0})},
       sformat(kSensorsTableCountText, 150, 33)},
      {"nine detectors in a block",
       {names({}, {"a"}), 0, {}, {repeated(9, {0, 255})}, {{0, 0}}},
       sformat(kSensorsTableCountText, 150, 9)},
      {"block identifier 32", {names({}, {"a"}), 0, {}, {{1, 0, 255}}, {{32, 0}}}, "Sensors value 32 at"},
      {"distance 1001", {names({}, {"a"}), 0, {}, {{1, 0, 255}}, {{0, 1001}}}, "Sensors value 1001 at"},
      {"distance -1001", {names({}, {"a"}), 0, {}, {{1, 0, 255}}, {{0, -1001}}}, "Sensors value -1001 at"},
      {"detector number 8", {names({}, {"a"}), 0, {}, {{1, 8, 255}}, {{0, 0}}}, "Sensors value 8 at"},
  };
  for (const Case& c : cases) {
    TSensorsSettings sensors;
    const std::string error = readHand(c.hand, sensors);
    // The range texts go on to say where the value lies, so only their start is compared.
    EXPECT_TRUE(error.starts_with(c.expected)) << c.name << ": " << error;
    // A refused read adds no blocks to the settings it was given.
    EXPECT_EQ(sensors.ZinCount(), 0) << c.name;
  }
}

TEST(SensorsSectionTest, HandMadeSectionsReadAsTheirTablesSay) {
  struct Case {
    const char* name;
    THandSection hand;
    std::function<void(const TSensorsSettings&)> expect;
  };
  // Unlike a missing document, a readable one with empty lists supplies empty names. With no
  // tables, the names alone decide how many directions and bare blocks there are. A document over
  // the limits is ignored rather than refused.
  const Case cases[] = {
      {"an empty list where the tables need an entry is one empty name",
       {names({}, {}), 0, {1, 0}, {{1, 4, 0}}, {{3, -7}}},
       [](const TSensorsSettings& s) {
         ASSERT_EQ(s.TrendCount(), 1);
         EXPECT_EQ(s.Trend(0).Name(), "");
         ASSERT_EQ(s.ZinCount(), 1);
         EXPECT_EQ(s.Zin(0).Name(), "");
         EXPECT_EQ(s.Zin(0).ZinId(), 3);
         EXPECT_EQ(s.Zin(0).Distance(), -7);
         ASSERT_EQ(s.Zin(0).SensorCount(), 1);
         EXPECT_EQ(s.Zin(0).Sensor(0).SensorId(), 4);
         EXPECT_EQ(s.Zin(0).Sensor(0).Trend(), &s.Trend(0));
       }},
      {"an empty list where no table needs one is no names",
       {names({}, {}), 0, {0}, {}, {}},
       [](const TSensorsSettings& s) {
         EXPECT_EQ(s.TrendCount(), 0);
         EXPECT_EQ(s.ZinCount(), 0);
       }},
      {"tables at offset 0 are empty; the names still give directions and bare blocks",
       {names({"a", "b"}, {"c"}), 0, {}, {}, {}, true},
       [](const TSensorsSettings& s) {
         ASSERT_EQ(s.TrendCount(), 2);
         EXPECT_EQ(s.Trend(1).Name(), "b");
         ASSERT_EQ(s.ZinCount(), 1);
         EXPECT_EQ(s.Zin(0).Name(), "c");
         EXPECT_EQ(s.Zin(0).SensorCount(), 0);
       }},
      {"a block whose detector list is at offset 0",
       {names({}, {"c"}), 0, {}, {Bytes{}}, {{9, 0}}},
       [](const TSensorsSettings& s) {
         ASSERT_EQ(s.ZinCount(), 1);
         EXPECT_EQ(s.Zin(0).ZinId(), 9);
         EXPECT_EQ(s.Zin(0).SensorCount(), 0);
       }},
      {"an unreadable document where nothing needs a name",
       {{'n', 'o', 't', ' ', 'B', 'Z', 'X'}, 0, {0}, {}, {}},
       [](const TSensorsSettings& s) { EXPECT_EQ(s.TrendCount(), 0); }},
      {"a document with more directions than there can be is passed over",
       {names(std::vector<std::string>(33, "x"), {}), 0, {0}, {}, {}},
       [](const TSensorsSettings& s) { EXPECT_EQ(s.TrendCount(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSensorsSettings sensors;
    ASSERT_EQ(readHand(c.hand, sensors), "");
    c.expect(sensors);
  }
}

TEST(SensorsSectionTest, AFailedReadLeavesTheSensorsAndAnImageWithoutThemGivesANewOnes) {
  TSensorsSettings mine;
  fillSensors(mine);
  int changes = 0;
  // The callback counts changes so the test can show that neither read below fires it.
  mine.OnChange = [&](TSettingsObject&) { ++changes; };
  THRZProject project;

  // Detector number 9 lies beyond 0–7, so this read is refused.
  THandSection broken{names({}, {"a"}), 0, {}, {{1, 9, 255}}, {{0, 0}}};
  EXPECT_NE(readHand(broken, mine), "");
  // The refused read leaves both blocks in place.
  EXPECT_EQ(mine.ZinCount(), 2);

  Bytes withoutSensors;
  // This image is built with no sensors at all.
  ASSERT_EQ(buildHrzImage(THRZProject(), withoutSensors), "");
  // Reading an image without sensors puts the settings back to those of a new project.
  ASSERT_EQ(readHrzImage(withoutSensors, project, mine), "");
  expectSameSensors(mine, TSensorsSettings());
  // Neither the refused read nor the reset reported a change.
  EXPECT_EQ(changes, 0);
}

TEST(SensorsSectionTest, TheSensorsRideBesideAnotherModulesSectionAndFailWithIt) {
  // A stand-in НАВ section of three bytes, refused on reading when asked to.
  bool refuse = false;
  THRZImageSections nav;
  // The writer puts three bytes at the current position and returns where they start, which the
  // header then keeps as the section's offset.
  nav.NAV.Write = [](TModuleImageWriter& image) {
    const std::size_t at = image.Position();
    image.Out().bytes("NAV");
    return at;
  };
  // The reader captures refuse by reference, so the same codec can later be told to fail.
  nav.NAV.Read = [&](const TModuleImageReader& image, std::size_t offset) {
    EXPECT_EQ(image.Block(offset, 3).text(3), "NAV");
    if (refuse) throw EModuleImageError("НАВ refused");
  };
  TSensorsSettings sensors;
  fillSensors(sensors);
  Bytes image;
  ASSERT_EQ(buildHrzImage(THRZProject(), sensors, image, nav), "");
  ByteReader header(image);
  // Byte 20 holds the НАВ section's offset and byte 22 the sensors'.
  header.seek(20);
  EXPECT_EQ(header.u16(), kSection);       // НАВ first,
  EXPECT_EQ(header.u16(), kSection + 3);   // the sensors after it

  THRZProject project;
  TSensorsSettings read;
  ASSERT_EQ(readHrzImage(image, project, read, nav), "");
  expectSameSensors(read, sensors);
  // A failure elsewhere in the image leaves the sensors as they were.
  refuse = true;
  // This local change would be overwritten by a read that succeeded.
  read.Zin(0).SetName("mine");
  EXPECT_EQ(readHrzImage(image, project, read, nav), "НАВ refused");
  EXPECT_EQ(read.Zin(0).Name(), "mine");
  EXPECT_EQ(read.ZinCount(), 2);
}

TEST(SensorsSectionTest, HostileCopiesOfAnImageWithSensorsAnswerTexts) {
  TSensorsSettings sensors;
  fillSensors(sensors);
  // Each damaged copy is read into a fresh project and fresh settings.
  test::expectHostileImagesAnswerTexts(built(THRZProject(), sensors), [](const Bytes& bytes) {
    THRZProject project;
    TSensorsSettings read;
    return readHrzImage(bytes, project, read);
  });
}

TEST(SensorsSectionTest, SensorsBeyondSixteenBitSizesAreRefused) {
  // Names that hardly compress: the document alone outgrows the image.
  TSensorsSettings sensors;
  // A fixed seed and a linear congruential step give the same names on every run.
  std::uint32_t x = 7;
  for (int t = 0; t < kMaxSensorTrends; ++t) {
    std::string name;
    for (int i = 0; i < 3000; ++i) {
      // Unsigned arithmetic wraps modulo 2^32.
      x = x * 1103515245u + 12345u;
      // The upper bits pick one of 64 Cyrillic letters from А onward, each two bytes in UTF-8, so
      // a name is 6000 bytes that bzip2 cannot shrink much.
      appendUtf8(name, static_cast<char32_t>(U'А' + (x >> 16) % 64));
    }
    sensors.AddTrend()->SetName(name);
  }
  Bytes image;
  EXPECT_EQ(buildHrzImage(THRZProject(), sensors, image), kModuleImageTooLargeText);
  // A refused build leaves no image bytes behind.
  EXPECT_TRUE(image.empty());
}

TEST(SensorsSectionTest, TheProjectCheckRunsTheSensorsCheckWhileTheModuleIsOn) {
  THRZProject project;
  // These values and own identifiers let the project pass on its own, as the first check shows.
  project.Settings.Set(&THRZValues::SID, "1");
  project.Settings.Set(&THRZValues::OID, "2");
  project.Settings.Set(&THRZValues::Protocols, std::uint8_t{0});
  project.Settings.SetOwnId(hmSO, 2);
  project.Settings.SetOwnId(hmCD, 3);
  TSensorsSettings sensors;
  // AddZin gives this block identifier 0, and the second block is also set to 0, which makes a
  // duplicate.
  sensors.AddZin();
  sensors.AddZin()->SetZinId(0);
  EXPECT_TRUE(checkHrzProject(project, sensors).Ok());  // the КД module is off
  project.Settings.SetModule(hmCD, true);
  const THRZCheckResult result = checkHrzProject(project, sensors);
  // The sensors' text comes back with a period and sends the user to the sensors page.
  EXPECT_EQ(result.Message, std::string(kSensorsUniqueIdsText) + ".");
  EXPECT_EQ(result.Page, THRZPage::Sensors);
  sensors.Zin(1).SetZinId(1);
  EXPECT_TRUE(checkHrzProject(project, sensors).Ok());
}

}  // namespace
}  // namespace lir
