#pragma once
// A project file that cannot be read or written; the text is for the user.

#include <stdexcept>

namespace lir {

class EProjectFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lir
