/*
 * Reads a module's version table and checks its mark and major version against what a device kind
 * expects. It also tests which message codes the firmware handles.
 */
#include "core/programming/modules/ModuleVersionTable.h"

#include <algorithm>

#include "core/common/Cp1251.h"

namespace lir {
namespace {

constexpr std::size_t kMessageSetAt = 7;
constexpr int kMessageSetBits = 32 * 8;

}  // namespace

TModuleVersionTable::TModuleVersionTable(std::span<const std::uint8_t> bytes) {
  // Input shorter than 256 bytes leaves the rest at zero, so a short read gives a table whose
  // missing bytes read as 0.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kMaxSize), bytes_.begin());
}

std::string TModuleVersionTable::Mark() const {
  return cp1251ToUtf8(std::string(bytes_.begin(), bytes_.begin() + 4));
}

bool TModuleVersionTable::HandlesMessage(int code) const {
  // Codes 0-255 map onto the 32 set bytes. Code 10, for example, is bit 2 of byte 8 (7 + 10/8). A
  // code outside that range is never reported as handled.
  if (code < 0 || code >= kMessageSetBits) return false;
  return (bytes_[kMessageSetAt + static_cast<std::size_t>(code / 8)] >> (code % 8) & 1) != 0;
}

std::string TModuleVersionTable::Incompatibility(const TModuleKind& kind) const {
  // The checks run in order and only the first failing one is reported: the mark, then firmware
  // too old, then configurator too old.
  if (!std::equal(kind.VersionMark.begin(), kind.VersionMark.end(), bytes_.begin())) {
    return "Неверная сигнатура таблицы версии: " + Mark() + ". Необходимо перепрошить устройство!";
  }
  if (Major() < kind.FormatVersion) {
    return "Версия прошивки устарела и несовместима с конфигуратором.\r\nНеобходимо обновить прошивку до версии " +
           std::to_string(kind.FormatVersion);
  }
  if (Major() > kind.FormatVersion) {
    return "Версия конфигуратора устарела и несовместима с текщей прошивкой устройства.\r\nНеобходимо обновить "
           "конфигуратор.";
  }
  return {};
}

std::vector<int> TModuleVersionTable::UnhandledMessages(const std::vector<int>& used) const {
  std::vector<int> unhandled;
  for (const int code : used) {
    if (!HandlesMessage(code)) unhandled.push_back(code);
  }
  return unhandled;
}

}  // namespace lir
