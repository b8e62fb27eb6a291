/*
 * Builds and reads the small name documents. Writing goes through TNamesDocument, which starts
 * with a UTF-8 declaration and an empty Root element, takes the attributes in the order Set is
 * called, and saves unindented text; packing then hands that text to compressBzx. Reading goes the
 * other way. unpacked answers a container error's text, or else passes the bytes to readRoot.
 * readRoot picks the encoding from the declaration, converts windows-1251 to UTF-8 itself, and
 * calls the reader lambda only once Root is found, so the caller's names are assigned only on
 * success. joinNames and splitNames turn a list into the separator-joined attribute text and back.
 */
#include "core/moduledevices/documents/NameDocuments.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <optional>

#include "core/common/Cp1251.h"
#include "core/moduledevices/documents/BzxContainer.h"

namespace lir {

namespace {

// The element name written as the root and required on reading. kVersion is written as "Ver", but
// neither reader looks at that attribute.
constexpr const char* kRoot = "Root";
constexpr const char* kVersion = "0";

// pugixml may call write several times during one save, so each piece is appended in order to
// text.
class TStringWriter : public pugi::xml_writer {
 public:
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

// A document with its declaration and an empty root, ready for attributes.
class TNamesDocument {
 public:
  // The declaration is appended first so that it is the document's first node, ahead of Root.
  TNamesDocument() {
    pugi::xml_node declaration = doc_.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    root_ = doc_.append_child(kRoot);
  }

  // append_attribute always adds a new attribute, so calling Set twice with one name writes that
  // attribute twice. The value is copied by length, so a view into a temporary string is enough.
  void Set(const char* name, std::string_view value) {
    root_.append_attribute(name).set_value(value.data(), value.size());
  }

  // format_raw writes no indentation or line breaks, so the whole document is one line such as
  // <Root Ver="0" Trends="" ZINs=""/> after the declaration.
  std::string Text() const {
    TStringWriter writer;
    doc_.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.text);
  }

 private:
  pugi::xml_document doc_;
  pugi::xml_node root_;
};

// Only A-Z are folded, so the bytes of non-ASCII text pass through unchanged.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The encoding named by the XML declaration at the start, lower case; none
// when there is no declaration or it names none.
std::optional<std::string> declaredEncoding(std::string_view text) {
  // The declaration must be the very first bytes, so a leading byte-order mark or blank means no
  // declared encoding and the automatic path in readRoot.
  if (!text.starts_with("<?xml")) return std::nullopt;
  // Without "?>", find gives npos and the whole text is searched; otherwise the search stops at
  // the end of the declaration.
  const std::string_view declaration = text.substr(0, text.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  // Example: in <?xml version="1.0" encoding = 'CP1251'?> the blanks, "=" and blanks are skipped,
  // the quote is ', and the name read is "CP1251", answered as "cp1251".
  at += std::string_view("encoding").size();
  const auto skipBlanks = [&] {
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t' ||
                                       declaration[at] == '\r' || declaration[at] == '\n')) {
      ++at;
    }
  };
  skipBlanks();
  if (at >= declaration.size() || declaration[at] != '=') return std::nullopt;
  ++at;
  skipBlanks();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return std::nullopt;
  const char quote = declaration[at++];
  // An unclosed quote is treated the same as no encoding.
  const std::size_t end = declaration.find(quote, at);
  if (end == std::string_view::npos) return std::nullopt;
  std::string name(declaration.substr(at, end - at));
  std::ranges::transform(name, name.begin(), lowerAscii);
  return name;
}

// The names are compared after lowerAscii, so "Windows-1251" matches here.
bool isCp1251(const std::string& encoding) {
  return encoding == "windows-1251" || encoding == "cp1251" || encoding == "cp-1251" || encoding == "x-cp1251";
}

// Parses the document and hands its root to read; "invalid xml" when it does
// not parse or has no root of ours.
std::string readRoot(std::span<const std::uint8_t> xml, const std::function<void(const pugi::xml_node&)>& read) {
  // A view over the caller's bytes, with no copy, valid only while xml lives.
  const std::string_view text(reinterpret_cast<const char*>(xml.data()), xml.size());
  pugi::xml_document doc;
  pugi::xml_parse_result result;
  const std::optional<std::string> encoding = declaredEncoding(text);
  if (encoding && isCp1251(*encoding)) {
    // pugixml knows no windows-1251: the text is turned into UTF-8 first and
    // the declaration no longer applies.
    const std::string utf8 = cp1251ToUtf8(text);
    result = doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
  } else {
    // A byte-order mark or the shape of the first characters decides between
    // UTF-8 and UTF-16 or UTF-32; a declared latin-1 is honoured.
    result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
  }
  // Root is looked up only as a top-level element. A tree left by a failed parse is rejected by
  // the result check.
  const pugi::xml_node root = doc.child(kRoot);
  // read is not called on failure, so the caller's names keep their old values.
  if (!result || !root) return kNamesDocumentInvalidText;
  read(root);
  return {};
}

// The UTF-8 text goes unchanged into one container.
std::vector<std::uint8_t> packed(const std::string& text) {
  return compressBzx(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Only EBzxError is turned into a text. Any other exception passes through. Decompression uses the
// default data cap.
std::string unpacked(std::span<const std::uint8_t> bytes,
                     const std::function<std::string(std::span<const std::uint8_t>)>& read) {
  std::vector<std::uint8_t> xml;
  try {
    xml = decompressBzx(bytes);
  } catch (const EBzxError& e) {
    return e.what();
  }
  return read(xml);
}

}  // namespace

// Each separator inside a name becomes a blank, so the join can be split back into the same count
// of names. Example: {"a", "b" SEP "c"} gives "a" SEP "b c". The loop advances past the
// separator's full length, three bytes in UTF-8.
std::string joinNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += kNameSeparator;
    std::string_view name = names[i];
    for (std::size_t at; (at = name.find(kNameSeparator)) != std::string_view::npos;
         name.remove_prefix(at + kNameSeparator.size())) {
      text.append(name.substr(0, at)).push_back(' ');
    }
    text += name;
  }
  return text;
}

