/*
 * Turns a configuration file, a bare configuration image or a firmware file into the same kind of
 * fact list a project yields, so dump and diff can treat all of them alike. readImageFileFacts
 * chooses the path by the lower-cased extension. A .vff file goes to firmwareFacts. A .l0, .l1 or
 * .l2 file is decoded to an image first. Any other file is taken only when looksLikeImage accepts
 * its bytes. A file that is not taken comes back NotAnImage for the project reader; a read or
 * decode failure comes back Broken, with error set.
 */
#include "cli/ImageFileFacts.h"

#include <cstdint>
#include <span>

#include "core/common/AtomicFile.h"
#include "core/common/Format.h"
#include "core/configuration/ConfigFile.h"
#include "core/programming/FirmwareFile.h"
#include "core/configuration/ImageFacts.h"
#include "core/shell/FileKindDetection.h"

namespace lir::cli {

namespace {

// A firmware file: its tables, one fact per field; the blocks' data only by
// their CRC-32, which is what the device checks.
std::string firmwareFacts(std::span<const std::uint8_t> file, std::vector<TProjectFact>& facts) {
  TFirmwareFile firmware;
  // On a read failure this returns before any fact is pushed, so a broken firmware file adds
  // nothing to facts.
  if (std::string error = readFirmwareFile(file, firmware); !error.empty()) return error;
  const auto hex = [](std::uint32_t value) { return sformat("0x%08X", value); };
  // The version shown is the program's kFirmwareVersion constant, not a field taken from the file.
  facts.push_back({"firmware", "format version", std::to_string(kFirmwareVersion)});
  facts.push_back({"firmware", "blocks", std::to_string(firmware.Blocks.size())});
  facts.push_back({"firmware", "entry points", std::to_string(firmware.EntryPoints.size())});
  for (std::size_t i = 0; i < firmware.Blocks.size(); ++i) {
    const TFirmwareBlock& block = firmware.Blocks[i];
    // Blocks and entry points are numbered from 1 in the fact's subject, so the first block reads
    // "block 1".
    const std::string thing = "block " + std::to_string(i + 1);
    facts.push_back({thing, "kind", std::to_string(block.Kind)});
    facts.push_back({thing, "address", hex(block.Address)});
    facts.push_back({thing, "size", std::to_string(block.Size)});
    facts.push_back({thing, "crc32", hex(block.Crc32)});
  }
  for (std::size_t i = 0; i < firmware.EntryPoints.size(); ++i)
    facts.push_back({"entry point " + std::to_string(i + 1), "address", hex(firmware.EntryPoints[i])});
  return {};
}

}  // namespace

TImageFile readImageFileFacts(const std::string& path, std::vector<TProjectFact>& facts, std::string& error) {
  const std::string extension = lowerCaseExtension(path);
  const bool configFile = extension == ".l0" || extension == ".l1" || extension == ".l2";
  std::string raw;
  if (!readWholeFile(path, raw, error))
    return configFile || extension == ".vff" ? TImageFile::Broken : TImageFile::NotAnImage;
  std::vector<std::uint8_t> image(raw.begin(), raw.end());
  if (extension == ".vff") {
    error = firmwareFacts(image, facts);
    return error.empty() ? TImageFile::Read : TImageFile::Broken;
  }
  if (configFile) {
    std::vector<std::uint8_t> decoded;
    if (error = decodeConfigFile(image, decoded); !error.empty()) return TImageFile::Broken;
    image = std::move(decoded);
  } else if (!looksLikeImage(image)) {
    return TImageFile::NotAnImage;
  }
  error = imageFacts(image, facts);
  return error.empty() ? TImageFile::Read : TImageFile::Broken;
}

}  // namespace lir::cli
