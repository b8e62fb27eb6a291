/*
 * Lists a folder and keeps the names of regular files ending in ".zml", with the extension
 * compared ignoring ASCII letter case, then sorts the names.
 */
#include "core/model/controllers/LIRModelFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/common/Format.h"
#include "core/model/controllers/LIRModelException.h"

namespace lir {
namespace {

bool hasModelExtension(const std::string& name) {
  constexpr std::string_view kExtension = ".zml";
  if (name.size() < kExtension.size()) return false;
  const std::string_view tail = std::string_view(name).substr(name.size() - kExtension.size());
  return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
    // Only the name's letter is folded, and only for A–Z; the extension constant is already lower
    // case, so "X.ZML" and "x.Zml" both match.
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + ('a' - 'A')) : a) == b;
  });
}

}  // namespace

std::vector<std::string> ListModelLibraryFiles(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An empty folder lists the current directory; an error on opening stops the loop before its
  // first step and is thrown below.
  fs::directory_iterator it(folder.empty() ? "." : folder, ec);
  std::vector<std::string> names;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    // A separate error code, so a failed type check only drops that entry instead of ending the
    // listing.
    std::error_code typeError;
    if (hasModelExtension(name) && it->is_regular_file(typeError)) names.push_back(std::move(name));
  }
  if (ec) throw ELIRModelFolderException(sformat("Не удалось прочитать папку %s: %s.", folder.c_str(), ec.message().c_str()));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace lir
