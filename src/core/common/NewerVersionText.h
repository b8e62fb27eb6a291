#pragma once
// The refusal of a file or image written by a newer configurator, shared by
// every format that carries a version.

#include <string>

namespace lir {

// "Версия файла - 15. ..." with the line that tells where to get a newer
// program.
std::string NewerVersionText(int version);

}  // namespace lir
