/*
 * Keeps two lists of remembered phone records in step with two INI sections. Read fills the lists
 * from a parsed file, and Remember appends the device's new numbers in memory. RememberNumbers
 * joins the two inside a file edit, so that only a section that grew is rewritten. The free
 * helpers answer what choosing from either list fills in, and which drop-down entry is the widest.
 */
#include "core/moduledevices/nav/RememberedNumbers.h"

#include <algorithm>

#include "core/common/IniFile.h"
#include "core/common/Utf16.h"
#include "core/moduledevices/nav/NAVDevice.h"

namespace lir {

namespace {

// Compares the number texts exactly, so the same number typed with different spacing or signs
// counts as new.
bool knowsNumber(const TPhoneRecords& records, const std::string& number) {
  return std::any_of(records.begin(), records.end(), [&](const TPhoneRecord& r) { return r.Number == number; });
}

void writeSection(TIniFile& ini, const char* section, const TPhoneRecords& records, bool numberIsKey) {
  std::vector<TIniEntry> entries;
  for (const TPhoneRecord& r : records) {
    entries.push_back(numberIsKey ? TIniEntry{r.Number, r.Name} : TIniEntry{r.Name, r.Number});
  }
  ini.ReplaceSection(section, entries);
}

}  // namespace

void TRememberedNumbers::Read(const TIniFile& ini) {
  ServiceNumbers.clear();
  UserNumbers.clear();
  for (const TIniEntry& entry : ini.SectionValues(kServiceNumbersSection)) {
    // Service lines store the number as the key and the operator as the value, the reverse of user
    // lines.
    ServiceNumbers.push_back({entry.value, entry.key});
  }
  for (const TIniEntry& entry : ini.SectionValues(kUserNumbersSection)) {
    UserNumbers.push_back({entry.key, entry.value});
  }
}

std::string TRememberedNumbers::LoadNumbers(const std::string& settingsFile) {
  TIniFile ini;
  const std::string error = ini.LoadFile(settingsFile);
  // The lists are read even when loading failed, from whatever the INI object then holds.
  Read(ini);
  return error;
}

bool TRememberedNumbers::Remember(const TNAVDevice& device) {
  bool grew = false;
  const TNAVValues& v = device.Settings.Values();
  if (!v.SMSCenter.empty() && !knowsNumber(ServiceNumbers, v.SMSCenter)) {
    ServiceNumbers.push_back({v.Operator, v.SMSCenter});
    grew = true;
  }
  for (int i = 0; i < device.Phones.Count(); ++i) {
    const TPhoneListItem& phone = device.Phones.Item(i);
    // A number repeated within the device is added once: the first copy is already in the list
    // when the second is checked.
    if (phone.Number.empty() || knowsNumber(UserNumbers, phone.Number)) continue;
    UserNumbers.push_back({phone.Name, phone.Number});
    grew = true;
  }
  return grew;
}

std::string TRememberedNumbers::RememberNumbers(const std::string& settingsFile, const TNAVDevice& device) {
  return editIniFile(settingsFile, [&](TIniFile& ini) {
    Read(ini);
    const std::size_t services = ServiceNumbers.size();
    const std::size_t users = UserNumbers.size();
    Remember(device);
    // Comparing sizes before and after tells which section grew; an untouched section is left as
    // the file has it.
    if (ServiceNumbers.size() != services) writeSection(ini, kServiceNumbersSection, ServiceNumbers, true);
    if (UserNumbers.size() != users) writeSection(ini, kUserNumbersSection, UserNumbers, false);
    // What the file will hold: an entry that cannot stand on an INI line is
    // not kept.
    Read(ini);
  });
}

std::optional<std::string> smsCenterOfOperator(const TPhoneRecord& service) {
  if (service.Number.empty()) return std::nullopt;
  return service.Number;
}

std::optional<std::string> operatorOfSMSCenter(const TPhoneRecord& service) {
  if (service.Name.empty()) return std::nullopt;
  return service.Name;
}

int longestEntry(const std::vector<std::string>& entries) {
  int best = -1;
  std::size_t bestLength = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t length = utf8ToUtf16(entries[i]).size();
    // The strict comparison keeps the first of equal lengths. Lengths are counted in UTF-16 units,
    // so a Cyrillic letter counts one, like a Latin one.
    if (best < 0 || length > bestLength) {
      best = static_cast<int>(i);
      bestLength = length;
    }
  }
  return best;
}

}  // namespace lir
