#pragma once
// The settings of a ЯРС device: a communication controller whose one
// functional module reads electricity meters.

#include <cstdint>
#include <string>

#include "core/moduledevices/SettingsObject.h"

namespace lir {

inline constexpr int kYRSMeterModule = 0;
inline constexpr int kYRSModuleBits = 8;

struct TYRSValues {
  std::string Title = "Новый проект";
  std::string Password;
  bool DefaultPassword = false;
  std::uint8_t Modules = 0;
  std::uint16_t AppId = 1;
  std::uint16_t OwnId = 1;

  bool operator==(const TYRSValues&) const = default;
};

class TYRSSettings : public TSettingsObject {
 public:
  const TYRSValues& Values() const { return values_; }
  template <class T, class V>
  void Set(T TYRSValues::*field, V&& value) {
    Change(values_.*field, std::forward<V>(value));
  }

  // Modules 0 to 7; a higher number reads as off and cannot be set.
  bool ModuleOn(int module) const;
  void SetModule(int module, bool on);

  // The defaults; DefaultPassword stays as it is.
  void Reset() override;
  void Assign(const TYRSSettings& other) { values_ = other.values_; }
  // The title; the own identifiers of the modules that are on differ (with
  // one module they always do).
  bool Check(std::string& message) const;

 private:
  TYRSValues values_;
};

}  // namespace lir
