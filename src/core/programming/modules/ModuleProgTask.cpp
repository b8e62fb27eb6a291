/*
 * Classifies a command by its high nibble (memory 1 to 3) and its low nibble (1 write, 2 verify, 3
 * read); for example, 0x23 is an EEPROM read.
 */
#include "core/programming/modules/ModuleProgTask.h"

namespace lir {

TModuleTaskKind moduleTaskKind(std::uint8_t command) {
  const int area = command >> 4;
  if (area < 1 || area > 3) return TModuleTaskKind::Simple;
  switch (command & 0x0F) {
    case 1: return TModuleTaskKind::Write;
    case 2: return TModuleTaskKind::Verify;
    case 3: return TModuleTaskKind::Read;
    default: return TModuleTaskKind::Simple;
  }
}

}  // namespace lir
