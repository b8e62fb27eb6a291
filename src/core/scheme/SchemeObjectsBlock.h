#pragma once
// The objects block of the project file: the scheme objects group by group,
// and after them a trailer of our own with the pairs of groups allowed to
// conflict.
//
//   int32  group count: the groups written
//   per group, in row order:
//     int32  the row
//     int32  the number of objects written for it
//     each object's stored form (SchemeObjectStream.h)
//   optional trailer, only when pairs are allowed:
//     4 bytes "ALWD", uint8 version (1), uint32 length of what follows,
//     uint16 pair count, then per pair two uint16 rows
//
// A reader without the trailer sees bytes it never reads; a block without
// one allows no pairs.

#include <cstdint>
#include <span>

namespace lir {

class ByteWriter;
class TSchemeModel;

inline constexpr char kAllowedPairsTag[4] = {'A', 'L', 'W', 'D'};
inline constexpr std::uint8_t kAllowedPairsVersion = 1;

void WriteSchemeObjectsBlock(ByteWriter& out, const TSchemeModel& scheme);

// Replaces the scheme's objects and allowed pairs with the block's, read
// whole before anything changes; the rows stay as they are. Groups are read
// for as many rows as the scheme has: the objects of stored groups beyond
// them are skipped, and the groups the block lacks stay empty. A trajectory
// too long to be read is left out. A record that cannot be read or an
// unknown kind is an ESchemeError, and the scheme keeps its objects.
void ReadSchemeObjectsBlock(std::span<const std::uint8_t> block, TSchemeModel& scheme);

}  // namespace lir
