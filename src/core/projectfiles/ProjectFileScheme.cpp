/*
 * Connects the project's scheme to the project file's two scheme sections: the Has functions
 * decide whether each section is written, the Write functions append it, and the Read functions
 * store it back. Reading objects first matches scheme rows to the project's current groups.
 */
#include "core/projectfiles/ProjectFileScheme.h"

#include "core/common/ByteStream.h"
#include "core/model/Project.h"
#include "core/scheme/SchemeBackground.h"
#include "core/scheme/SchemeObjectsBlock.h"

namespace lir {

bool HasSchemeBackground(const TProject& project) { return !project.Scheme().Background().empty(); }

bool HasSchemeObjects(const TProject& project) { return project.Scheme().ObjectCount() > 0; }

void WriteSchemeBackground(ByteWriter& out, const TProject& project) { out.bytes(project.Scheme().Background()); }

void WriteSchemeObjects(ByteWriter& out, const TProject& project) { WriteSchemeObjectsBlock(out, project.Scheme()); }

// A block of no known picture format is dropped: nothing could draw it.
void ReadSchemeBackground(std::span<const std::uint8_t> picture, TProject& project) {
  project.Scheme().SetBackground(TSchemeBackground::FromBlock(picture).bytes());
}

void ReadSchemeObjects(std::span<const std::uint8_t> block, TProject& project) {
  // Brings the scheme's rows in line with the project's signal groups before the objects block is
  // parsed against them.
  project.SyncSchemeRows();
  ReadSchemeObjectsBlock(block, project.Scheme());
}

}  // namespace lir
