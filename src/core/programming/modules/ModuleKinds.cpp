/*
 * Holds the table of device kinds the module programmer serves and turns a row of it into a
 * TModuleKind. It also gives each memory's command set and the wake bytes sent before the first
 * frame. moduleKind finds the row by device kind and, for the ЗИН kind, writes the block
 * identifier into the wake word's last byte. The resulting kind decides the framing, the piece
 * size, the reply limit and where the configuration lives.
 */
#include "core/programming/modules/ModuleKinds.h"

#include <stdexcept>

#include "core/programming/UsbModuleException.h"

namespace lir {
namespace {

// Builds the usual wake word, "SRQ" followed by a per-kind byte. Kinds 0 and 12 share 0x06.
constexpr TWakeWord srq(std::uint8_t last) { return {'S', 'R', 'Q', last}; }

struct TKindRow {
  int DeviceKind;
  TWakeWord WakeWord;
  std::string_view VersionMark;
  std::string_view ConfigMark;
  std::uint8_t FormatVersion;
  TModuleMemory Memory;
  std::uint32_t Address;
};

// The ЗИН row's wake word gets the block identifier as its fourth byte.
constexpr TKindRow kKinds[] = {
    {0, srq(0x06), "lov1", "", 0, TModuleMemory::Table, 256},
    {12, srq(0x06), "lov1", "", 0, TModuleMemory::Table, 256},
    {3, srq(0x02), "NAVP", "NAV1", 0, TModuleMemory::Table, 256},
    {4, srq(0x03), "pel1", "PEL1", 0, TModuleMemory::Eeprom, 0},
    {5, srq(0x04), "hrz1", "HRZ1", 2, TModuleMemory::Eeprom, 0},
    {6, {'T', 'R', 'Q', 0}, "zin2", "ZIN2", 0, TModuleMemory::None, 0},
    {7, srq(0x05), "qlm1", "QLM1", 0, TModuleMemory::None, 0},
    {10, srq(0x07), "yrs1", "YRS1", 1, TModuleMemory::Eeprom, 0},
    {11, srq(0x08), "ups1", "UPS1", 0, TModuleMemory::None, 0},
    {13, srq(0x0A), "lir3", "LIR3", 2, TModuleMemory::Eeprom, 0},
    {14, srq(0x0B), "vn-5", "VN-5", 0, TModuleMemory::Eeprom, 0},
};

constexpr int kZinKind = 6;

}  // namespace

TModuleMemoryCommands moduleMemoryCommands(TModuleMemory memory) {
  switch (memory) {
    // Each memory's commands share a high nibble (1 program, 2 EEPROM, 3 table), and the low
    // nibble gives the action: 1 write, 2 verify, 3 read, 0 size. moduleTaskKind relies on this
    // pattern.
    case TModuleMemory::Program: return {0x11, 0x12, 0x13, 0x10, 131072};
    case TModuleMemory::Eeprom: return {0x21, 0x22, 0x23, 0x20, 2048};
    case TModuleMemory::Table: return {0x31, 0x32, 0x33, 0x30, 8192};
    case TModuleMemory::None: break;
  }
  throw std::logic_error("a device memory without commands");
}

TModuleKind moduleKind(int deviceKind, std::uint8_t blockId) {
  for (const TKindRow& row : kKinds) {
    if (row.DeviceKind != deviceKind) continue;
    TModuleKind kind;
    kind.DeviceKind = row.DeviceKind;
    kind.WakeWord = row.WakeWord;
    kind.VersionMark = row.VersionMark;
    kind.ConfigMark = row.ConfigMark;
    kind.FormatVersion = row.FormatVersion;
    kind.ConfigMemory = row.Memory;
    kind.ConfigAddress = row.Address;
    // Only kind 6 gets small pieces, the long reply limit and the block identifier.
    kind.SmallBlock = deviceKind == kZinKind;
    if (kind.SmallBlock) kind.WakeWord[3] = blockId;
    return kind;
  }
  throw EUSBModuleException("Unknown device type");
}

std::array<std::uint8_t, 4> moduleWakeBytes(const TModuleKind& kind, std::size_t& count) {
  // Other kinds send just three plus signs; the fourth byte is 0 and count leaves it out.
  count = kind.SmallBlock ? 4 : 3;
  return {'+', '+', '+', kind.SmallBlock ? kind.WakeWord[3] : std::uint8_t{0}};
}

}  // namespace lir
