// The help project the passport is compiled from, rewritten from the template's.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/documents/HelpProject.h"

namespace lir {
namespace {

using Lines = std::vector<std::string>;

const std::set<std::string> kTemplateFiles = {"index.htm", "Files/tpYB.png", "Files/style.css", "General.js"};
bool templateHas(const std::string& path) { return kTemplateFiles.contains(path); }

const Lines kGenerated = {"Phase_1.gif", "Phase_16.gif", "Scheme.gif", "General.js"};

TEST(HelpProject, KeepsRelativeEntriesOfExistingFilesAndAddsTheGeneratedOnes) {
  const Lines templ = {
      "[OPTIONS]",
      "Compiled file=",
      "Title=",
      "Default topic=index.htm",
      "[FILES]",
      "index.htm",
      "Files\\tpYB.png",     // a Windows path of an existing file
      "",                    // empty lines go
      "missing.htm",         // no such file
      "/etc/passwd",         // absolute
      "C:\\Template\\a.htm",  // absolute where the template was made
      "../index.htm",        // out of the folder
      "Files/../index.htm",
      "General.js",          // the export writes its own
      "index.htm",           // listed twice
      "[WINDOWS]",
      "main=\"Паспорт\",\"index.htm\"",
  };
  const THelpProject project = rewriteHelpProject(templ, "Ленина\r\nМира", templateHas, kGenerated);
  const Lines expected = {
      "[OPTIONS]",
      "Compiled file=Temp.chm",
      "Title=Ленина  Мира",
      "Default topic=index.htm",
      "[FILES]",
      "index.htm",
      "Files/tpYB.png",
      "Phase_1.gif",
      "Phase_16.gif",
      "Scheme.gif",
      "General.js",
      "[WINDOWS]",
      "main=\"Паспорт\",\"index.htm\"",
  };
  EXPECT_EQ(project.Lines, expected);
  EXPECT_EQ(project.TemplateFiles, (Lines{"index.htm", "Files/tpYB.png"}));
}

// The compiled file is always Temp.chm in the working folder, whatever the
// template names; a title line that holds a title already stays.
TEST(HelpProject, CompiledFileIsAlwaysTheWorkingFoldersTempChm) {
  const Lines templ = {"[OPTIONS]", "COMPILED FILE=C:\\passport.chm", "Title=Паспорт", "[FILES]", "index.htm"};
  const THelpProject project = rewriteHelpProject(templ, "Мира", templateHas, {"General.js"});
  EXPECT_EQ(project.Lines, (Lines{"[OPTIONS]", "COMPILED FILE=Temp.chm", "Title=Паспорт", "[FILES]", "index.htm",
                                  "General.js"}));
}

// Without a file list the generated files get a section of their own, and
// without a compiled-file line the options get one.
TEST(HelpProject, MissingSectionsAreAdded) {
  EXPECT_EQ(rewriteHelpProject({"[OPTIONS]", "Title="}, "Мира", templateHas, {"General.js"}).Lines,
            (Lines{"[OPTIONS]", "Compiled file=Temp.chm", "Title=Мира", "[FILES]", "General.js"}));
  EXPECT_EQ(rewriteHelpProject({"[FILES]", "index.htm"}, "Мира", templateHas, {"General.js"}).Lines,
            (Lines{"[OPTIONS]", "Compiled file=Temp.chm", "", "[FILES]", "index.htm", "General.js"}));
}

TEST(HelpProject, PlainRelativeEntries) {
  for (const char* good : {"a.htm", "Files/a.png", "Files\\a.png", "a..b.htm", "..a/b"}) {
    EXPECT_TRUE(IsPlainRelativeEntry(good)) << good;
  }
  for (const char* bad : {"", "/a.htm", "\\a.htm", "C:a.htm", "..", "../a", "a/../../b", "a\\..\\b", "a/.."}) {
    EXPECT_FALSE(IsPlainRelativeEntry(bad)) << bad;
  }
}

TEST(HelpProject, SplitsLinesAtCrLfAndLf) {
  EXPECT_EQ(splitTextLines("a\r\nb\n\nc"), (Lines{"a", "b", "", "c"}));
  EXPECT_EQ(splitTextLines("a\r\n"), (Lines{"a"}));
  EXPECT_TRUE(splitTextLines("").empty());
}

}  // namespace
}  // namespace lir
