#include "standins/dataexp/StandInStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/common/AtomicFile.h"
#include "core/common/ByteStream.h"
#include "core/common/FileProbe.h"
#include "core/common/ProgramFolder.h"

namespace lir::standin {
namespace {

constexpr const char* kFolderName = "lir-standin";
constexpr const char* kControllerFile = "controller.bin";
constexpr const char* kAudibleFile = "audible.bin";
constexpr const char* kInformerFile = "informer.bin";

// HOME wins when set and not empty; otherwise the password database entry of the current user
// gives the folder.
std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  throw std::runtime_error("no home folder to keep the devices in");
}

// The data folder of the base-directory rules: a relative XDG_DATA_HOME is
// ignored, as those rules ask.
std::string dataHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') return data;
  return joinPath(homeFolder(), ".local/share");
}

// Every write goes through storeFolder, so the folder is made again if it was removed between
// calls; a failed atomic save throws with the path in front of the reason.
void save(const char* name, std::span<const std::uint8_t> bytes) {
  const std::string path = joinPath(storeFolder(), name);
  if (std::string error = saveFileAtomically(path, bytes); !error.empty()) {
    throw std::runtime_error(path + ": " + error);
  }
}

// The file's bytes, or nothing when the device was never written.
std::optional<std::vector<std::uint8_t>> load(const char* name) {
  const std::string path = joinPath(storeFolder(), name);
  // A missing file means the device was never written and reads as nullopt, not as an error; a
  // file that exists but cannot be read throws.
  if (!pathExists(path)) return std::nullopt;
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) throw std::runtime_error(path + ": " + error);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::string storeFolder() {
  const std::string folder = joinPath(dataHome(), kFolderName);
  std::error_code ec;
  // create_directories also succeeds when the folder already exists, so only a real failure sets
  // ec.
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error(folder + ": " + ec.message());
  return folder;
}

void saveController(const TControllerMemory& memory) {
  ByteWriter out;
  out.u32(memory.MemorySize);
  out.bytes(memory.Image);
  save(kControllerFile, out.data());
}

std::optional<TControllerMemory> loadController() {
  const auto bytes = load(kControllerFile);
  if (!bytes) return std::nullopt;
  ByteReader in(*bytes);
  TControllerMemory memory;
  memory.MemorySize = in.u32();
  // Everything after the size field is the image, which is why the image length is never stored.
  memory.Image = in.bytes(in.remaining());
  return memory;
}

void saveAudibleDevice(std::span<const std::uint8_t> image) { save(kAudibleFile, image); }

std::optional<std::vector<std::uint8_t>> loadAudibleDevice() { return load(kAudibleFile); }

void saveInformer(const TInformerMemory& memory) {
  ByteWriter out;
  // The image length goes first so loadInformer can cut the image off; the sound stream takes all
  // the bytes that remain.
  out.u32(static_cast<std::uint32_t>(memory.Image.size()));
  out.bytes(memory.Image);
  out.bytes(memory.Sounds);
  save(kInformerFile, out.data());
}

std::optional<TInformerMemory> loadInformer() {
  const auto bytes = load(kInformerFile);
  if (!bytes) return std::nullopt;
  ByteReader in(*bytes);
  TInformerMemory memory;
  memory.Image = in.bytes(in.u32());
  memory.Sounds = in.bytes(in.remaining());
  return memory;
}

std::string saveText(const std::string& name, const std::string& text) {
  const std::string path = joinPath(storeFolder(), name);
  if (std::string error = saveFileAtomically(path, text); !error.empty()) {
    throw std::runtime_error(path + ": " + error);
  }
  return path;
}

}  // namespace lir::standin
