#pragma once
// The interface between the configurator and the transfer library: the
// functions the library exports with C linkage (the platform's plain C calling
// convention), with their exact types. The binding calls them through these
// types and the stand-in library checks its own definitions against them, so
// the two sides cannot drift apart.
//
// The program owns every buffer. "window" is the main window's native handle,
// for the library's own dialogs. An import is handed the buffer's capacity in
// *size and answers the number of bytes it put there; its result is 0 on
// success, any other value is the library's error code.

#include <cstdint>

namespace lir::dataexp {

// Writes a main controller's image; maxSize is the controller's memory size
// (2048 when the image comes from a configuration file).
using ExportDataEx2Fn = void (*)(const std::uint8_t* image, std::int32_t size, std::int32_t maxSize,
                                 std::uintptr_t window);
// Reads a main controller's memory.
using ImportDataExFn = std::int32_t (*)(std::uint8_t* buffer, std::int32_t* size, std::uintptr_t window);
// Read and show the fault journal and the event journal.
using ReadCrushListFn = void (*)(std::uintptr_t window);
using ReadJournalFn = void (*)(std::uintptr_t window);
// Writes an audible-signal device's image.
using ExportWEZDataFn = void (*)(const std::uint8_t* image, std::int32_t size, std::uintptr_t window);
// Writes a sound informer's image and its sound stream.
using ExportVN5DataFn = void (*)(const std::uint8_t* image, std::int32_t imageSize, const std::uint8_t* sounds,
                                 std::int32_t soundsSize, std::uintptr_t window);
// Reads an audible-signal device's image.
using ImportWEZDataFn = std::int32_t (*)(std::uint8_t* buffer, std::int32_t* size, std::uintptr_t window);
// Reads a sound informer's image and its sound stream.
using ImportVN5DataFn = std::int32_t (*)(std::uint8_t* image, std::int32_t* imageSize, std::uint8_t* sounds,
                                         std::int32_t* soundsSize, std::uintptr_t window);

inline constexpr const char* kExportDataEx2 = "ExportDataEx2";
inline constexpr const char* kImportDataEx = "ImportDataEx";
inline constexpr const char* kReadCrushList = "ReadCrushList";
inline constexpr const char* kReadJournal = "ReadJournal";
inline constexpr const char* kExportWEZData = "ExportWEZData";
inline constexpr const char* kExportVN5Data = "ExportVN5Data";
inline constexpr const char* kImportWEZData = "ImportWEZData";
inline constexpr const char* kImportVN5Data = "ImportVN5Data";

// The buffers the program hands to the imports.
inline constexpr std::int32_t kImageBufferSize = 65535;
// A sound informer gives back its whole sound memory (0x420000 bytes) with
// the count byte and a 19-byte record for each of its 254 sounds.
inline constexpr std::int32_t kSoundBufferSize = 1 + 254 * 19 + 0x420000;

}  // namespace lir::dataexp
