/*
 * Trims settings text for checks: every byte at or below a space, which covers blanks and control
 * characters, is cut from both ends, while UTF-8 bytes of Cyrillic letters, all above 0x7F as
 * unsigned, stay; all-blank text becomes empty.
 */
#include "core/moduledevices/SettingsObject.h"

namespace lir {

std::string trimmedSetting(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace lir
