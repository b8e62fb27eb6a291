#pragma once

namespace lir::cli {

// lirconf usb list | write IMAGE | read [--hrz] -o IMAGE | firmware FILE.vff:
// the USB programmer from a script, on the first device found or the one
// with --serial.
int RunUsbCommand(int argc, char* argv[]);
extern const char* const kUsbUsage;

}  // namespace lir::cli
