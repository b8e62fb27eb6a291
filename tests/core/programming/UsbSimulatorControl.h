#pragma once
// The USB simulator's control interface, from the same libusbsim.so the
// program binds as its libusb, so a test reaches the devices the program sees.
// The library is loaded once per test program.

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/SharedLibrary.h"
#include "standins/usbsim/UsbSimControl.h"

namespace lir::test {

inline std::string simulatorPath() { return std::string(LIR_PROGRAM_DIR) + "/libusbsim.so"; }

struct TSimulator {
  SharedLibrary library{simulatorPath()};
  decltype(&usbsim_reset) reset = library.function<decltype(&usbsim_reset)>("usbsim_reset");
  decltype(&usbsim_add_device) addDevice = library.function<decltype(&usbsim_add_device)>("usbsim_add_device");
  decltype(&usbsim_unplug) unplug = library.function<decltype(&usbsim_unplug)>("usbsim_unplug");
  decltype(&usbsim_plug) plug = library.function<decltype(&usbsim_plug)>("usbsim_plug");
  decltype(&usbsim_inject) inject = library.function<decltype(&usbsim_inject)>("usbsim_inject");
  decltype(&usbsim_read_memory) readMemory = library.function<decltype(&usbsim_read_memory)>("usbsim_read_memory");
  decltype(&usbsim_write_memory) writeMemory =
      library.function<decltype(&usbsim_write_memory)>("usbsim_write_memory");
  decltype(&usbsim_counter) counter = library.function<decltype(&usbsim_counter)>("usbsim_counter");
  decltype(&usbsim_last_violation) lastViolation =
      library.function<decltype(&usbsim_last_violation)>("usbsim_last_violation");
  decltype(&usbsim_serial) serial = library.function<decltype(&usbsim_serial)>("usbsim_serial");
  decltype(&usbsim_entry_point) entryPoint = library.function<decltype(&usbsim_entry_point)>("usbsim_entry_point");

  // Memory areas: 0 configuration, 1 program memory, 2 firmware buffer.
  std::vector<std::uint8_t> memory(int device, int area, unsigned offset, unsigned size) {
    std::vector<std::uint8_t> bytes(size);
    readMemory(device, area, offset, bytes.data(), size);
    return bytes;
  }
  std::vector<std::uint8_t> config(int device, unsigned size) { return memory(device, 0, 0, size); }
};

inline TSimulator& simulator() {
  static TSimulator sim;
  return sim;
}

}  // namespace lir::test
