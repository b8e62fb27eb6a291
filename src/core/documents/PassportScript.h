#pragma once
// The data script of the passport ("General.js"): the project told as
// assignments and object constructions that the passport's pages read. The
// names of the variables and objects, their order and the form of every line
// are what the pages expect; the blocks are, in order: header, controller
// models, controllers, signal groups, phases, work cycles and call programs,
// day plans, week plans, year plan, output blocks, adaptive control.

#include <cstdint>
#include <string>
#include <vector>

#include "core/documents/PassportText.h"

namespace lir {

class TLIRModelList;
class TProject;

struct TPassportScriptInput {
  // The models the program has loaded: a controller model is written under
  // its position in this list. Without a list no model block is written and
  // the controllers name model -1.
  const TLIRModelList* Models = nullptr;
  // The program's version text.
  std::string Version;
  // When the passport is made.
  TPassportTime Created;
};

// The lines of the script, UTF-8, without line ends. Refreshes both call
// lists first, as the editors do. Throws what the model throws for a project
// it cannot tell (ETrendGroupError "Incorrect output!", "Unknown error in
// GetTPromState").
std::vector<std::string> passportScriptLines(TProject& project, const TPassportScriptInput& input);

// The lines as the file holds them: Windows-1251, each ended by CR LF.
std::string passportScriptFile(const std::vector<std::string>& lines);

}  // namespace lir
