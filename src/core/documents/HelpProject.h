#pragma once
// The help project file the passport is compiled from: the template's
// project, rewritten so that the compiler finds every page of the template
// and every file the export generates, all under paths relative to the
// project file's folder (the working folder). The compiler resolves the
// entries of the file list relative to that folder, stores them literally
// (so "../" entries break the pages' links) and gives up on an absolute or
// missing entry, so only plain relative entries of existing files go in.

#include <functional>
#include <string>
#include <vector>

namespace lir {

// The compiled file always lands here, in the working folder: the compiler
// never writes where the user's passport is, so a failed compile cannot cut
// an existing passport short.
inline constexpr const char* kCompiledHelpName = "Temp.chm";
inline constexpr const char* kHelpProjectName = "Temp.Hhp";

struct THelpProject {
  // The rewritten project, lines without their ends.
  std::vector<std::string> Lines;
  // The template's files the project lists, relative to the template folder
  // with "/" between folders, each to be copied under the same path into the
  // working folder.
  std::vector<std::string> TemplateFiles;
};

// Whether a listed entry may go into the project: not empty, relative, and
// without a ".." step out of the folder. Backslashes count as "/".
bool IsPlainRelativeEntry(const std::string& entry);

// Rewrites the template's lines:
// - the line "Compiled file=" (in any letter case) gets kCompiledHelpName,
//   and so does one that names another file; a template without such a line
//   gets one at the head of its "[OPTIONS]" section (a new section when it
//   has none);
// - the line "Title=" (in any letter case) gets the title with its control
//   characters made spaces, so the title stays one line;
// - the file list keeps the entries that are plain relative paths of files
//   the template has (templateHas answers for a relative path) and that no
//   generated file replaces, with "/" between folders; others are dropped;
// - the generated files follow the template's entries; a template without
//   a "[FILES]" section gets one at the end for them.
THelpProject rewriteHelpProject(const std::vector<std::string>& templateLines, const std::string& title,
                                const std::function<bool(const std::string&)>& templateHas,
                                const std::vector<std::string>& generatedFiles);

// Text lines of a file: split at CR LF or LF, a last line without its end kept.
std::vector<std::string> splitTextLines(const std::string& text);

}  // namespace lir
