#pragma once
// The codes a module-programmer task fails with, and their texts as the
// information memo shows them ("Ошибка: 14 [Time out.]").

#include <string>

namespace lir {

enum TModuleError : int {
  kModuleErrCannotConnect = 2,
  kModuleErrNotFound = 3,
  kModuleErrEepromSize = 4,
  kModuleErrTableSize = 5,
  kModuleErrProgramSize = 6,
  kModuleErrDescription = 7,
  kModuleErrReconnect = 8,
  kModuleErrTaskFailed = 9,
  kModuleErrRead = 10,
  kModuleErrVerify = 11,
  kModuleErrNoConnection = 12,
  kModuleErrSignature = 13,
  kModuleErrTimeout = 14,
};

// "Unknown error!" for a code not in the list.
std::string moduleErrorText(int code);

}  // namespace lir
