/*
 * Loads the transfer library afresh for each call and calls one named export through the pointer
 * types in TransferExports.h. Invoke holds the shared steps: check that the file exists, load it,
 * look up the export, set outcome.called, then run the call-specific lambda. A failure at any step
 * leaves a message and called false. Exports refuse data whose size does not fit int32 before
 * loading anything. Imports hand out capacity-sized buffers and trim them to the answered count,
 * clamped to that capacity.
 */
#include "core/configuration/TransferLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "core/common/FileProbe.h"
#include "core/common/Format.h"
#include "core/common/ProgramFolder.h"
#include "core/common/SharedLibrary.h"
#include "core/configuration/TransferExports.h"

namespace lir {
namespace {

// The count a library answers, kept inside the buffer it was given: a library
// that claims more (or less than nothing) never makes the program read past it.
std::size_t answeredCount(std::int32_t answered, std::int32_t capacity) {
  // For example, an answer of 70000 with capacity 65535 gives 65535, and -1 gives 0.
  return static_cast<std::size_t>(std::clamp(answered, 0, capacity));
}

bool fitsSizeArgument(std::span<const std::uint8_t> bytes) {
  // The library takes sizes as int32, so a larger span cannot be passed.
  return bytes.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

constexpr const char* kTooLargeForLibrary = "Размер данных превышает вместимость устройства!";

}  // namespace

std::string transferLibraryPath(const std::string& programFolder) {
  // A non-empty environment variable replaces the path in the program folder.
  if (const char* named = std::getenv(kTransferLibraryVariable); named != nullptr && *named != '\0') return named;
  return joinPath(programFolder, kTransferLibraryFileName);
}

TTransferLibrary::TTransferLibrary(const std::string& programFolder)
    : path_(transferLibraryPath(programFolder)) {}

// Messages show only the file name; the full path appears only when the file is missing.
std::string TTransferLibrary::FileName() const { return std::filesystem::path(path_).filename().string(); }

std::string TTransferLibrary::ExportMissingMessage(const char* exportName) const {
  return sformat("Функция %s не найдена.\r\nОбновите библиотеку %s.", exportName, FileName().c_str());
}

template <typename Fn, typename Call>
void TTransferLibrary::Invoke(const char* exportName, TTransferCall& outcome, Call&& call) const {
  // A missing file gets its own message, naming the full path.
  if (!isRegularFile(path_)) {
    outcome.message = sformat("Файл не найден:\r\n%s", path_.c_str());
    return;
  }
  // The library stays loaded until Invoke returns, and the lambda runs inside, so the function
  // pointer is never used after unloading.
  const SharedLibrary library(path_);
  if (!library.isLoaded()) {
    outcome.message =
        sformat("Ошибка при загрузке библиотеки %s.\r\n%s", FileName().c_str(), library.errorText().c_str());
    return;
  }
  const auto function = library.function<Fn>(exportName);
  if (function == nullptr) {
    outcome.message = ExportMissingMessage(exportName);
    return;
  }
  // Set before the call: true says the export was reached, not that it worked; imports report that
  // through result.
  outcome.called = true;
  call(function);
}

TTransferCall TTransferLibrary::ExportDataEx2(std::span<const std::uint8_t> image, std::int32_t maxSize,
                                              TWindowHandle window) const {
  TTransferCall outcome;
  if (!fitsSizeArgument(image)) {
    outcome.message = kTooLargeForLibrary;
    return outcome;
  }
  Invoke<dataexp::ExportDataEx2Fn>(dataexp::kExportDataEx2, outcome, [&](dataexp::ExportDataEx2Fn fn) {
    fn(image.data(), static_cast<std::int32_t>(image.size()), maxSize, window);
  });
  return outcome;
}

TTransferImport TTransferLibrary::ImportDataEx(TWindowHandle window) const {
  TTransferImport outcome;
  Invoke<dataexp::ImportDataExFn>(dataexp::kImportDataEx, outcome, [&](dataexp::ImportDataExFn fn) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(dataexp::kImageBufferSize));
    // In and out: the capacity going in, the count the library wrote coming back.
    std::int32_t size = dataexp::kImageBufferSize;
    outcome.result = fn(buffer.data(), &size, window);
    // On an error code the data stays empty; this import also builds a message, while the WEZ and
    // VN5 imports leave only result.
    if (outcome.result != 0) {
      outcome.message = sformat("Функция %s библиотеки %s вернула ошибку %d.", dataexp::kImportDataEx,
                                FileName().c_str(), outcome.result);
      return;
    }
    // The buffer shrinks to the answered count, so callers see only bytes the library claims to
    // have written.
    buffer.resize(answeredCount(size, dataexp::kImageBufferSize));
    outcome.data = std::move(buffer);
  });
  return outcome;
}

