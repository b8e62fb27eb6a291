#pragma once
// "Восстановить заводские установки": the factory file "cheeper.dat" in the
// program folder, a project file of the open kind with the factory-settings
// flag set, or else the full defaults.

#include <memory>
#include <string>

namespace lir {

class TCheeperDevice;

inline constexpr const char* kFactoryFileName = "cheeper.dat";
inline constexpr const char* kCheeperLoadedText = "Данные успешно загружены в проект.";

struct TFactoryRestore {
  // The message to show: kCheeperLoadedText, or the error with the reason.
  std::string Message;
  bool Failed = false;
};

// With the file present and read into a device of the same kind whose
// factory-settings flag is set, that device replaces `device`. A file of
// another kind counts as one that cannot be read. Without the file, or when
// it fails, `device` gets the full defaults.
TFactoryRestore RestoreFactorySettings(std::unique_ptr<TCheeperDevice>& device, const std::string& factoryFile);

}  // namespace lir
