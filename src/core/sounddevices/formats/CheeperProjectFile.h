#pragma once
// The project files of the audible-signal devices: ".wez" for "ВЕЗ-1",
// "ВТЛГ-1" and "ВЕЗ-1М", ".vn5" for the sound informer "ВЕН-5". A header,
// the sections (day plans, week plans, year plan, holidays, sounds with their
// data, sound programs), a pool of single-byte names, and the CRC-16/KERMIT
// of everything before it. The factory file "cheeper.dat" has the same form.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/sounddevices/CheeperDevice.h"

namespace lir {

inline constexpr const char* kCheeperCorruptText = "Данные повреждены и не могут быть загружены.";
inline constexpr const char* kCheeperSignatureText = "неверная сигнатура.";
inline constexpr const char* kCheeperUnknownErrorText = "Неизвестная ошибка!";

// "Данные повреждены - check sum error at [part]."
std::string CheeperChecksumText(const char* part);

struct TCheeperReadResult {
  // Empty on success, else the reason for the user.
  std::string Error;
  // The device read, its kind taken from the signature; null on failure.
  std::unique_ptr<TCheeperDevice> Device;

  bool Ok() const { return Error.empty(); }
};

// The extension of the kind's project file: ".vn5" or ".wez".
const char* CheeperProjectExtension(TCheeperKind kind);
// The file name with the kind's extension appended unless it already ends
// in it (in any letter case).
std::string CheeperProjectFileName(const std::string& fileName, TCheeperKind kind);

// The whole file into bytes. A device that does not fit the file (a list
// longer than its one-byte count, names beyond the 16-bit pool positions) is
// refused with a text and nothing written; otherwise the text is empty.
std::string WriteCheeperProject(const TCheeperDevice& device, std::vector<std::uint8_t>& bytes);
// Writes the file under CheeperProjectFileName (put into savedAs when given).
// Empty on success, else the reason.
std::string SaveCheeperProject(const std::string& fileName, const TCheeperDevice& device,
                               std::string* savedAs = nullptr);

// Reads a whole file into a new device; nothing partial comes out of a
// failure.
TCheeperReadResult ReadCheeperProject(std::span<const std::uint8_t> file);

}  // namespace lir
