#pragma once
// A configuration image told as facts, one per line, as projects are told:
// the header's fields, every record of the state machine in the order it is
// stored, and the plans. lirconf dump and diff read images and configuration
// files this way, so two images compare field by field, not byte by byte.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/documents/ProjectFacts.h"

namespace lir {

// Empty on success; otherwise why the bytes are no image (facts read so far
// stay). Nothing is read outside the bytes.
std::string imageFacts(std::span<const std::uint8_t> image, std::vector<TProjectFact>& facts);

// Whether the bytes start like an image: a header length above 35, then
// "LIR" or, in the variant of the second pedestrian call, "LIr".
bool looksLikeImage(std::span<const std::uint8_t> bytes);

}  // namespace lir
