/*
 * Implements the owning phone list and the НАВ device project, which ties settings, phones and the
 * messages model together. Adding or deleting a phone also goes through the messages model, so the
 * message recipients follow the list. Edits of settings, messages or phones report through the
 * device's single Changed hook.
 */
#include "core/moduledevices/nav/NAVDevice.h"

#include "core/common/Format.h"
#include "core/common/Utf16.h"

namespace lir {

// ---- TPhoneList ----

TPhoneListItem* TPhoneList::Add(std::string number, std::string name) {
  // When the list is full it answers nullptr and allocates nothing.
  if (Count() >= kMaxCount) return nullptr;
  items_.push_back(std::make_unique<TPhoneListItem>(TPhoneListItem{std::move(number), std::move(name)}));
  return items_.back().get();
}

int TPhoneList::IndexOf(const TPhoneListItem* phone) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == phone) return static_cast<int>(i);
  }
  return -1;
}

// There is no bounds check here, so the index must be valid. DeletePhone checks the range before
// calling this.
void TPhoneList::Remove(int index) { items_.erase(items_.begin() + index); }

// ---- TNAVDevice ----

TNAVDevice::TNAVDevice() {
  // Both hooks forward to the device's own OnChange. Reset then runs after the hooks are set.
  Settings.OnChange = [this](TSettingsObject&) { Changed(); };
  Messages.OnChange = [this] { Changed(); };
  Reset();
}

void TNAVDevice::Reset() {
  Messages.SetMode(kNAVModeDevice);
  Messages.Rebuild();
  Phones.Clear();
  Settings.Reset();
}

void TNAVDevice::Swap(TNAVDevice& other) {
  // Settings are exchanged through a temporary with Assign, which copies only the values. The
  // settings objects themselves stay in place, with their OnChange hooks still bound to their own
  // device.
  TNAVSettings mine;
  mine.Assign(Settings);
  Settings.Assign(other.Settings);
  other.Settings.Assign(mine);
  Phones.Swap(other.Phones);
  Messages.Swap(other.Messages);
}

TPhoneListItem* TNAVDevice::AddPhone() {
  if (Phones.Count() >= TPhoneList::kMaxCount) return nullptr;
  // The name uses the count before the add plus one: with two phones, the new phone is "Номер 3".
  TPhoneListItem* phone = Phones.Add("", sformat(kNAVNewPhoneName, Phones.Count() + 1));
  Messages.PhoneAdded(phone, false);  // fires the change
  return phone;
}

void TNAVDevice::DeletePhone(int index) {
  if (index < 0 || index >= Phones.Count()) return;
  // The phone leaves the messages while it still exists, and only then does the list free it.
  Messages.PhoneRemoved(&Phones.Item(index));  // fires the change
  Phones.Remove(index);
}

TPhoneListItem* TNAVDevice::LoadPhone(std::string number, std::string name) {
  TPhoneListItem* phone = Phones.Add(std::move(number), std::move(name));
  if (phone != nullptr) Messages.PhoneAdded(phone, true);
  return phone;
}

void TNAVDevice::SetPhoneName(int index, const std::string& name) {
  TPhoneListItem& phone = Phones.Item(index);
  if (phone.Name == name) return;
  phone.Name = name;
  Changed();
}

void TNAVDevice::SetPhoneNumber(int index, const std::string& number) {
  TPhoneListItem& phone = Phones.Item(index);
  if (phone.Number == number) return;
  phone.Number = number;
  Changed();
}

std::string navCheckBeforeWrite(const TNAVDevice& device) {
  const TNAVValues& v = device.Settings.Values();
  // The length is counted in UTF-16 units, not UTF-8 bytes, so a four-character Cyrillic PIN also
  // counts as 4.
  if (utf8ToUtf16(v.PIN).size() != kNAVPinLength) return kNAVPinWarningText;
  if (v.SMSCenter.empty()) return kNAVSMSCenterWarningText;
  return {};
}

}  // namespace lir