TTransferCall TTransferLibrary::CallWindowExport(const char* exportName, TWindowHandle window) const {
  TTransferCall outcome;
  // The journal exports share ReadCrushList's window-only signature, so this one type serves both
  // export names.
  Invoke<dataexp::ReadCrushListFn>(exportName, outcome, [&](dataexp::ReadCrushListFn fn) { fn(window); });
  return outcome;
}

TTransferCall TTransferLibrary::ReadCrushList(TWindowHandle window) const {
  return CallWindowExport(dataexp::kReadCrushList, window);
}

TTransferCall TTransferLibrary::ReadJournal(TWindowHandle window) const {
  return CallWindowExport(dataexp::kReadJournal, window);
}

TTransferCall TTransferLibrary::ExportWEZData(std::span<const std::uint8_t> image, TWindowHandle window) const {
  TTransferCall outcome;
  if (!fitsSizeArgument(image)) {
    outcome.message = kTooLargeForLibrary;
    return outcome;
  }
  Invoke<dataexp::ExportWEZDataFn>(dataexp::kExportWEZData, outcome, [&](dataexp::ExportWEZDataFn fn) {
    fn(image.data(), static_cast<std::int32_t>(image.size()), window);
  });
  return outcome;
}

TTransferCall TTransferLibrary::ExportVN5Data(std::span<const std::uint8_t> image,
                                              std::span<const std::uint8_t> sounds, TWindowHandle window) const {
  TTransferCall outcome;
  // Both spans travel as int32 sizes, so both are checked.
  if (!fitsSizeArgument(image) || !fitsSizeArgument(sounds)) {
    outcome.message = kTooLargeForLibrary;
    return outcome;
  }
  Invoke<dataexp::ExportVN5DataFn>(dataexp::kExportVN5Data, outcome, [&](dataexp::ExportVN5DataFn fn) {
    fn(image.data(), static_cast<std::int32_t>(image.size()), sounds.data(), static_cast<std::int32_t>(sounds.size()),
       window);
  });
  return outcome;
}

TTransferImport TTransferLibrary::ImportWEZData(TWindowHandle window) const {
  TTransferImport outcome;
  Invoke<dataexp::ImportWEZDataFn>(dataexp::kImportWEZData, outcome, [&](dataexp::ImportWEZDataFn fn) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(dataexp::kImageBufferSize));
    std::int32_t size = dataexp::kImageBufferSize;
    outcome.result = fn(buffer.data(), &size, window);
    if (outcome.result != 0) return;
    buffer.resize(answeredCount(size, dataexp::kImageBufferSize));
    outcome.data = std::move(buffer);
  });
  return outcome;
}

TTransferSoundImport TTransferLibrary::ImportVN5Data(TWindowHandle window) const {
  TTransferSoundImport outcome;
  Invoke<dataexp::ImportVN5DataFn>(dataexp::kImportVN5Data, outcome, [&](dataexp::ImportVN5DataFn fn) {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(dataexp::kImageBufferSize));
    // The sound buffer is about 4.3 million bytes, allocated on every import.
    std::vector<std::uint8_t> sounds(static_cast<std::size_t>(dataexp::kSoundBufferSize));
    std::int32_t imageSize = dataexp::kImageBufferSize;
    std::int32_t soundsSize = dataexp::kSoundBufferSize;
    outcome.result = fn(image.data(), &imageSize, sounds.data(), &soundsSize, window);
    if (outcome.result != 0) return;
    image.resize(answeredCount(imageSize, dataexp::kImageBufferSize));
    // Image and sounds are trimmed each against their own capacity.
    sounds.resize(answeredCount(soundsSize, dataexp::kSoundBufferSize));
    outcome.image = std::move(image);
    outcome.sounds = std::move(sounds);
  });
  return outcome;
}

TTransferCall callTransferWindowExport(const std::string& folder, const char* exportName,
                                       TWindowHandle window) {
  // A temporary object resolves the library path again for this single call.
  return TTransferLibrary(folder).CallWindowExport(exportName, window);
}

}  // namespace lir
