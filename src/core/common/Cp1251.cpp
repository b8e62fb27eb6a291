/*
 * Converts between code page 1251 and UTF-8. Bytes below 0x80 map to themselves, and the upper
 * half maps through kUpperHalf in both directions. appendUtf8 and nextCodePoint are the general
 * UTF-8 encoder and decoder. nextCodePoint turns any malformed sequence into U+FFFD, which
 * utf8ToCp1251 then writes as '?'.
 */
#include "core/common/Cp1251.h"

#include <array>

namespace lir {
namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

}  // namespace

// Picks the shortest form by range. cp = 0x416 is below 0x800, so it becomes 0xC0 | 0x10 = 0xD0,
// then 0x80 | 0x16 = 0x96.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Reads one code point at pos and moves pos past it; pos must be below text.size(). Overlong
// forms, values above 0x10FFFF and surrogates give U+FFFD. For example, C0 80 decodes to 0, which
// is below least = 0x80, so it is rejected.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
  constexpr char32_t kBad = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1; cp = lead & 0x1F; least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2; cp = lead & 0x0F; least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3; cp = lead & 0x07; least = 0x10000;
  } else {
    return kBad;
  }
  for (int i = 0; i < extra; ++i) {
    // A sequence cut off by the end of the text gives U+FFFD, with pos left at the end.
    if (pos >= text.size()) return kBad;
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return kBad;  // leave the byte for the next call
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
  return cp;
}

std::string cp1251ToUtf8(std::string_view bytes) {
  // Every character of the code page lies below U+10000, so it takes at most
  // three bytes: the text is written into a buffer of that size and cut after.
  std::string out(bytes.size() * 3, '\0');
  std::size_t length = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out[length++] = c;
      continue;
    }
    const char32_t cp = kUpperHalf[b - 0x80];
    // Two bytes below 0x800, else three. Byte 0xC0 finds 0x0410 and becomes D0 90; byte 0x88 finds
    // 0x20AC and becomes E2 82 AC.
    if (cp < 0x800) {
      out[length++] = static_cast<char>(0xC0 | (cp >> 6));
    } else {
      out[length++] = static_cast<char>(0xE0 | (cp >> 12));
      out[length++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    out[length++] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  // Cuts the buffer to the bytes actually written, so all-ASCII input ends with one byte per input
  // byte.
  out.resize(length);
  return out;
}

std::string utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // Runs of ASCII, most of a data file, go over whole.
    std::size_t end = pos;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
    if (end > pos) {
      out.append(utf8.substr(pos, end - pos));
      pos = end;
      continue;
    }
    // Only reached at a byte of 0x80 or above, and nextCodePoint always moves pos by at least one,
    // so the loop advances.
    const char32_t cp = nextCodePoint(utf8, pos);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    // А..я stand in one run at 0xC0..0xFF: Russian text never searches.
    if (cp >= 0x410 && cp <= 0x44F) {
      // cp = 0x416 gives 0xC6, the same byte the table search would find for it.
      out += static_cast<char>(0xC0 + (cp - 0x410));
      continue;
    }
    // Any other code point is found by a linear search of the table, where the first match wins.
    // U+FFFD and characters the page lacks become '?'.
    char mapped = '?';
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
      if (kUpperHalf[i] == cp) {
        mapped = static_cast<char>(0x80 + i);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

}  // namespace lir
