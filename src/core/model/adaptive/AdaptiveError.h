#pragma once
// The failure of an adaptive-control operation or encoding.

#include <stdexcept>

namespace lir {

class EAdaptiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kUnknownAlgorithm = "Unknown algorithm";

}  // namespace lir
