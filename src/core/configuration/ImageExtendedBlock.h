#pragma once
// The extended block (extended year plan): the real year, week and day plans
// and every work cycle as its own sequence of phases with their start
// seconds, behind the image and its fill. Offsets inside the block count
// from its first byte.

#include <cstdint>
#include <vector>

namespace lir {

class TImageInput;
class TProgram;

// Throws EImageError for a cycle the block cannot describe: longer than
// 255 s (its length byte), of length 0 while it has steps, or with more
// steps, plans or items than their count bytes hold.
std::vector<std::uint8_t> buildExtendedBlock(const TImageInput& input);

struct TCyclePair {
  int Start = 0;  // second within the cycle, 0..length
  int Phase = 0;  // the phase number

  bool operator==(const TCyclePair&) const = default;
};

// The (start second, phase number) pairs of a work cycle, beginning with the
// step that starts first. A step starts where its transition begins: the
// first one its transition length before the cycle's Offset, every other
// where the previous step's main part ends.
std::vector<TCyclePair> cyclePairs(const TImageInput& input, const TProgram& cycle);

}  // namespace lir
