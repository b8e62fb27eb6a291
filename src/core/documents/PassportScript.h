#pragma once
// The data script of the passport ("General.js"): the project told as
// assignments and object constructions that the passport's pages read. The
// names of the variables and objects, their order and the form of every line
// are what the pages expect; the blocks are, in order: header, controller
// models, controllers, signal groups, phases, work cycles and call programs,
// day plans, week plans, year plan, output blocks, adaptive control.

#include <string>
#include <vector>

#include "core/documents/PassportData.h"

namespace lir {

// The script as one UTF-8 text, each line ended by CR LF.
std::string passportScriptText(const TPassportData& data);

// The lines of the script, UTF-8, without line ends.
std::vector<std::string> passportScriptLines(const TPassportData& data);

// Gathers the project's passport first (see gatherPassportData).
std::vector<std::string> passportScriptLines(TProject& project, const TPassportScriptInput& input);

// The lines as the file holds them: Windows-1251, each ended by CR LF.
std::string passportScriptFile(const std::vector<std::string>& lines);
std::string passportScriptBytes(const TPassportData& data);

}  // namespace lir
