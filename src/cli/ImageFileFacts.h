#pragma once
// dump and diff take configuration files (.l0, .l1, .l2), bare images and
// firmware files (.vff) as well as projects: such a file is told as the
// image's or the firmware's facts.

#include <string>
#include <vector>

#include "core/documents/ProjectFacts.h"

namespace lir::cli {

enum class TImageFile : unsigned char { NotAnImage, Read, Broken };

// NotAnImage: the file is for the project reader. Broken: error says why.
TImageFile readImageFileFacts(const std::string& path, std::vector<TProjectFact>& facts, std::string& error);

}  // namespace lir::cli
