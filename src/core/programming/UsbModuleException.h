#pragma once

#include <stdexcept>

namespace lir {

// Loading the USB library or enumerating its devices failed; the text is the
// user's message.
class EUSBModuleException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lir
