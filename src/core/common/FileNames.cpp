/*
 * Cleans user-typed names for use as file names, and gives paths an extension unless they already
 * end in it.
 */
#include "core/common/FileNames.h"

#include "core/common/TextCase.h"

namespace lir {
namespace {

bool forbidden(char c) {
  const auto b = static_cast<unsigned char>(c);
  // Control bytes and DEL are forbidden; bytes of 0x80 and above are kept.
  if (b < 0x20 || b == 0x7F) return true;
  switch (c) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string cleanFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char c : name) {
    if (!forbidden(c)) out += c;
  }
  return out;
}

std::string withExtension(std::string_view path, std::string_view extension) {
  if (extension.empty()) return std::string(path);
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Because the test is a strict >, a name equal to the extension, such as .lir, still gets the
  // extension appended.
  if (name.size() > extension.size() &&
      lowerCaseText(name.substr(name.size() - extension.size())) == lowerCaseText(extension)) {
    return std::string(path);
  }
  return std::string(path) + std::string(extension);
}

}  // namespace lir
