#include "cli/ImageFileFacts.h"

#include <cstdint>
#include <span>

#include "core/common/AtomicFile.h"
#include "core/configuration/ConfigFile.h"
#include "core/configuration/ImageFacts.h"
#include "core/shell/FileKindDetection.h"

namespace lir::cli {

TImageFile readImageFileFacts(const std::string& path, std::vector<TProjectFact>& facts, std::string& error) {
  const std::string extension = lowerCaseExtension(path);
  const bool configFile = extension == ".l0" || extension == ".l1" || extension == ".l2";
  std::string raw;
  if (!readWholeFile(path, raw, error)) return configFile ? TImageFile::Broken : TImageFile::NotAnImage;
  std::vector<std::uint8_t> image(raw.begin(), raw.end());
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
