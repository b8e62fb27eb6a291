#include "core/shell/RecentList.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lir {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentListTest, KeepsFiveNewestFirstWithoutDuplicates) {
  TRecentList list;
  for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/f"}) list.Add(path);
  EXPECT_EQ(list.Paths(), (Paths{"/f", "/e", "/d", "/c", "/b"}));
  list.Add("/d");  // moves up; nothing is dropped
  EXPECT_EQ(list.Paths(), (Paths{"/d", "/f", "/e", "/c", "/b"}));
  list.Add("/D");  // only exactly the same text counts as the same entry
  EXPECT_EQ(list.Paths(), (Paths{"/D", "/d", "/f", "/e", "/c"}));
}

TEST(RecentListTest, LoadAddsKeysOneToFiveSoThatFiveEndsOnTop) {
  const TIniFile ini = TIniFile::FromBytes(
      "[Recent]\r\n"
      "2=/b\r\n"
      "1=/a\r\n"
      "5=/e\r\n"
      "3=\r\n"     // empty: names no file
      "6=/z\r\n"   // beyond the five keys
      "4=/a\r\n");  // the same file again moves it up
  TRecentList list;
  list.Add("/old");
  list.Load(ini);
  EXPECT_EQ(list.Paths(), (Paths{"/e", "/a", "/b"}));
}

TEST(RecentListTest, SaveRewritesTheSectionInPlaceWithExistingFilesOnly) {
  TIniFile ini = TIniFile::FromBytes(
      "[General]\r\nDevType=0\r\n\r\n"
      "[Recent]\r\n; old comment\r\n1=/x\r\n7=/junk\r\n\r\n"
      "[Cities]\r\nA=1,2,3\r\n");
  TRecentList list;
  for (const char* path : {"/a", "/b", "/c", "/d", "/e"}) list.Add(path);
  const std::set<std::string> existing = {"/a", "/c", "/e"};
  list.Save(ini, [&](const std::string& p) { return existing.count(p) > 0; });
  EXPECT_EQ(ini.ToBytes(),
            "[General]\r\nDevType=0\r\n\r\n"
            "[Recent]\r\n3=/e\r\n2=/c\r\n1=/a\r\n\r\n"
            "[Cities]\r\nA=1,2,3\r\n");

  TRecentList restarted;
  restarted.Load(TIniFile::FromBytes(ini.ToBytes()));
  EXPECT_EQ(restarted.Paths(), (Paths{"/e", "/c", "/a"}));
}

TEST(RecentListTest, SaveWithoutExistingFilesLeavesNoSection) {
  TIniFile ini = TIniFile::FromBytes("[Recent]\r\n1=/x\r\n[Cities]\r\nA=1,2,3\r\n");
  TRecentList list;
  list.Add("/gone");
  list.Save(ini, [](const std::string&) { return false; });
  EXPECT_EQ(ini.ToBytes(), "[Cities]\r\nA=1,2,3\r\n");
}

// A file name may hold a line break on this system; written as it is, it would
// add keys of its own to the settings file.
TEST(RecentListTest, PathWithLineBreakIsNotWritten) {
  TIniFile ini;
  TRecentList list;
  list.Add("/ok.lir");
  list.Add("/evil\n[General]\nCertified=1.lir");
  list.Save(ini, [](const std::string&) { return true; });
  EXPECT_FALSE(ini.SectionExists("General"));
  TRecentList restarted;
  restarted.Load(TIniFile::FromBytes(ini.ToBytes()));
  EXPECT_EQ(restarted.Paths(), (Paths{"/ok.lir"}));
}

}  // namespace
}  // namespace lir
