#pragma once
// An operation on an audible-signal device refused with a text for the user.

#include <stdexcept>

namespace lir {

class ECheeperError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lir
