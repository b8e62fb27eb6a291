/*
 * Rewrites a help project template into the project given to the compiler, and splits text into
 * lines. rewriteHelpProject makes three passes over the template: the head up to the file list's
 * section line, the list's entries up to the next section, and the rest. Along the way it rewrites
 * the compiled-file and title lines, filters entries through IsPlainRelativeEntry, templateHas and
 * the generated names, and appends the generated files where the list ends.
 */
#include "core/documents/HelpProject.h"

#include <algorithm>

#include "core/common/TextCase.h"
#include "core/documents/PassportText.h"

namespace lir {
namespace {

std::string upper(const std::string& line) { return upperCaseText(line); }

bool isSection(const std::string& line) { return !line.empty() && line.front() == '['; }

// "Compiled file=..." with any value.
bool isCompiledFileLine(const std::string& line) {
  const std::size_t eq = line.find('=');
  return eq != std::string::npos && upper(trimmedText(line.substr(0, eq))) == "COMPILED FILE";
}

std::string compiledFileLine(const std::string& line) {
  // Keeps the key exactly as written, spacing and case included, up to the '=' and puts
  // kCompiledHelpName after it.
  return line.substr(0, line.find('=') + 1) + kCompiledHelpName;
}

std::string forwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool sameName(const std::string& a, const std::string& b) { return lowerCaseText(a) == lowerCaseText(b); }

}  // namespace

bool IsPlainRelativeEntry(const std::string& entry) {
  const std::string path = forwardSlashes(entry);
  if (path.empty() || path.front() == '/') return false;
  // "C:/..." is absolute where the template was made.
  if (path.size() > 1 && path[1] == ':') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    // Only a whole ".." step is refused: "a/../b" fails, while "..a/b" passes.
    if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
    start = slash + 1;
  }
  return true;
}

THelpProject rewriteHelpProject(const std::vector<std::string>& templateLines, const std::string& title,
                                const std::function<bool(const std::string&)>& templateHas,
                                const std::vector<std::string>& generatedFiles) {
  THelpProject result;
  std::vector<std::string>& out = result.Lines;
  bool compiledFileSeen = false;
  bool filesSeen = false;
  std::size_t i = 0;
  // The head, up to and with the file list's section line.
  for (; i < templateLines.size(); ++i) {
    const std::string& line = templateLines[i];
    const std::string key = upper(line);
    if (isCompiledFileLine(line)) {
      out.push_back(compiledFileLine(line));
      compiledFileSeen = true;
    } else if (key == "TITLE=") {
      out.push_back(line + singleLineText(title));
    } else {
      out.push_back(line);
    }
    // Checked after the copy, so the section line itself stays in the head.
    if (key == "[FILES]") {
      filesSeen = true;
      ++i;
      break;
    }
  }
  if (!filesSeen) out.push_back("[FILES]");
  // The template's entries.
  for (; i < templateLines.size() && !isSection(templateLines[i]); ++i) {
    const std::string entry = forwardSlashes(trimmedText(templateLines[i]));
    // A blank line trims to an empty entry and is dropped here with the other refused entries.
    if (!IsPlainRelativeEntry(entry) || !templateHas(entry)) continue;
    const bool replaced = std::any_of(generatedFiles.begin(), generatedFiles.end(),
                                      [&](const std::string& name) { return sameName(name, entry); });
    const bool listed = std::any_of(result.TemplateFiles.begin(), result.TemplateFiles.end(),
                                    [&](const std::string& name) { return sameName(name, entry); });
    // Names compare without regard to case, so a generated file displaces a template entry that
    // differs only in case, and a repeated entry is dropped.
    if (replaced || listed) continue;
    out.push_back(entry);
    result.TemplateFiles.push_back(entry);
  }
  // Generated files go before the next section, or at the very end when the template had no file
  // list.
  for (const std::string& name : generatedFiles) out.push_back(name);
  // The rest of the template.
  for (; i < templateLines.size(); ++i) {
    const std::string& line = templateLines[i];
    if (isCompiledFileLine(line)) {
      out.push_back(compiledFileLine(line));
      compiledFileSeen = true;
    } else {
      out.push_back(line);
    }
  }
  // The compiled-file line may appear anywhere, so insertion waits until all passes are done.
  if (!compiledFileSeen) {
    const auto options = std::find_if(out.begin(), out.end(), [](const std::string& line) { return upper(line) == "[OPTIONS]"; });
    const std::string line = std::string("Compiled file=") + kCompiledHelpName;
    if (options != out.end()) {
      out.insert(options + 1, line);
    } else {
      out.insert(out.begin(), {"[OPTIONS]", line, ""});
    }
  }
  return result;
}

std::vector<std::string> splitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Drops the CR of a CR LF end. A trailing newline adds no empty last line, so "a\r\n" gives
    // one line and empty text gives none.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace lir
