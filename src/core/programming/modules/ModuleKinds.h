#pragma once
// What the module programmer knows of each device kind it serves: the wake
// word its frames start with, the marks of its version table and of its
// configuration, the configuration format it carries and where the
// configuration lives in the device's memories.

#include <array>
#include <cstdint>
#include <string_view>

namespace lir {

// The device's memories; every one has its own write, verify, read and size
// commands.
enum class TModuleMemory { None, Program, Eeprom, Table };

struct TModuleMemoryCommands {
  std::uint8_t Write = 0;
  std::uint8_t Verify = 0;
  std::uint8_t Read = 0;
  std::uint8_t SizeQuery = 0;
  // Assumed until the device has told its size.
  std::uint32_t DefaultSize = 0;
};

// Throws std::logic_error for TModuleMemory::None.
TModuleMemoryCommands moduleMemoryCommands(TModuleMemory memory);

inline constexpr std::uint8_t kModuleCmdLink = 0x00;
inline constexpr std::uint8_t kModuleCmdDescription = 0x01;

using TWakeWord = std::array<std::uint8_t, 4>;

struct TModuleKind {
  int DeviceKind = 0;
  TWakeWord WakeWord{};
  std::string_view VersionMark;  // four letters at the start of the version table
  std::string_view ConfigMark;   // four letters at the start of a configuration; empty: none
  std::uint8_t FormatVersion = 0;  // the high byte of the configuration's version word
  TModuleMemory ConfigMemory = TModuleMemory::None;
  std::uint32_t ConfigAddress = 0;
  // The ЗИН blocks: woken with their block identifier, read in small pieces
  // and given long to answer.
  bool SmallBlock = false;

  bool CanRead() const { return ConfigMemory != TModuleMemory::None && !ConfigMark.empty(); }
  bool CanWrite() const { return ConfigMemory != TModuleMemory::None; }
  // Bytes per read or write request, and per receive.
  std::uint32_t PieceSize() const { return SmallBlock ? 64 : 256; }
  // How long a request may go unanswered before it fails, in milliseconds.
  int ReplyLimitMs() const { return SmallBlock ? 20000 : 5000; }
};

// The kind's constants; a ЗИН block's wake word ends in its block identifier.
// Throws EUSBModuleException "Unknown device type" for a kind the programmer
// does not serve.
TModuleKind moduleKind(int deviceKind, std::uint8_t blockId = 0);

// The bytes that wake a device before its first frame: three plus signs, and
// for a ЗИН block its identifier after them.
std::array<std::uint8_t, 4> moduleWakeBytes(const TModuleKind& kind, std::size_t& count);

}  // namespace lir
