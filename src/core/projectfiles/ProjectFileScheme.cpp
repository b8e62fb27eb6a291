#include "core/projectfiles/ProjectFileScheme.h"

#include "core/common/ByteStream.h"
#include "core/model/Project.h"

namespace lir {

bool HasSchemeBackground(const TProject& project) { return !project.Scheme().Background.empty(); }

bool HasSchemeObjects(const TProject& project) { return !project.Scheme().Objects.empty(); }

void WriteSchemeBackground(ByteWriter& out, const TProject& project) { out.bytes(project.Scheme().Background); }

void WriteSchemeObjects(ByteWriter& out, const TProject& project) { out.bytes(project.Scheme().Objects); }

void ReadSchemeBackground(std::span<const std::uint8_t> picture, TProject& project) {
  project.Scheme().Background.assign(picture.begin(), picture.end());
}

void ReadSchemeObjects(std::span<const std::uint8_t> block, TProject& project) {
  project.Scheme().Objects.assign(block.begin(), block.end());
}

}  // namespace lir
