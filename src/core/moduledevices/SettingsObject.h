#pragma once
// The base of every settings object of the module devices: a set of values
// with defaults, and one change callback fired by every setter whose new value
// differs from the old one. Loading fills the values with the callback
// detached (Assign copies values without firing it), so only the user's edits
// mark a project as modified.

#include <functional>
#include <string>
#include <string_view>

namespace lir {

class TSettingsObject {
 public:
  using TChangeEvent = std::function<void(TSettingsObject& sender)>;

  TSettingsObject() = default;
  virtual ~TSettingsObject() = default;
  // Owners forward their parts' changes by address, so settings stay put.
  TSettingsObject(const TSettingsObject&) = delete;
  TSettingsObject& operator=(const TSettingsObject&) = delete;

  // Puts the defaults back without firing OnChange; the callback stays set.
  virtual void Reset() = 0;

  TChangeEvent OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange(*this);
  }
  // Stores value and fires OnChange when it differs from the field.
  template <class T, class V>
  void Change(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    Changed();
  }
};

// The text without the blanks and control characters around it, as settings
// are compared when they are checked.
std::string trimmedSetting(std::string_view text);

}  // namespace lir
