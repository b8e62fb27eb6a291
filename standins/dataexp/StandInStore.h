#pragma once
// Where the stand-in keeps its devices: one file per device kind in a folder
// of the user's data folder ($XDG_DATA_HOME/lir-standin, or
// ~/.local/share/lir-standin). Each file holds what the last write put into
// that device. Failures throw std::runtime_error with the system's reason.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lir::standin {

// The folder, created on first use.
std::string storeFolder();

// A main controller: the image written and the memory size it was written
// with. Stored as [u32 memory size][image].
struct TControllerMemory {
  std::uint32_t MemorySize = 0;
  std::vector<std::uint8_t> Image;
};
void saveController(const TControllerMemory& memory);
std::optional<TControllerMemory> loadController();

// An audible-signal device: the image bytes as written.
void saveAudibleDevice(std::span<const std::uint8_t> image);
std::optional<std::vector<std::uint8_t>> loadAudibleDevice();

// A sound informer: [u32 image length][image][sound stream], the stream as
// the device gives it back (flash addresses in its records).
struct TInformerMemory {
  std::vector<std::uint8_t> Image;
  std::vector<std::uint8_t> Sounds;
};
void saveInformer(const TInformerMemory& memory);
std::optional<TInformerMemory> loadInformer();

// Writes a text file into the folder; answers its path.
std::string saveText(const std::string& name, const std::string& text);

}  // namespace lir::standin
