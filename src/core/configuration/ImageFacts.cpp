/*
 * Reads a built image back into (thing, property, value) facts: the header fields, whether the
 * checksum matches, the year, week and day plans reachable by offset from the year plan, and the
 * state-machine records from the start record up to the first plan record. Returns an empty string
 * when the whole walk succeeds. Otherwise it returns the text of the first inconsistency, and the
 * facts gathered up to then stay in the vector. Multi-byte values are read little-endian.
 */
#include "core/configuration/ImageFacts.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/common/Format.h"

namespace lir {
namespace {

// Bounds-checked reads of the image; a read past the end is an error the
// caller reports instead of a value.
class TImageView {
 public:
  explicit TImageView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Written as n <= size - pos so that pos + n cannot overflow.
  bool has(std::size_t pos, std::size_t n) const { return pos <= bytes_.size() && n <= bytes_.size() - pos; }
  // The reads do not check bounds; every caller must check has first.
  std::uint8_t u8(std::size_t pos) const { return bytes_[pos]; }
  std::uint16_t u16(std::size_t pos) const {
    return static_cast<std::uint16_t>(bytes_[pos] | bytes_[pos + 1] << 8);
  }
  std::uint32_t u32(std::size_t pos) const {
    return static_cast<std::uint32_t>(u16(pos)) | static_cast<std::uint32_t>(u16(pos + 2)) << 16;
  }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
};

std::string hex(std::uint32_t value, int digits) { return sformat("0x%0*X", digits, value); }
// 0xFFFF is shown as "-", meaning no offset.
std::string offset(std::uint16_t value) { return value == 0xFFFF ? "-" : hex(value, 4); }
std::string number(unsigned value) { return std::to_string(value); }

// Two decimal digits in one byte: 0x45 gives 45.
int fromBcd(std::uint8_t value) { return (value >> 4) * 10 + (value & 0x0F); }

}  // namespace

bool looksLikeImage(std::span<const std::uint8_t> bytes) {
  // The first byte is the header length, which must be over 35; a lowercase 'r' marks the variant
  // with a second call link in each record.
  return bytes.size() >= 38 && bytes[0] > 35 && bytes[1] == 'L' && bytes[2] == 'I' &&
         (bytes[3] == 'R' || bytes[3] == 'r');
}

std::string imageFacts(std::span<const std::uint8_t> image, std::vector<TProjectFact>& facts) {
  if (!looksLikeImage(image)) return "неверная сигнатура: это не конфигурация контроллера.";
  const TImageView in(image);
  const auto fact = [&facts](std::string thing, std::string property, std::string value) {
    facts.push_back({std::move(thing), std::move(property), std::move(value)});
  };
  const std::size_t headerLength = in.u8(0);
  if (!in.has(0, headerLength)) return sformat("заголовок длиной %zu байт не помещается в %zu байт.", headerLength, in.size());
  const bool call2 = in.u8(3) == 'r';
  // Bytes 0 to 35 are read unchecked; looksLikeImage guaranteed at least 38 bytes.
  const std::size_t hl = headerLength - 2;
  const std::size_t length = in.u16(5);
  fact("header", "length", number(static_cast<unsigned>(hl)));
  fact("header", "variant", call2 ? "LIr" : "LIR");
  fact("header", "revision", number(in.u8(4)));
  fact("header", "image length", number(static_cast<unsigned>(length)));
  fact("header", "year plan at", offset(in.u16(7)));
  fact("header", "start-up steps at", offset(in.u16(11)));
  fact("header", "start record at", offset(in.u16(13)));
  fact("header", "phases", number(in.u8(15)));
  fact("header", "system", number(in.u8(16)));
  fact("header", "controller", sformat("%u of %u", in.u8(17) + 1u, in.u8(18)));
  fact("header", "green monitoring", hex(in.u32(19), 8));
  fact("header", "red monitoring", hex(in.u32(23), 8));
  fact("header", "call outputs", hex(in.u32(31), 8));
  fact("header", "flags", hex(in.u8(35), 2));
  // Later header fields exist only in longer headers, and the header's length decides how bytes 40
  // to 44 are read.
  if (hl >= 38) fact("header", "universal times at", offset(in.u16(36)));
  if (hl >= 40) fact("header", "phase table at", offset(in.u16(38)));
  if (hl == 44) {
    fact("header", "smart addresses at", offset(in.u16(40)));
    fact("header", "trend table at", offset(in.u16(42)));
  } else if (hl >= 45) {
    fact("header", "time zone offset", std::to_string(static_cast<std::int16_t>(in.u16(40))));
    fact("header", "output-block setting", number(in.u8(42)));
    fact("header", "output blocks at", offset(in.u16(43)));
    if (hl >= 47) fact("header", "street lights at", offset(in.u16(45)));
  }
  // The image length must cover the header and lie inside the bytes.
  if (length < headerLength || length + 2 > in.size() + 2 || !in.has(0, length)) {
    return sformat("длина конфигурации %zu не помещается в %zu байт.", length, in.size());
  }
  unsigned sum = 0;
  // All bytes before the last two are summed, and the low 16 bits are compared with the stored
  // word.
  for (std::size_t i = 0; i + 2 < length; ++i) sum += in.u8(i);
  fact("image", "checksum", (sum & 0xFFFF) == in.u16(length - 2) ? "верна" : "неверна");
  fact("image", "after the image", sformat("%zu байт", in.size() - length));

  // The plans name their records by offset: the year plan its week plans,
  // those their day plans. The first plan record ends the state machine.
  std::set<std::size_t> weekAt;
  std::set<std::size_t> dayAt;
  const std::size_t yearAt = in.u16(7);
  // A plan record's first byte is its length and must be at least 3, so the subtraction below
  // cannot wrap.
  if (!in.has(yearAt, 1) || in.u8(yearAt) < 3 || !in.has(yearAt, in.u8(yearAt))) return "годовой план вне конфигурации.";
  // Items are taken while they end at or before the record's length minus 2; a length of 11 yields
  // two 4-byte items.
  for (std::size_t p = yearAt + 1; p + 4 <= yearAt + in.u8(yearAt) - 2 + 0u; p += 4) {
    fact("year plan", sformat("%02u.%02u", in.u8(p + 1), in.u8(p)), offset(in.u16(p + 2)));
    // The sets keep each plan once even when it is named several times, and visit plans in
    // ascending offset.
    weekAt.insert(in.u16(p + 2));
  }
  for (const std::size_t at : weekAt) {
    if (!in.has(at, 1) || in.u8(at) < 3 || !in.has(at, in.u8(at))) return sformat("недельный план %s вне конфигурации.", offset(static_cast<std::uint16_t>(at)).c_str());
    std::string items;
    for (std::size_t p = at + 1; p + 3 <= at + in.u8(at) - 2; p += 3) {
      items += sformat("%s%u -> %s", items.empty() ? "" : ", ", in.u8(p), offset(in.u16(p + 1)).c_str());
      dayAt.insert(in.u16(p + 1));
    }
    fact("week plan " + offset(static_cast<std::uint16_t>(at)), "days", items);
  }
  std::size_t plansStart = yearAt;
  for (const std::size_t at : dayAt) {
    if (!in.has(at, 1) || in.u8(at) < 3 || !in.has(at, in.u8(at))) return sformat("суточный план %s вне конфигурации.", offset(static_cast<std::uint16_t>(at)).c_str());
    // The lowest day-plan offset, the year plan or the phase table marks where the state machine
    // must end.
    plansStart = std::min(plansStart, at);
    std::string items;
    for (std::size_t p = at + 1; p + 3 <= at + in.u8(at) - 2; p += 3) {
      // An item whose first byte is 0x25 is shown as relative: with "+" and hour 0.
      const bool relative = in.u8(p) == 0x25;
      items += sformat("%s%s%02d:%02d cycle %u", items.empty() ? "" : ", ", relative ? "+" : "",
                       relative ? 0 : fromBcd(in.u8(p)), fromBcd(in.u8(p + 1)), in.u8(p + 2));
    }
    fact("day plan " + offset(static_cast<std::uint16_t>(at)), "items", items);
  }
  if (hl >= 40 && in.u16(38) != 0) plansStart = std::min<std::size_t>(plansStart, in.u16(38));

  // The state machine: records one after another from the start record.
  const std::size_t r = call2 ? 21 : 19;
  const std::size_t start = in.u16(13);
  if (start < headerLength || start > plansStart) {
    return sformat("начальная запись %s вне конфигурации.", offset(static_cast<std::uint16_t>(start)).c_str());
  }
  for (std::size_t at = start; at < plansStart;) {
    const std::size_t size = in.u8(at);
    // A record shorter than that or running past the image stops the walk with an error.
    if (size < r || !in.has(at, size)) return sformat("запись %s длиной %zu вне конфигурации.", offset(static_cast<std::uint16_t>(at)).c_str(), size);
    const std::string thing = "record " + offset(static_cast<std::uint16_t>(at));
    fact(thing, "type", number(in.u8(at + 1)));
    fact(thing, "on", hex(in.u32(at + 2), 8));
    fact(thing, "steady", hex(in.u32(at + 6), 8));
    std::string next = offset(in.u16(at + 10)) + " alt " + offset(in.u16(at + 12)) + " call1 " + offset(in.u16(at + 14));
    // The second call link sits in the 4th and 3rd bytes from the end of the record, after the
    // per-cycle bytes.
    if (call2) next += " call2 " + offset(in.u16(at + size - 4));
    fact(thing, "next", next);
    fact(thing, "duration", number(in.u8(at + 16)));
    // Bytes beyond the plain record length are the per-cycle lengthenings, read from offset 17.
    const std::size_t cycles = size - r;
    if (cycles > 0) {
      std::string extra;
      for (std::size_t c = 0; c < cycles; ++c) extra += (c > 0 ? " " : "") + number(in.u8(at + 17 + c));
      fact(thing, "cycle extra", extra);
    }
    // Each record gives its own length, so the walk moves record by record until it reaches
    // plansStart.
    at += size;
  }
  return {};
}

}  // namespace lir
