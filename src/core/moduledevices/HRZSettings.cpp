/*
 * Keeps the ХРЗ settings rules: module bits with the node always on, own identifiers reached by
 * module number, time sources tied to the modules that are on, and the settings check. Time-source
 * values equal module numbers, so ModuleOn serves for both.
 */
#include "core/moduledevices/HRZSettings.h"

#include <set>
#include <stdexcept>

#include "core/common/Format.h"

namespace lir {

namespace {

void requireModule(int module) {
  if (module < 0 || module >= kHRZModuleCount) throw std::out_of_range(sformat("No ХРЗ module %d", module));
}

}  // namespace

bool THRZSettings::ModuleOn(int module) const {
  if (module == hmNode) return true;
  // Module 0 is answered above, so a number outside 1-3 reads as off here rather than throwing.
  return module > 0 && module < kHRZModuleCount && (values_.Modules & (1 << module)) != 0;
}

void THRZSettings::SetModule(int module, bool on) {
  requireModule(module);
  if (module == hmNode) return;
  const auto bit = static_cast<std::uint8_t>(1 << module);
  const auto modules = static_cast<std::uint8_t>(on ? values_.Modules | bit : values_.Modules & ~bit);
  // The time source is moved before the bit is cleared, so when Modules fires its change the
  // source already names the node, which is always on.
  if (!on && values_.TimeSource == module) Set(&THRZValues::TimeSource, std::uint8_t{htsNode});
  Set(&THRZValues::Modules, modules);
}

std::uint16_t THRZValues::*THRZSettings::OwnIdField(int module) const {
  requireModule(module);
  // Indexed by module number: 0 node, 1 СО, 2 НАВ, 3 КД; requireModule keeps the index in range.
  static constexpr std::uint16_t THRZValues::*kFields[kHRZModuleCount] = {
      &THRZValues::OwnIdNode, &THRZValues::OwnIdSO, &THRZValues::OwnIdNAV, &THRZValues::OwnIdCD};
  return kFields[module];
}

std::uint16_t THRZSettings::OwnId(int module) const { return values_.*OwnIdField(module); }

void THRZSettings::SetOwnId(int module, std::uint16_t id) { Set(OwnIdField(module), id); }

std::vector<std::uint8_t> THRZSettings::OfferedTimeSources() const {
  std::vector<std::uint8_t> offered;
  // With the default modules (node and СО) this answers {0, 1}.
  for (int source = htsNode; source <= htsCD; ++source) {
    if (ModuleOn(source)) offered.push_back(static_cast<std::uint8_t>(source));
  }
  return offered;
}

void THRZSettings::KeepTimeSourceOffered() {
  // A source outside 0-3 also reads as off and becomes the node.
  if (!ModuleOn(values_.TimeSource)) Set(&THRZValues::TimeSource, std::uint8_t{htsNode});
}

bool THRZSettings::Check(std::string& message) const {
  if (trimmedSetting(values_.Title).empty()) {
    message = "Не задано название объекта";
  } else if (trimmedSetting(values_.SID).empty()) {
    message = "Не задан SID";
  } else if (trimmedSetting(values_.OID).empty()) {
    message = "Не задан OID";
  } else if (values_.TimeSource == htsSO && !ModuleOn(hmSO) && !ModuleOn(hmNAV)) {
    message =
        "Приложение СО не может использоваться для коррекции часов, т.к. не включен модуль СО или НАВ";
  } else if (values_.TimeSource == htsCD && !ModuleOn(hmCD)) {
    message = "Приложение КД не может использоваться для коррекции часов, т.к. не включен модуль КД";
  } else {
    std::set<std::uint16_t> ids;
    for (int module = 0; module < kHRZModuleCount; ++module) {
      // Only modules that are on take part; with the defaults (node and СО on, both identifiers 1)
      // insert finds 1 already there and the check fails.
      if (ModuleOn(module) && !ids.insert(OwnId(module)).second) {
        message = kHRZUniqueIdsText;
        return false;
      }
    }
    return true;
  }
  return false;
}

const char* timeSourceText(std::uint8_t source) {
  switch (source) {
    case htsNode: return "Узел связи";
    case htsSO: return "Приложение СО";
    case htsNAV: return "Приложение НАВ";
    case htsCD: return "Приложение КД";
    default: return "";
  }
}

}  // namespace lir
