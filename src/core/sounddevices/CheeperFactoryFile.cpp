/*
 * Restores factory settings by reading the factory file as a project file and accepting it only
 * when its kind matches the open device and its factory-restored flag is set; in every other case
 * the open device gets the full defaults. readFactoryFile folds every reason for refusal into one
 * string, and RestoreFactorySettings chooses on whether that string is empty.
 */
#include "core/sounddevices/CheeperFactoryFile.h"

#include <filesystem>

#include "core/common/AtomicFile.h"
#include "core/common/Format.h"
#include "core/sounddevices/CheeperDefaults.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"

namespace lir {

namespace {

constexpr const char* kNoFlagText = "отсутствует флаг восстановления заводских установок.";
constexpr const char* kFailedText =
    "При загрузкке файла [%s] произошла ошибка. Будут восстановлены данные по умолчанию.\r\nОшибка: %s";

// The reason the file cannot serve, empty when `read` holds its device.
std::string readFactoryFile(const std::string& path, TCheeperKind kind, TCheeperReadResult& read) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(path, bytes, error)) return error;
  read = ReadCheeperProject({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  if (!read.Ok()) return read.Error;
  // A file of another kind is refused with the signature text, like a file that cannot be read.
  if (read.Device->Kind() != kind) return kCheeperSignatureText;
  if (!read.Device->FactoryRestored) return kNoFlagText;
  return {};
}

}  // namespace

TFactoryRestore RestoreFactorySettings(std::unique_ptr<TCheeperDevice>& device, const std::string& factoryFile) {
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, is not a failure: the defaults apply
  // and Failed stays false.
  if (!std::filesystem::exists(factoryFile, ec)) {
    ApplyCheeperDefaults(*device, TCheeperDefaults::Full);
    return {kCheeperLoadedText, false};
  }
  TCheeperReadResult read;
  const std::string error = readFactoryFile(factoryFile, device->Kind(), read);
  if (error.empty()) {
    device = std::move(read.Device);
    return {kCheeperLoadedText, false};
  }
  // On failure the device still gets the defaults, and the message names the file and the reason.
  ApplyCheeperDefaults(*device, TCheeperDefaults::Full);
  return {sformat(kFailedText, kFactoryFileName, error.c_str()), true};
}

}  // namespace lir
