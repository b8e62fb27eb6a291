// The XML name documents: round trips of awkward names, the attribute order,
// documents of older writers in their encodings, packing, and damaged input.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Cp1251.h"
#include "core/moduledevices/documents/BzxContainer.h"
#include "core/moduledevices/documents/NameDocuments.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Expects the read to succeed and returns the names. After a failure it returns whatever the
// reader left.
TSensorsNames readSensors(const Bytes& xml) {
  TSensorsNames names;
  EXPECT_EQ(readSensorsNamesXml(xml, names), "");
  return names;
}

TEST(NameDocumentsTest, NamesComeBackOneForOne) {
  struct Case {
    const char* name;
    Names written;
    Names read;
  };
  // Written and read lists differ only where the format loses information.
  const Case cases[] = {
      {"no names", {}, {}},
      {"one name", {"Север"}, {"Север"}},
      {"names with markup, quotes, blanks and line breaks",
       {"<a & b>", "\"Юг\" 'Запад'", "  two  blanks ", "tab\there", "line\r\nbreak", "𝄞"},
       {"<a & b>", "\"Юг\" 'Запад'", "  two  blanks ", "tab\there", "line\r\nbreak", "𝄞"}},
      {"empty names beside others", {"", "Восток", ""}, {"", "Восток", ""}},
      {"the separator inside a name becomes a blank", {"до\u2028после", "б"}, {"до после", "б"}},
      // An empty attribute cannot tell one empty name from none.
      {"a lone empty name", {""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ZIN list stays fixed in every case, so a fault in splitting the trend list that spilled
    // into the next attribute would show.
    const TSensorsNames read = readSensors(bytesOf(sensorsNamesXml({c.written, {"ЗИН", "x"}})));
    EXPECT_EQ(read.Trends, c.read);
    EXPECT_EQ(read.Zins, (Names{"ЗИН", "x"}));

    TChannelNames channels;
    // The same names also pass through the channel document, so both writers must follow the same
    // joining rules.
    ASSERT_EQ(readChannelNamesXml(bytesOf(channelNamesXml({"1440", c.written})), channels), "");
    EXPECT_EQ(channels.Channels, c.read);
    EXPECT_EQ(channels.Period, "1440");
  }
}

// The root's attributes as name=value, in document order.
std::vector<std::string> rootAttributes(const std::string& xml) {
  pugi::xml_document doc;
  // pugixml's load result converts to true only when parsing succeeded.
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  std::vector<std::string> attributes;
  for (const pugi::xml_attribute& a : doc.child("Root").attributes()) {
    attributes.push_back(std::string(a.name()) + "=" + a.value());
  }
  return attributes;
}

TEST(NameDocumentsTest, DocumentsAreOneRootWithItsAttributesInOrder) {
  const std::string sensors = sensorsNamesXml({{"А", "Б"}, {"ЗИН"}});
  EXPECT_TRUE(sensors.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << sensors;
  // The sensors root puts Ver first, while the channel root puts SPeriod before Ver. Attribute
  // order is part of the expected output.
  EXPECT_EQ(rootAttributes(sensors),
            (std::vector<std::string>{"Ver=0", "Trends=А\u2028Б", "ZINs=ЗИН"}));
  EXPECT_EQ(rootAttributes(channelNamesXml({"90", {"Канал 1", "Канал 2"}})),
            (std::vector<std::string>{"SPeriod=90", "Ver=0", "Channels=Канал 1\u2028Канал 2"}));
  // A separator inside a name becomes a blank, and an empty last name leaves a trailing separator.
  // Joining {""} therefore gives "", which is why a lone empty name reads back as no names.
  EXPECT_EQ(joinNames({"a", "b\u2028c", ""}), "a\u2028b c\u2028");
  // One separator splits into two empty names.
  EXPECT_EQ(splitNames("\u2028"), (Names{"", ""}));
}

// Writes the little-endian mark FF FE, then each UTF-16 unit low byte first.
Bytes utf16le(std::u16string_view text) {
  Bytes b = {0xFF, 0xFE};
  for (const char16_t unit : text) {
    b.push_back(static_cast<std::uint8_t>(unit));
    b.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return b;
}

TEST(NameDocumentsTest, DocumentsOfOlderWritersReadInTheirEncodings) {
  // windows-1251 cannot hold the separator: older writers wrote it as a
  // character reference.
  const std::string cp1251Body = utf8ToCp1251("<Root Ver=\"0\" Trends=\"Север&#8232;Юг\" ZINs=\"ЗИН №1\"/>");
  struct Case {
    const char* name;
    Bytes xml;
  };
  // The cases vary the declared name and its spelling, the quote style, a standalone attribute, a
  // byte-order mark, a missing declaration, attribute order and a non-self-closing root.
  const Case cases[] = {
      {"declared windows-1251", bytesOf("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n" + cp1251Body)},
      {"declared in capitals and single quotes",
       bytesOf("<?xml version='1.0' encoding = 'WINDOWS-1251' standalone='yes'?>" + cp1251Body)},
      {"declared cp1251", bytesOf("<?xml version=\"1.0\" encoding=\"cp1251\"?>" + cp1251Body)},
      {"UTF-8 with a byte-order mark and a raw separator",
       bytesOf("\xEF\xBB\xBF<?xml version=\"1.0\"?><Root Ver=\"0\" Trends=\"Север\u2028Юг\" ZINs=\"ЗИН №1\"/>")},
      {"UTF-8 without a declaration", bytesOf("<Root Trends=\"Север\u2028Юг\" ZINs=\"ЗИН №1\" Ver=\"0\"></Root>")},
      {"UTF-16 with its mark",
       utf16le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><Root Ver=\"0\" Trends=\"Север\u2028Юг\" ZINs=\"ЗИН №1\"/>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSensorsNames names = readSensors(c.xml);
    EXPECT_EQ(names.Trends, (Names{"Север", "Юг"}));
    EXPECT_EQ(names.Zins, (Names{"ЗИН №1"}));
  }
}

TEST(NameDocumentsTest, BrokenDocumentsAreInvalidAndChangeNothing) {
  // The list covers empty input, non-XML, an unclosed tag, a declaration with no root, the wrong
  // root name, a root never closed and a mismatched end tag.
  const char* const broken[] = {
      "",
      "not xml at all",
      "<Root Trends=\"a\"",
      "<?xml version=\"1.0\"?>",
      "<Other Trends=\"a\"/>",
      "<Root Trends=\"a\">",
      "<Root Trends=\"a\"></Toor>",
  };
  for (const char* xml : broken) {
    // The seeded "kept" values show the reader changes its output only on success.
    TSensorsNames names{{"kept"}, {"kept"}};
    EXPECT_EQ(readSensorsNamesXml(bytesOf(xml), names), kNamesDocumentInvalidText) << xml;
    EXPECT_EQ(names, (TSensorsNames{{"kept"}, {"kept"}})) << xml;
  }
  // Missing attributes are empty lists.
  EXPECT_EQ(readSensors(bytesOf("<Root/>")), TSensorsNames{});
}

TEST(NameDocumentsTest, PackedDocumentsComeBackAndDamageAnswersItsText) {
  const TSensorsNames sensors{{"Север", "Юг"}, {"ЗИН", ""}};
  // The XML is wrapped in a BZX container whose fixed header is 24 bytes.
  const Bytes packed = packSensorsNames(sensors);
  ASSERT_GE(packed.size(), 24u);
  EXPECT_EQ(std::string(packed.begin(), packed.begin() + 4), "BZX ");
  EXPECT_EQ(decompressBzx(packed), bytesOf(sensorsNamesXml(sensors)));
  TSensorsNames read;
  ASSERT_EQ(unpackSensorsNames(packed, read), "");
  EXPECT_EQ(read, sensors);

  const TChannelNames channels{"1440", {"Канал 1", "Канал 2"}};
  TChannelNames readChannels;
  ASSERT_EQ(unpackChannelNames(packChannelNames(channels), readChannels), "");
  EXPECT_EQ(readChannels, channels);

  // Dropping the last byte makes the stored container size disagree, and the container's own size
  // text passes through unchanged.
  Bytes cut(packed.begin(), packed.end() - 1);
  EXPECT_EQ(unpackSensorsNames(cut, read), kBzxSizeText);
  // A well-packed but broken document answers the document text. read still holds the sensors from
  // the successful unpack above.
  EXPECT_EQ(unpackSensorsNames(compressBzx(bytesOf("<Root")), read), kNamesDocumentInvalidText);
  EXPECT_EQ(read, sensors);
}

TEST(NameDocumentsTest, HostileDocumentsAnswerTexts) {
  const Bytes good = bytesOf(sensorsNamesXml({{"Север", "Юг", "<&>"}, {"ЗИН"}}));
  for (std::size_t length = 0; length < good.size(); ++length) {
    TSensorsNames names;
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    // Every proper prefix of the document must be rejected with the one invalid text.
    ASSERT_EQ(readSensorsNamesXml(cut, names), kNamesDocumentInvalidText) << "cut at " << length;
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes changed = good;
      changed[i] ^= mask;
      TSensorsNames names;
      TChannelNames channels;
      const std::string error = readSensorsNamesXml(changed, names);
      // A flip may leave well-formed XML, for example inside a name, so success is allowed. Any
      // failure must be the invalid text.
      ASSERT_TRUE(error.empty() || error == kNamesDocumentInvalidText) << "byte " << i;
      // The channel reader gets the same sensors document and must still answer only empty or the
      // invalid text.
      const std::string channelError = readChannelNamesXml(changed, channels);
      ASSERT_TRUE(channelError.empty() || channelError == kNamesDocumentInvalidText) << "byte " << i;
    }
  }
}

}  // namespace
}  // namespace lir
