#pragma once
// What a fixture or helper looks up and then uses. A null answer throws, so
// the test that needed it fails, whether in SetUp, in a helper that answers
// a reference (where ASSERT cannot stop anything) or in the body, and the
// rest of the run goes on instead of crashing on a null pointer.

#include <stdexcept>
#include <string>

namespace lir::test {

template <class T>
T& require(T* found, const std::string& what) {
  if (found == nullptr) throw std::runtime_error(what + ": none");
  return *found;
}

}  // namespace lir::test
