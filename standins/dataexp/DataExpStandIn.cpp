// The transfer library's stand-in: a main controller, an audible-signal device
// and a sound informer that keep their memory in files (StandInStore.h), with
// no dialogs. It refuses what a device would refuse (an image larger than the
// memory, an audible-signal image that its device would not run, a sound
// stream that does not read, sizes below zero, missing buffers, a buffer too
// small for the answer) and reports every write, refusal and journal on
// stderr. The sound informer keeps its sounds as its flash holds them and
// gives them back with their flash addresses.
//
// LIR_DATAEXP_ERROR set to a non-zero number makes every call fail the way a
// broken link would: the imports answer that number and write nothing, the
// writes and the journals do nothing. Its own failures answer:
//   2  a missing buffer or a size below zero
//   3  a buffer too small for what the device holds
//   4  the device's file could not be read or written

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <type_traits>

#include "core/configuration/TransferExports.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/SoundStream.h"
#include "standins/dataexp/StandInStore.h"

#define LIR_DATAEXP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace lir::standin;

constexpr std::int32_t kBadArguments = 2;
constexpr std::int32_t kBufferTooSmall = 3;
constexpr std::int32_t kStoreFailed = 4;
// A main controller's memory is read into the program's buffer whole, so no
// controller can have more.
constexpr std::int32_t kLargestMemory = lir::dataexp::kImageBufferSize;

void report(const std::string& line) { std::fprintf(stderr, "DataExp stand-in: %s\n", line.c_str()); }

// The failure asked for through the environment, 0 when none.
std::int32_t injectedError() {
  const char* text = std::getenv("LIR_DATAEXP_ERROR");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long code = std::strtol(text, &end, 10);
  if (*end != '\0' || code < INT32_MIN || code > INT32_MAX) {
    report(std::string("LIR_DATAEXP_ERROR is not a number: ") + text);
    return 0;
  }
  return static_cast<std::int32_t>(code);
}

// Runs one call's work; nothing may unwind into the program.
template <typename Work>
std::int32_t guarded(const char* name, Work&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    report(std::string(name) + ": " + e.what());
    return kStoreFailed;
  } catch (...) {
    report(std::string(name) + ": unknown failure");
    return kStoreFailed;
  }
}

// Copies bytes into a program buffer whose capacity is *size; answers the
// count in *size.
std::int32_t answer(const std::vector<std::uint8_t>& bytes, std::uint8_t* buffer, std::int32_t* size) {
  if (bytes.size() > static_cast<std::size_t>(*size)) return kBufferTooSmall;
  std::copy(bytes.begin(), bytes.end(), buffer);
  *size = static_cast<std::int32_t>(bytes.size());
  return 0;
}

bool validImport(const std::uint8_t* buffer, const std::int32_t* size) {
  return buffer != nullptr && size != nullptr && *size >= 0;
}

std::vector<std::uint8_t> copyOf(const std::uint8_t* bytes, std::int32_t size) {
  return size > 0 ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
}

void writeJournal(const char* name, const char* fileName, const char* title, std::uintptr_t window) {
  if (const std::int32_t error = injectedError(); error != 0) {
    report(std::string(name) + ": failed with error " + std::to_string(error));
    return;
  }
  guarded(name, [&] {
    const std::string text = std::string(title) + "\nОкно: " + std::to_string(window) + "\nЗаписей нет.\n";
    report(std::string(name) + ": shown in " + saveText(fileName, text));
    return 0;
  });
}

// Why an audible-signal device would not run the image, empty when it would:
// the image must read whole, and its kind must be one the export is for.
std::string audibleImageProblem(const std::uint8_t* image, std::int32_t size, bool soundInformer) {
  const lir::TCheeperReadResult read = lir::ReadCheeperImage({image, static_cast<std::size_t>(size)});
  if (!read.Ok()) return read.Error;
  if (lir::HasSounds(read.Device->Kind()) != soundInformer) return "an image of another kind of device";
  return {};
}

}  // namespace

LIR_DATAEXP_EXPORT void ExportDataEx2(const std::uint8_t* image, std::int32_t size, std::int32_t maxSize,
                                      std::uintptr_t /*window*/) {
  if (const std::int32_t error = injectedError(); error != 0) {
    report("ExportDataEx2: failed with error " + std::to_string(error) + ", nothing written");
    return;
  }
  if (image == nullptr || size <= 0 || maxSize <= 0 || maxSize > kLargestMemory || size > maxSize) {
    report("ExportDataEx2: refused an image of " + std::to_string(size) + " bytes for a memory of " +
           std::to_string(maxSize));
    return;
  }
  guarded("ExportDataEx2", [&] {
    saveController({static_cast<std::uint32_t>(maxSize), copyOf(image, size)});
    report("ExportDataEx2: " + std::to_string(size) + " bytes written into a memory of " + std::to_string(maxSize));
    return 0;
  });
}

LIR_DATAEXP_EXPORT std::int32_t ImportDataEx(std::uint8_t* buffer, std::int32_t* size, std::uintptr_t /*window*/) {
  if (const std::int32_t error = injectedError(); error != 0) return error;
  if (!validImport(buffer, size)) return kBadArguments;
  return guarded("ImportDataEx", [&] {
    const auto memory = loadController();
    if (!memory) {
      *size = 0;
      return 0;
    }
    if (memory->MemorySize > static_cast<std::uint32_t>(kLargestMemory)) {
      report("ImportDataEx: the stored memory size is damaged");
      return kStoreFailed;
    }
    // The whole memory is read: the image, then the erased rest.
    std::vector<std::uint8_t> bytes = memory->Image;
    bytes.resize(std::max<std::size_t>(bytes.size(), memory->MemorySize), 0xFF);
    return answer(bytes, buffer, size);
  });
}

