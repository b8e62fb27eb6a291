#pragma once
// The НАВ device: a GSM module that sends the messages of its catalogue to
// up to ten phones. Its project is the general settings, the phone list and
// the messages (with the phones as their recipients).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/moduledevices/SettingsObject.h"
#include "core/moduledevices/nav/NAVMessagesModel.h"

namespace lir {

struct TNAVValues {
  std::string Title = "НАВ. Светофорный объект";
  std::string Password;
  std::string DevicePhoneNumber;  // the SIM card's own number
  std::string Operator;
  std::string SMSCenter;
  std::string PIN;
  std::uint8_t SysNumber = 1;  // the object's number in the management system, 1 or 2

  bool operator==(const TNAVValues&) const = default;
};

// The page's edit limits, in characters.
inline constexpr std::size_t kNAVMaxTitleLength = 100;
inline constexpr std::size_t kNAVMaxPasswordLength = 12;
inline constexpr std::size_t kNAVMaxPhoneNumberLength = 21;
inline constexpr std::size_t kNAVMaxSMSCenterLength = 30;
inline constexpr std::size_t kNAVPinLength = 4;

class TNAVSettings : public TSettingsObject {
 public:
  const TNAVValues& Values() const { return values_; }
  template <class T, class V>
  void Set(T TNAVValues::*field, V&& value) {
    Change(values_.*field, std::forward<V>(value));
  }
  void Reset() override { values_ = TNAVValues(); }
  void Assign(const TNAVSettings& other) { values_ = other.values_; }

 private:
  TNAVValues values_;
};

// The owning, ordered list of the device's phones.
class TPhoneList {
 public:
  static constexpr int kMaxCount = 10;

  // nullptr when the list is full.
  TPhoneListItem* Add(std::string number, std::string name);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  TPhoneListItem& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
  // -1 when the phone is not in the list.
  int IndexOf(const TPhoneListItem* phone) const;
  // Frees the phone.
  void Remove(int index);
  void Swap(TPhoneList& other) { items_.swap(other.items_); }

 private:
  std::vector<std::unique_ptr<TPhoneListItem>> items_;
};

// The warnings that stop writing an incomplete project.
inline constexpr const char* kNAVPinWarningText = "PIN-код должен быть введен и содержать 4 цифры.";
inline constexpr const char* kNAVSMSCenterWarningText = "Номер SMS-центра сообщений должен быть указан.";
// The name a new phone gets (its place in the list).
inline constexpr const char* kNAVNewPhoneName = "Номер %d";

class TNAVDevice {
 public:
  // A new project.
  TNAVDevice();
  TNAVDevice(const TNAVDevice&) = delete;
  TNAVDevice& operator=(const TNAVDevice&) = delete;

  TNAVSettings Settings;
  TPhoneList Phones;
  TNAVMessagesModel Messages;  // the device's catalogue (mode 0)

  // Every edit of the settings, the phones or the messages; loading does not
  // fire it.
  std::function<void()> OnChange;

  // A new project: no phones, the default settings, a fresh catalogue.
  void Reset();
  // Exchanges the whole project (not OnChange); readers fill a fresh device
  // and swap it in when all was read.
  void Swap(TNAVDevice& other);

  // The user's add: a phone with no number named "Номер <count>", a recipient
  // of every message. nullptr (and nothing changes) with ten phones.
  TPhoneListItem* AddPhone();
  // The user's delete: the phone leaves every message and the list.
  void DeletePhone(int index);
  // A phone read from a file: its column, no recipients yet.
  TPhoneListItem* LoadPhone(std::string number, std::string name);
  void SetPhoneName(int index, const std::string& name);
  void SetPhoneNumber(int index, const std::string& number);

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
};

// What stops writing the project to the device or a configuration file: the
// warning text, empty when it may be written. The PIN must have exactly four
// characters, then the SMS centre must be given.
std::string navCheckBeforeWrite(const TNAVDevice& device);

}  // namespace lir
