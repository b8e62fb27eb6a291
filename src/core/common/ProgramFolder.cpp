/*
 * Finds the running program's folder through the Linux /proc/self/exe link, answering "./" when
 * the link cannot be read, and joins folder and file names, adding a slash only when the folder
 * lacks one.
 */
#include "core/common/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace lir {

std::string programFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string joinPath(const std::string& folder, const std::string& name) {
  // An empty folder leaves the name as given, so a relative name stays relative.
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

}  // namespace lir
