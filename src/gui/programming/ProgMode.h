#pragma once
// What the USB programming window is opened for. The main controller and the
// HRZ monitoring device speak the same protocol with their own command codes.

#include <cstdint>

namespace lir {

enum class TProgMode : std::uint8_t {
  pmFirmware = 0,
  pmWriteConfig = 1,
  pmReadConfig = 2,
  pmWriteHRZConfig = 3,
  pmReadHRZConfig = 4,
};

inline bool isWriteMode(TProgMode mode) {
  return mode == TProgMode::pmWriteConfig || mode == TProgMode::pmWriteHRZConfig;
}
inline bool isReadMode(TProgMode mode) {
  return mode == TProgMode::pmReadConfig || mode == TProgMode::pmReadHRZConfig;
}
inline bool isHrzMode(TProgMode mode) {
  return mode == TProgMode::pmWriteHRZConfig || mode == TProgMode::pmReadHRZConfig;
}

}  // namespace lir
