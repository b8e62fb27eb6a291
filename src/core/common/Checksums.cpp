#include "core/common/Checksums.h"

#include <array>

namespace lir {
namespace {

std::span<const std::uint8_t> asBytes(std::string_view data) {
  return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// Table of a reflected CRC: entry i is i run through eight shifts.
template <typename T>
constexpr std::array<T, 256> reflectedTable(T poly) {
  std::array<T, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    T r = static_cast<T>(i);
    for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? static_cast<T>((r >> 1) ^ poly) : static_cast<T>(r >> 1);
    table[i] = r;
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> crc8Table() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    auto r = static_cast<std::uint8_t>(i);
    for (int bit = 0; bit < 8; ++bit) {
      r = (r & 0x80) ? static_cast<std::uint8_t>((r << 1) ^ 0x07) : static_cast<std::uint8_t>(r << 1);
    }
    table[i] = r;
  }
  return table;
}

// Slicing by eight: table k holds the effect of a byte followed by k zero
// bytes, so eight bytes go through the register in one step. Project files
// and sound data of several megabytes are checked on every open.
template <typename T>
constexpr std::array<std::array<T, 256>, 8> slicedTables(T poly) {
  std::array<std::array<T, 256>, 8> tables{};
  tables[0] = reflectedTable<T>(poly);
  for (std::size_t k = 1; k < 8; ++k) {
    for (std::size_t i = 0; i < 256; ++i) {
      const T previous = tables[k - 1][i];
      tables[k][i] = static_cast<T>((previous >> 8) ^ tables[0][previous & 0xFF]);
    }
  }
  return tables;
}

constexpr auto kCrc16Tables = slicedTables<std::uint16_t>(0x8408);
constexpr auto kCrc32Tables = slicedTables<std::uint32_t>(0xEDB88320u);
constexpr auto& kCrc16Table = kCrc16Tables[0];
constexpr auto& kCrc32Table = kCrc32Tables[0];
constexpr auto kCrc8Table = crc8Table();

static_assert(kCrc16Table[1] == 0x1189);
static_assert(kCrc32Table[1] == 0x77073096u);
static_assert(kCrc8Table[1] == 0x07);

// A reflected CRC of T's width: whole blocks of eight bytes through the
// sliced tables (the register covers the first sizeof(T) bytes of a block),
// the rest a byte at a time.
template <typename T>
T reflectedCrc(std::span<const std::uint8_t> data, T crc, const std::array<std::array<T, 256>, 8>& tables) {
  const std::uint8_t* p = data.data();
  std::size_t n = data.size();
  for (; n >= 8; n -= 8, p += 8) {
    std::uint32_t head = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) head |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    head ^= crc;
    T next = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      const std::uint32_t byte = i < sizeof(T) ? (head >> (8 * i)) & 0xFF : p[i];
      next = static_cast<T>(next ^ tables[7 - i][byte]);
    }
    crc = next;
  }
  for (; n > 0; --n, ++p) crc = static_cast<T>((crc >> 8) ^ tables[0][(crc ^ *p) & 0xFF]);
  return crc;
}

std::uint32_t crc32Register(std::span<const std::uint8_t> data, std::uint32_t crc) {
  return reflectedCrc<std::uint32_t>(data, crc, kCrc32Tables);
}

}  // namespace

std::uint16_t sum16(std::span<const std::uint8_t> data, std::uint16_t sum) {
  for (const std::uint8_t b : data) sum = static_cast<std::uint16_t>(sum + b);
  return sum;
}
std::uint16_t sum16(std::string_view data, std::uint16_t sum) { return sum16(asBytes(data), sum); }

std::uint8_t sum8(std::span<const std::uint8_t> data, std::uint8_t sum) {
  for (const std::uint8_t b : data) sum = static_cast<std::uint8_t>(sum + b);
  return sum;
}
std::uint8_t sum8(std::string_view data, std::uint8_t sum) { return sum8(asBytes(data), sum); }

std::uint16_t crc16Kermit(std::span<const std::uint8_t> data, std::uint16_t crc) {
  return reflectedCrc<std::uint16_t>(data, crc, kCrc16Tables);
}
std::uint16_t crc16Kermit(std::string_view data, std::uint16_t crc) {
  return crc16Kermit(asBytes(data), crc);
}

std::uint32_t crc32Zero(std::span<const std::uint8_t> data, std::uint32_t crc) {
  return crc32Register(data, crc);
}
std::uint32_t crc32Zero(std::string_view data, std::uint32_t crc) {
  return crc32Register(asBytes(data), crc);
}

std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t crc) {
  return ~crc32Register(data, ~crc);
}
std::uint32_t crc32(std::string_view data, std::uint32_t crc) { return crc32(asBytes(data), crc); }

std::uint8_t crc8(std::span<const std::uint8_t> data, std::uint8_t crc) {
  for (const std::uint8_t b : data) crc = kCrc8Table[crc ^ b];
  return crc;
}
std::uint8_t crc8(std::string_view data, std::uint8_t crc) { return crc8(asBytes(data), crc); }

}  // namespace lir
