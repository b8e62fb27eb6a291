/*
 * Holds the ЯРС values, with up to eight module switches packed into one byte. SetModule goes
 * through Set, so OnChange fires only when that byte actually changes.
 */
#include "core/moduledevices/YRSSettings.h"

namespace lir {

bool TYRSSettings::ModuleOn(int module) const {
  // Out-of-range numbers read as off: module 9 or -1 answers false without shifting by them.
  return module >= 0 && module < kYRSModuleBits && (values_.Modules & (1 << module)) != 0;
}

void TYRSSettings::SetModule(int module, bool on) {
  if (module < 0 || module >= kYRSModuleBits) return;
  const auto bit = static_cast<std::uint8_t>(1 << module);
  Set(&TYRSValues::Modules, static_cast<std::uint8_t>(on ? values_.Modules | bit : values_.Modules & ~bit));
}

void TYRSSettings::Reset() {
  // DefaultPassword is carried across the reset; every other value returns to its default.
  const bool defaultPassword = values_.DefaultPassword;
  values_ = TYRSValues{};
  values_.DefaultPassword = defaultPassword;
}

bool TYRSSettings::Check(std::string& message) const {
  // Only the title is checked; a title of only blanks counts as missing.
  if (trimmedSetting(values_.Title).empty()) {
    message = "Не задано название объекта";
    return false;
  }
  return true;
}

}  // namespace lir