// Every separator ends a name, so empty names survive. Example: "a" SEP "" gives {"a", ""}, and a
// lone SEP gives {"", ""}.
std::vector<std::string> splitNames(std::string_view text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  for (;;) {
    const std::size_t at = text.find(kNameSeparator);
    names.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return names;
    text.remove_prefix(at + kNameSeparator.size());
  }
}

// The attributes are written in the order Ver, Trends, ZINs.
std::string sensorsNamesXml(const TSensorsNames& names) {
  TNamesDocument doc;
  doc.Set("Ver", kVersion);
  doc.Set("Trends", joinNames(names.Trends));
  doc.Set("ZINs", joinNames(names.Zins));
  return doc.Text();
}

// Period is written as the text it holds, unchecked.
std::string channelNamesXml(const TChannelNames& names) {
  TNamesDocument doc;
  doc.Set("SPeriod", names.Period);
  doc.Set("Ver", kVersion);
  doc.Set("Channels", joinNames(names.Channels));
  return doc.Text();
}

// An attribute missing from Root reads as an empty value in pugixml, and so as no names.
std::string readSensorsNamesXml(std::span<const std::uint8_t> xml, TSensorsNames& names) {
  return readRoot(xml, [&](const pugi::xml_node& root) {
    names.Trends = splitNames(root.attribute("Trends").value());
    names.Zins = splitNames(root.attribute("ZINs").value());
  });
}

std::string readChannelNamesXml(std::span<const std::uint8_t> xml, TChannelNames& names) {
  return readRoot(xml, [&](const pugi::xml_node& root) {
    // The period is taken as text, with no check that it is a number.
    names.Period = root.attribute("SPeriod").value();
    names.Channels = splitNames(root.attribute("Channels").value());
  });
}

std::vector<std::uint8_t> packSensorsNames(const TSensorsNames& names) { return packed(sensorsNamesXml(names)); }

std::vector<std::uint8_t> packChannelNames(const TChannelNames& names) { return packed(channelNamesXml(names)); }

// The answer is empty on success, or else the container's error text or kNamesDocumentInvalidText.
std::string unpackSensorsNames(std::span<const std::uint8_t> bytes, TSensorsNames& names) {
  return unpacked(bytes, [&](std::span<const std::uint8_t> xml) { return readSensorsNamesXml(xml, names); });
}

std::string unpackChannelNames(std::span<const std::uint8_t> bytes, TChannelNames& names) {
  return unpacked(bytes, [&](std::span<const std::uint8_t> xml) { return readChannelNamesXml(xml, names); });
}

}  // namespace lir
