// The source tree keeps its layers: the core never reaches for Qt or the GUI,
// and no subsystem folder depends on another in a circle. Both are read off the
// includes, so a move that breaks them fails here and not in a review.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TInclude {
  std::string file;    // relative to src/
  std::string target;  // as written between the quotes or angle brackets
  bool quoted;
};

std::vector<TInclude> readIncludes() {
  const fs::path src = fs::path(LIR_SOURCE_DIR) / "src";
  std::vector<TInclude> includes;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      // #include "name" or #include <name>, spaces allowed around the '#'.
      std::size_t at = line.find_first_not_of(" \t");
      if (at == std::string::npos || line[at] != '#') continue;
      at = line.find_first_not_of(" \t", at + 1);
      if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
      at = line.find_first_of("\"<", at + 7);
      if (at == std::string::npos) continue;
      const std::size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
      if (end == std::string::npos) continue;
      includes.push_back({fs::relative(entry.path(), src).generic_string(), line.substr(at + 1, end - at - 1),
                          line[at] == '"'});
    }
  }
  return includes;
}

// "core/model/phases/Phase.h" -> "core/model"; "cli/CliText.h" -> "cli".
std::string subsystemFolder(const std::string& path) {
  const auto first = path.find('/');
  if (first == std::string::npos) return "";
  if (path.compare(0, first, "core") != 0 && path.compare(0, first, "gui") != 0) return path.substr(0, first);
  const auto second = path.find('/', first + 1);
  return second == std::string::npos ? "" : path.substr(0, second);
}

TEST(SourceLayout, IncludesAreReadFromTheTree) {
  // A wrong source path would make the other tests pass on nothing.
  EXPECT_GT(readIncludes().size(), 500u);
}

TEST(SourceLayout, TheCoreIncludesNeitherQtNorTheGui) {
  for (const TInclude& inc : readIncludes()) {
    if (inc.file.rfind("core/", 0) != 0) continue;
    EXPECT_FALSE(inc.quoted && inc.target.rfind("gui/", 0) == 0) << inc.file << " includes " << inc.target;
    EXPECT_FALSE(!inc.quoted && inc.target.size() > 1 && inc.target[0] == 'Q') << inc.file << " includes <" << inc.target << ">";
  }
}

TEST(SourceLayout, IncludesNameTheirLibrary) {
  for (const TInclude& inc : readIncludes()) {
    if (!inc.quoted) continue;
    const std::string library = inc.target.substr(0, inc.target.find('/'));
    EXPECT_TRUE(library == "core" || library == "gui" || library == "cli" || library == "app")
        << inc.file << " includes \"" << inc.target << "\"";
  }
}

TEST(SourceLayout, NoSubsystemFolderDependsOnAnotherInACircle) {
  std::map<std::string, std::map<std::string, std::string>> edges;  // from -> to -> an example file
  for (const TInclude& inc : readIncludes()) {
    if (!inc.quoted) continue;
    const std::string from = subsystemFolder(inc.file);
    const std::string to = subsystemFolder(inc.target);
    if (!from.empty() && !to.empty() && from != to) edges[from].emplace(to, inc.file + " -> " + inc.target);
  }
  // Depth-first search; a folder met again while still on the path closes a circle.
  std::set<std::string> done;
  std::vector<std::string> path;
  std::string circle;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    path.push_back(folder);
    for (const auto& [to, example] : edges[folder]) {
      if (!circle.empty()) break;
      if (const auto it = std::find(path.begin(), path.end(), to); it != path.end()) {
        for (auto p = it; p != path.end(); ++p) circle += *p + " -> ";
        circle += to + " (" + example + ")";
      } else if (!done.count(to)) {
        visit(to);
      }
    }
    path.pop_back();
    done.insert(folder);
  };
  for (const auto& [folder, unused] : edges) {
    if (!done.count(folder)) visit(folder);
  }
  EXPECT_EQ(circle, "");
}

}  // namespace
