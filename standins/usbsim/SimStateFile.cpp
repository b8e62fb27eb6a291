/*
 * Finds, reads and writes the state file that keeps each simulated device's memories between runs,
 * in the layout described in SimStateFile.h, keyed by serial. Loading turns any failure into an
 * empty map, and saving writes the whole map in one call to saveFileAtomically.
 */
#include "standins/usbsim/SimStateFile.h"

#include <cstdlib>
#include <filesystem>

#include "core/common/AtomicFile.h"
#include "core/common/ByteStream.h"

namespace lir::usbsim {

namespace {
constexpr const char* kSignature = "USBSIM01";
}

std::string stateFilePath() {
  const char* scenario = std::getenv("LIR_USBSIM_SCENARIO");
  // A scenario keeps its state beside its own file, so separate scenarios do not share device
  // memory.
  if (scenario != nullptr && *scenario != '\0') return std::string(scenario) + ".state";
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path folder;
  if (data != nullptr && *data != '\0') {
    folder = data;
  } else {
    const char* home = std::getenv("HOME");
    // When neither XDG_DATA_HOME nor HOME is set, the folder is relative to the working directory.
    folder = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  return (folder / "lir-usbsim" / "state.bin").string();
}

TStoredDevices loadStateFile(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) return {};
  TStoredDevices devices;
  try {
    ByteReader in(bytes);
    // A file with any other signature reads as no devices.
    if (in.text(8) != kSignature) return {};
    const std::uint32_t count = in.u32();
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::string serial = in.text(in.u16());
      // When a serial appears twice in the file, the later record's fields win.
      TStoredDevice& device = devices[serial];
      device.EntryPoint = in.i32();
      device.Config = in.bytes(in.u32());
      device.Program = in.bytes(in.u32());
    }
  } catch (const EReadError&) {
    return {};
  }
  return devices;
}

std::string saveStateFile(const std::string& path, const TStoredDevices& devices) {
  std::error_code ec;
  // Errors here are ignored; if the folder cannot be made, the write below fails and its text is
  // answered.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  ByteWriter out;
  out.bytes(std::string_view(kSignature));
  out.u32(static_cast<std::uint32_t>(devices.size()));
  for (const auto& [serial, device] : devices) {
    // Fields are written in exactly the order loadStateFile reads them, so changing one side needs
    // the same change on the other.
    out.u16(static_cast<std::uint16_t>(serial.size()));
    out.bytes(serial);
    out.i32(device.EntryPoint);
    out.u32(static_cast<std::uint32_t>(device.Config.size()));
    out.bytes(device.Config);
    out.u32(static_cast<std::uint32_t>(device.Program.size()));
    out.bytes(device.Program);
  }
  return saveFileAtomically(path, out.data());
}

}  // namespace lir::usbsim
