#pragma once
// The small XML documents in which module images keep names: one element
// "Root" whose attributes hold lists of names joined by U+2028 (the line
// separator).
//
//   sensors module:         <Root Ver="0" Trends="..." ZINs="..."/>
//   НАВ current channels:   <Root SPeriod="1440" Ver="0" Channels="..."/>
//
// Written as UTF-8 with its declaration; read in whatever the document
// declares or marks, the windows-1251 of older writers included. A name can
// never hold the separator: it is written with a blank in its place, so every
// name comes back as one. An empty list and a list of one empty name both
// write an empty attribute, which reads as no names; a reader that needs an
// entry takes it as one empty name.
//
// Each document is stored packed in a BZX container.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lir {

struct TSensorsNames {
  std::vector<std::string> Trends;  // directions, in list order
  std::vector<std::string> Zins;    // detector processing blocks, in list order

  bool operator==(const TSensorsNames&) const = default;
};

struct TChannelNames {
  std::string Period;  // "SPeriod" as written: the decimal status period
  std::vector<std::string> Channels;

  bool operator==(const TChannelNames&) const = default;
};

// A document that does not parse or has no "Root" element.
inline constexpr const char* kNamesDocumentInvalidText = "invalid xml";

// The separator between names, and what stands for it inside a name.
inline constexpr std::string_view kNameSeparator = "\u2028";

std::string joinNames(const std::vector<std::string>& names);
// An empty text is no names.
std::vector<std::string> splitNames(std::string_view text);

// The XML texts.
std::string sensorsNamesXml(const TSensorsNames& names);
std::string channelNamesXml(const TChannelNames& names);
// Answer an error text, empty on success; names change only on success.
std::string readSensorsNamesXml(std::span<const std::uint8_t> xml, TSensorsNames& names);
std::string readChannelNamesXml(std::span<const std::uint8_t> xml, TChannelNames& names);

// The same packed in a BZX container. Unpacking answers the container's or
// the document's error text.
std::vector<std::uint8_t> packSensorsNames(const TSensorsNames& names);
std::vector<std::uint8_t> packChannelNames(const TChannelNames& names);
std::string unpackSensorsNames(std::span<const std::uint8_t> packed, TSensorsNames& names);
std::string unpackChannelNames(std::span<const std::uint8_t> packed, TChannelNames& names);

}  // namespace lir
