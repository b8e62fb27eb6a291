#pragma once
// A scheme object or a stored scheme record that cannot be made or read; the
// text is for the user.

#include <stdexcept>

namespace lir {

class ESchemeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kUnknownSchemeObject = "Unknown Scheme Object";
inline constexpr const char* kPictogramNotFound = "Не обнаружена пиктограмма объекта";

}  // namespace lir
