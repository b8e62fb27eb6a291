#pragma once
// Option values shared by several commands.

#include <cstdlib>

namespace lir::cli {

// --controller N: a controller index 0..255, the whole text a number.
inline bool parseControllerIndex(const char* text, int& index) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 255) return false;
  index = static_cast<int>(value);
  return true;
}

}  // namespace lir::cli
