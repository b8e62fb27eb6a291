#pragma once
// The version table a module device keeps at the start of its table memory:
// bytes 0-3 the firmware's mark, byte 5 the minor and byte 6 the major
// version; a НАВ device's bytes 7 to 38 are the set of message codes its
// firmware handles (bit n of byte 7 + n div 8).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/programming/modules/ModuleKinds.h"

namespace lir {

class TModuleVersionTable {
 public:
  static constexpr std::size_t kMaxSize = 256;

  TModuleVersionTable() = default;
  // The bytes read from the device, at most 256 of them; missing bytes are 0.
  explicit TModuleVersionTable(std::span<const std::uint8_t> bytes);

  // The mark's four bytes as text (bytes 0-3).
  std::string Mark() const;
  int Major() const { return bytes_[6]; }
  int Minor() const { return bytes_[5]; }
  bool HandlesMessage(int code) const;

  // Empty when the firmware suits the configurator, else the text that says
  // what to update.
  std::string Incompatibility(const TModuleKind& kind) const;
  // The codes among used that the firmware does not handle, in their order.
  std::vector<int> UnhandledMessages(const std::vector<int>& used) const;

 private:
  std::array<std::uint8_t, kMaxSize> bytes_{};
};

}  // namespace lir
