/*
 * Maps a module task's failure code to the fixed text that the information memo shows after that
 * code. Codes 2 through 14 each have their own text.
 */
#include "core/programming/modules/ModuleErrors.h"

namespace lir {

std::string moduleErrorText(int code) {
  switch (code) {
    case kModuleErrCannotConnect: return "Can't set connection.";
    case kModuleErrNotFound: return "Device not fount.";
    case kModuleErrEepromSize: return "Get EEPROM size error.";
    case kModuleErrTableSize: return "Get Table size error.";
    case kModuleErrProgramSize: return "Get Prog size error.";
    case kModuleErrDescription: return "Get device description error.";
    case kModuleErrReconnect: return "Can't reconnect to device.";
    case kModuleErrTaskFailed: return "Task fail (various reasons).";
    case kModuleErrRead: return "Read error.";
    case kModuleErrVerify: return "Verify error (device return result <> 0).";
    case kModuleErrNoConnection: return "Can't send package: no connection.";
    case kModuleErrSignature: return "Signature of config is invalid.";
    case kModuleErrTimeout: return "Time out.";
    // Any other code lands here and gets the generic text, including 0 and 1, which the enum does
    // not name.
    default: return "Unknown error!";
  }
}

}  // namespace lir
