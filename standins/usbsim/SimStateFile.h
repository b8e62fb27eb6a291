#pragma once
// Where the simulated devices keep their memory between runs: beside the
// scenario file named by LIR_USBSIM_SCENARIO ("<scenario>.state"), or
// $XDG_DATA_HOME/lir-usbsim/state.bin (~/.local/share when unset). Each
// device's record is found by its serial.
//
// Layout (little-endian): "USBSIM01", u32 record count, then per record:
// u16 serial length, serial, i32 entry point, u32 configuration length,
// configuration, u32 program length, program.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lir::usbsim {

struct TStoredDevice {
  std::int32_t EntryPoint = -1;
  std::vector<std::uint8_t> Config;
  std::vector<std::uint8_t> Program;
};

using TStoredDevices = std::map<std::string, TStoredDevice>;

std::string stateFilePath();
// A missing or damaged file reads as no devices.
TStoredDevices loadStateFile(const std::string& path);
// Answers an empty text, or why the file could not be written.
std::string saveStateFile(const std::string& path, const TStoredDevices& devices);

}  // namespace lir::usbsim
