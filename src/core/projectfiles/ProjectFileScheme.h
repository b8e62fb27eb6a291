#pragma once
// The scheme's two sections of the project file: the background picture's
// stream and the block of scheme objects (SchemeObjectsBlock.h). These four
// functions are the only place the reader and the writer touch them.

#include <cstdint>
#include <span>

namespace lir {

class ByteWriter;
class TProject;

bool HasSchemeBackground(const TProject& project);
// The block is written only when the scheme has objects.
bool HasSchemeObjects(const TProject& project);
void WriteSchemeBackground(ByteWriter& out, const TProject& project);
void WriteSchemeObjects(ByteWriter& out, const TProject& project);

// The picture's bytes (their count is in the header) and the objects block
// (up to the next section the header records). The objects are read for the
// signal groups the project has now.
void ReadSchemeBackground(std::span<const std::uint8_t> picture, TProject& project);
void ReadSchemeObjects(std::span<const std::uint8_t> block, TProject& project);

}  // namespace lir
