#pragma once
// The intersection scheme of a project as its file holds it: the background
// picture's own stream and the block of scheme objects, each kept byte for
// byte. The project does not interpret them yet; keeping them lets an opened
// file with a scheme be saved again without losing it. Whatever comes to draw
// and edit the scheme replaces this holder and the two functions of the
// project file that fill and write it (ProjectFileScheme.h).

#include <cstdint>
#include <vector>

namespace lir {

struct TSchemeBytes {
  std::vector<std::uint8_t> Background;  // empty: no picture
  std::vector<std::uint8_t> Objects;     // empty: no objects

  bool operator==(const TSchemeBytes&) const = default;
};

}  // namespace lir
