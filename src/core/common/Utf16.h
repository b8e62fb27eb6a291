#pragma once
// UTF-16 texts of images that store wide strings. In memory the program keeps
// UTF-8; these two functions are the crossing.

#include <string>
#include <string_view>

namespace lir {

// Characters above U+FFFF become surrogate pairs; a malformed UTF-8 sequence
// becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

// A lone surrogate becomes U+FFFD, so any stored unit sequence reads as text.
std::string utf16ToUtf8(std::u16string_view units);

}  // namespace lir