LIR_DATAEXP_EXPORT void ReadCrushList(std::uintptr_t window) {
  writeJournal("ReadCrushList", "crushlist.txt", "Журнал аварий", window);
}

LIR_DATAEXP_EXPORT void ReadJournal(std::uintptr_t window) {
  writeJournal("ReadJournal", "journal.txt", "Журнал событий", window);
}

LIR_DATAEXP_EXPORT void ExportWEZData(const std::uint8_t* image, std::int32_t size, std::uintptr_t /*window*/) {
  if (const std::int32_t error = injectedError(); error != 0) {
    report("ExportWEZData: failed with error " + std::to_string(error) + ", nothing written");
    return;
  }
  if (image == nullptr || size <= 0 || size > lir::dataexp::kImageBufferSize) {
    report("ExportWEZData: refused an image of " + std::to_string(size) + " bytes");
    return;
  }
  if (const std::string problem = audibleImageProblem(image, size, false); !problem.empty()) {
    report("ExportWEZData: refused an image of " + std::to_string(size) + " bytes: " + problem);
    return;
  }
  guarded("ExportWEZData", [&] {
    saveAudibleDevice(copyOf(image, size));
    report("ExportWEZData: " + std::to_string(size) + " bytes written");
    return 0;
  });
}

LIR_DATAEXP_EXPORT void ExportVN5Data(const std::uint8_t* image, std::int32_t imageSize, const std::uint8_t* sounds,
                                      std::int32_t soundsSize, std::uintptr_t /*window*/) {
  if (const std::int32_t error = injectedError(); error != 0) {
    report("ExportVN5Data: failed with error " + std::to_string(error) + ", nothing written");
    return;
  }
  if (image == nullptr || imageSize <= 0 || imageSize > lir::dataexp::kImageBufferSize || soundsSize < 0 ||
      soundsSize > lir::dataexp::kSoundBufferSize || (soundsSize > 0 && sounds == nullptr)) {
    report("ExportVN5Data: refused an image of " + std::to_string(imageSize) + " bytes with sounds of " +
           std::to_string(soundsSize));
    return;
  }
  if (const std::string problem = audibleImageProblem(image, imageSize, true); !problem.empty()) {
    report("ExportVN5Data: refused an image of " + std::to_string(imageSize) + " bytes: " + problem);
    return;
  }
  // The flash holds the sounds from address 0 in whole blocks, as the image's
  // sound table allots them; a read gives each record that address.
  // No stream at all is a device without sounds.
  std::vector<std::uint8_t> flash;
  if (const std::string problem = soundsSize > 0 ? lir::DeviceSoundStream(copyOf(sounds, soundsSize), flash) : "";
      !problem.empty()) {
    report("ExportVN5Data: refused sounds of " + std::to_string(soundsSize) + " bytes: " + problem);
    return;
  }
  guarded("ExportVN5Data", [&] {
    saveInformer({copyOf(image, imageSize), flash});
    report("ExportVN5Data: " + std::to_string(imageSize) + " + " + std::to_string(soundsSize) + " bytes written");
    return 0;
  });
}

LIR_DATAEXP_EXPORT std::int32_t ImportWEZData(std::uint8_t* buffer, std::int32_t* size, std::uintptr_t /*window*/) {
  if (const std::int32_t error = injectedError(); error != 0) return error;
  if (!validImport(buffer, size)) return kBadArguments;
  return guarded("ImportWEZData", [&] {
    const auto image = loadAudibleDevice();
    if (!image) {
      *size = 0;
      return 0;
    }
    return answer(*image, buffer, size);
  });
}

LIR_DATAEXP_EXPORT std::int32_t ImportVN5Data(std::uint8_t* image, std::int32_t* imageSize, std::uint8_t* sounds,
                                              std::int32_t* soundsSize, std::uintptr_t /*window*/) {
  if (const std::int32_t error = injectedError(); error != 0) return error;
  if (!validImport(image, imageSize) || !validImport(sounds, soundsSize)) return kBadArguments;
  return guarded("ImportVN5Data", [&] {
    const auto memory = loadInformer();
    if (!memory) {
      *imageSize = 0;
      *soundsSize = 0;
      return 0;
    }
    if (memory->Image.size() > static_cast<std::size_t>(*imageSize) ||
        memory->Sounds.size() > static_cast<std::size_t>(*soundsSize)) {
      return kBufferTooSmall;
    }
    answer(memory->Image, image, imageSize);
    return answer(memory->Sounds, sounds, soundsSize);
  });
}

// The definitions above must keep the types the configurator calls them by.
namespace dataexp = lir::dataexp;
static_assert(std::is_same_v<decltype(&ExportDataEx2), dataexp::ExportDataEx2Fn>);
static_assert(std::is_same_v<decltype(&ImportDataEx), dataexp::ImportDataExFn>);
static_assert(std::is_same_v<decltype(&ReadCrushList), dataexp::ReadCrushListFn>);
static_assert(std::is_same_v<decltype(&ReadJournal), dataexp::ReadJournalFn>);
static_assert(std::is_same_v<decltype(&ExportWEZData), dataexp::ExportWEZDataFn>);
static_assert(std::is_same_v<decltype(&ExportVN5Data), dataexp::ExportVN5DataFn>);
static_assert(std::is_same_v<decltype(&ImportWEZData), dataexp::ImportWEZDataFn>);
static_assert(std::is_same_v<decltype(&ImportVN5Data), dataexp::ImportVN5DataFn>);
