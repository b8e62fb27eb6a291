#pragma once
// The operators and subscribers the НАВ page remembers from one run of the
// program to the next, in two sections of the settings file, in file order:
//   "ServiceNumbers": SMS-centre number = operator name
//   "UserNumbers":    subscriber name = phone number
// A line without "=" is a key with an empty value. Entries are only ever
// added (by Remember); nothing but editing the file removes them.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lir {

class TIniFile;
class TNAVDevice;

inline constexpr const char* kServiceNumbersSection = "ServiceNumbers";
inline constexpr const char* kUserNumbersSection = "UserNumbers";

struct TPhoneRecord {
  std::string Name;
  std::string Number;

  bool operator==(const TPhoneRecord&) const = default;
};
using TPhoneRecords = std::vector<TPhoneRecord>;

class TRememberedNumbers {
 public:
  TPhoneRecords ServiceNumbers;  // Name: the operator, Number: its SMS centre
  TPhoneRecords UserNumbers;     // Name: the subscriber, Number: the phone

  void Read(const TIniFile& ini);
  // Loads both lists from the settings file; a missing file gives empty
  // lists. Answers an error text, empty on success.
  std::string LoadNumbers(const std::string& settingsFile);

  // Appends the device's operator and SMS centre when the centre is given and
  // not yet known, and each phone with a number not yet known (numbers
  // compare exactly). Answers whether a list grew.
  bool Remember(const TNAVDevice& device);
  // What the page does after building an image or saving the project: reads
  // the file afresh (so entries another writer added survive), remembers the
  // device's numbers, rewrites each section whose list grew, and keeps the
  // lists as the file now holds them. Answers an error text, empty on success.
  std::string RememberNumbers(const std::string& settingsFile, const TNAVDevice& device);
};

// Choosing an operator from the list: its SMS centre, when it has one.
std::optional<std::string> smsCenterOfOperator(const TPhoneRecord& service);
// Choosing an SMS centre from the list: its operator, when it has one.
std::optional<std::string> operatorOfSMSCenter(const TPhoneRecord& service);

// The entry a drop-down list is made wide enough for: the one with the most
// characters, the first of equal ones; -1 for an empty list.
int longestEntry(const std::vector<std::string>& entries);

}  // namespace lir
