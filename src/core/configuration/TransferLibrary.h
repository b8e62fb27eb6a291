#pragma once
// The transfer library: a library outside the program through which images
// reach most main controllers and the audible-signal devices, and which reads
// the controllers' journals. Every use loads it, looks its export up by name,
// calls it once and unloads it again, so a library replaced while the program
// runs is the one used next.
//
// Nothing here throws: a call that could not be made answers the text the user
// is to be told.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lir {

// The library's file in the program folder.
inline constexpr const char* kTransferLibraryFileName = "DataExp.so";
// An environment variable that names another library file to use instead
// (a test rig, a library for other hardware).
inline constexpr const char* kTransferLibraryVariable = "LIR_DATAEXP";

// The main window's native handle, handed to the library for its own dialogs.
using TWindowHandle = std::uintptr_t;

struct TTransferCall {
  bool called = false;
  // The import's answer: 0 = success, else the library's error code.
  std::int32_t result = 0;
  // What the user is to be told; empty when there is nothing to tell.
  std::string message;
};

struct TTransferImport : TTransferCall {
  std::vector<std::uint8_t> data;  // the bytes read, empty unless the call succeeded
};

struct TTransferSoundImport : TTransferCall {
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> sounds;
};

// The library file used with this program folder: the one the environment
// variable names when it is set and not empty, else DataExp.so in the folder.
std::string transferLibraryPath(const std::string& programFolder);

class TTransferLibrary {
 public:
  explicit TTransferLibrary(const std::string& programFolder);

  const std::string& Path() const { return path_; }
  // The library's file name without its folder, as messages name it.
  std::string FileName() const;

  // Main controllers. The export has no answer; called tells that it ran.
  TTransferCall ExportDataEx2(std::span<const std::uint8_t> image, std::int32_t maxSize,
                              TWindowHandle window) const;
  // A non-zero answer comes with "Функция ImportDataEx библиотеки ... вернула
  // ошибку N."; zero bytes read is a success with no data.
  TTransferImport ImportDataEx(TWindowHandle window) const;
  TTransferCall ReadCrushList(TWindowHandle window) const;
  TTransferCall ReadJournal(TWindowHandle window) const;
  // Any export that takes only the window, as those two do.
  TTransferCall CallWindowExport(const char* exportName, TWindowHandle window) const;

  // Audible-signal devices. The imports end without a message on a non-zero
  // answer; the code is in result.
  TTransferCall ExportWEZData(std::span<const std::uint8_t> image, TWindowHandle window) const;
  TTransferCall ExportVN5Data(std::span<const std::uint8_t> image, std::span<const std::uint8_t> sounds,
                              TWindowHandle window) const;
  TTransferImport ImportWEZData(TWindowHandle window) const;
  TTransferSoundImport ImportVN5Data(TWindowHandle window) const;

  // "Функция <name> не найдена.\r\nОбновите библиотеку <file>."
  std::string ExportMissingMessage(const char* exportName) const;

 private:
  // Loads the library, finds the export and hands it to call; on the way out
  // the library is unloaded. Fills the message of whatever failed before.
  template <typename Fn, typename Call>
  void Invoke(const char* exportName, TTransferCall& outcome, Call&& call) const;

  std::string path_;
};

// Calls one of the exports that take only the window ("ReadCrushList",
// "ReadJournal") of the library used with folder (the program folder).
TTransferCall callTransferWindowExport(const std::string& folder, const char* exportName,
                                       TWindowHandle window);

}  // namespace lir
