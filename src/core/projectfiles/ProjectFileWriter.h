#pragma once
// Writing a project as a project file of version 14: the header, the
// sections in their fixed order and the CRC-16/KERMIT of all bytes before it.

#include <cstdint>
#include <string>
#include <vector>

namespace lir {

class TProject;

// Every list count of the file is one byte: the text that refuses a project
// with a longer list, empty when every list fits.
std::string ProjectFileLimitProblem(const TProject& project);

// The whole file into bytes. A project that does not fit the file is refused
// with a text and nothing written; otherwise the text is empty. The call
// lists are brought into their canonical form first, the only change the
// project sees.
std::string SaveProjectFile(TProject& project, std::vector<std::uint8_t>& bytes);

}  // namespace lir
