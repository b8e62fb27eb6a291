#pragma once
// The settings of a ХРЗ communication controller: its title and system
// identifiers, which links and functional modules it uses, its times and the
// identifiers of its modules.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/moduledevices/SettingsObject.h"

namespace lir {

// The functional modules, as bit numbers of Modules and as the module
// numbers of the identifiers.
enum THRZModule : int { hmNode = 0, hmSO = 1, hmNAV = 2, hmCD = 3 };
inline constexpr int kHRZModuleCount = 4;

// Where the clock is corrected from (TimeSource).
enum THRZTimeSource : std::uint8_t { htsNode = 0, htsSO = 1, htsNAV = 2, htsCD = 3 };

// Protocols bits and MainProtocol values.
inline constexpr std::uint8_t kHRZEthernetBit = 0x01;
inline constexpr std::uint8_t kHRZGPRSBit = 0x02;
inline constexpr std::uint8_t kHRZMainEthernet = 0;
inline constexpr std::uint8_t kHRZMainGPRS = 1;

inline constexpr const char* kHRZUniqueIdsText = "Собственные идентификаторы должны быть уникальны";

// The values, in the order the settings list them.
struct THRZValues {
  bool TamperSensor = false;
  std::string Title = "Новый проект";
  std::string OID;
  std::string SID;
  std::uint8_t MainProtocol = kHRZMainEthernet;
  std::uint8_t Protocols = kHRZEthernetBit | kHRZGPRSBit;
  std::uint8_t Modules = 1 << hmNode | 1 << hmSO;
  std::uint8_t TimeSource = htsNode;
  std::uint16_t MinConnectionTime = 0;       // ms
  std::uint16_t MaxConnectionTime = 0;       // s
  std::uint16_t RetentionTime = 0;           // s
  std::uint16_t TimeCorrectionInterval = 0;  // min
  std::uint16_t MaxPackageSize = 0;          // bytes
  std::uint16_t OwnIdCD = 1;
  std::uint16_t AppIdSO = 1;
  std::uint16_t AppIdCD = 1;
  std::uint16_t OwnIdSO = 1;
  bool SendPhaseChanges = false;
  std::uint16_t OwnIdNode = 1;
  std::uint16_t OwnIdNAV = 1;
  std::uint16_t AppIdNAV = 1;

  bool operator==(const THRZValues&) const = default;
};

class THRZSettings : public TSettingsObject {
 public:
  const THRZValues& Values() const { return values_; }
  // Sets one value, firing OnChange when it differs:
  // settings.Set(&THRZValues::SID, "17").
  template <class T, class V>
  void Set(T THRZValues::*field, V&& value) {
    Change(values_.*field, std::forward<V>(value));
  }

  bool UsesEthernet() const { return (values_.Protocols & kHRZEthernetBit) != 0; }
  bool UsesGPRS() const { return (values_.Protocols & kHRZGPRSBit) != 0; }

  // The communication node is always on. Switching off the module the clock
  // is corrected from makes the node the time source (the page asks the user
  // first).
  bool ModuleOn(int module) const;
  void SetModule(int module, bool on);

  // Own identifier of module 0 node, 1 СО, 2 НАВ, 3 КД.
  std::uint16_t OwnId(int module) const;
  void SetOwnId(int module, std::uint16_t id);

  // The time sources offered for the modules that are on, by value.
  std::vector<std::uint8_t> OfferedTimeSources() const;
  // A time source that is not offered becomes the node, as when the list of
  // sources is rebuilt.
  void KeepTimeSourceOffered();

  void Reset() override { values_ = THRZValues{}; }
  void Assign(const THRZSettings& other) { values_ = other.values_; }
  // Title, SID, OID, the time source against the modules, the own identifiers
  // of the modules that are on; the first failure's message.
  bool Check(std::string& message) const;

 private:
  std::uint16_t THRZValues::*OwnIdField(int module) const;

  THRZValues values_;
};

// "Узел связи", "Приложение СО", "Приложение НАВ", "Приложение КД".
const char* timeSourceText(std::uint8_t source);

}  // namespace lir
