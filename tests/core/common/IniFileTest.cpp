/*
 * Tests TIniFile, which parses settings bytes into sections and keys, looks names up without case,
 * and writes back untouched lines byte for byte, rebuilding only the lines of keys that were
 * written. Text is Windows-1251 on disk, unless it starts with a UTF-8 byte-order mark, and UTF-8
 * in memory; every kind of line end is saved as CR LF. Writes whose names or values cannot stay on
 * one line are refused. A fixture in a fresh temporary folder tests LoadFile, SaveFile and
 * editIniFile, which return an empty text on success and a reason otherwise.
 */
#include "core/common/IniFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace lir {
namespace {

// A settings file as the program and its users leave it: a comment before the
// first section, sections this module does not know, Cyrillic names and values
// in Windows-1251, odd lines and a duplicate key.
const std::string kFile =
    "; written by hand\r\n"
    "[General]\r\n"
    "AllRedTime=300\r\n"
    "Width = 800 \r\n"
    "Certified=1\r\n"
    "Unknown=kept\r\n"
    "\r\n"
    "[Cities]\r\n"
    "\xCC\xEE\xF1\xEA\xE2\xE0=55,37,3,0\r\n"   // Москва
    "\xD2\xE2\xE5\xF0\xFC=56,35,3\r\n"         // Тверь
    "\r\n"
    "[UserNumbers]\r\n"
    "+79001234567\r\n"
    "=+79007654321\r\n"
    "Ivan=+7900\r\n"
    "Ivan=+7911\r\n"
    "; a comment inside\r\n"
    "[BaseProgUSB]\r\n"
    "Timeout=7000\r\n";

// Comments, blank lines, spaces around "=", a line without "=" and the duplicate key all come back
// unchanged.
TEST(IniFileTest, UntouchedFileIsWrittenBackByteForByte) {
  EXPECT_EQ(TIniFile::FromBytes(kFile).ToBytes(), kFile);
}

TEST(IniFileTest, WritingOneKeyRebuildsOnlyItsLine) {
  TIniFile ini = TIniFile::FromBytes(kFile);
  EXPECT_TRUE(ini.WriteInteger("General", "Width", 1024));
  EXPECT_TRUE(ini.WriteInteger("General", "AllRedTime", 300));  // same value: line kept as is
  std::string expected = kFile;
  // "Width = 800 " is 12 characters; the rebuilt line has no spaces around "=" and no trailing
  // space.
  expected.replace(expected.find("Width = 800 "), 12, "Width=1024");
  EXPECT_EQ(ini.ToBytes(), expected);
}

TEST(IniFileTest, NewKeysGoAfterTheLastKeyAndNewSectionsAtTheEnd) {
  TIniFile ini = TIniFile::FromBytes(kFile);
  EXPECT_TRUE(ini.WriteBool("General", "Maximized", true));
  EXPECT_TRUE(ini.WriteBool("Recent", "Flag", false));
  std::string expected = kFile;
  // The new key goes after the last key of General and before the blank line ending the section:
  // the found position plus 2 lies just past the CR LF of "Unknown=kept". A new section follows a
  // blank line at the end.
  expected.insert(expected.find("\r\n\r\n[Cities]") + 2, "Maximized=1\r\n");
  expected += "\r\n[Recent]\r\nFlag=0\r\n";
  EXPECT_EQ(ini.ToBytes(), expected);
}

TEST(IniFileTest, CyrillicIsWindows1251OnDiskAndUtf8InMemory) {
  TIniFile ini = TIniFile::FromBytes(kFile);
  // The key given in UTF-8 matches the key stored as Windows-1251 bytes.
  EXPECT_EQ(ini.ReadString("Cities", "Москва", ""), "55,37,3,0");
  ini.WriteString("General", "SchemeDir", "/opt/Шаблоны перекрестков");
  // Ш а б л о н ы  п е р е к р е с т к о в
  const std::string bytes =
      "SchemeDir=/opt/\xD8\xE0\xE1\xEB\xEE\xED\xFB "
      "\xEF\xE5\xF0\xE5\xEA\xF0\xE5\xF1\xF2\xEA\xEE\xE2\r\n";
  EXPECT_NE(ini.ToBytes().find(bytes), std::string::npos);
  // Lower-case section and key names still find the written value after a save and reload.
  EXPECT_EQ(TIniFile::FromBytes(ini.ToBytes()).ReadString("general", "schemedir", ""),
            "/opt/Шаблоны перекрестков");
}

TEST(IniFileTest, NamesCompareWithoutCaseInLatinAndCyrillic) {
  const TIniFile ini = TIniFile::FromBytes(
      "[CITIES]\r\n\xCC\xCE\xD1\xCA\xC2\xC0=1\r\n"     // МОСКВА
      "\xA8\xCB\xCA\xC8=2\r\n"                         // ЁЛКИ
      "\x80\xA5\xAA=3\r\n");                           // Ђ Ґ Є
  EXPECT_EQ(ini.ReadInteger("cities", "москва", 0), 1);
  EXPECT_EQ(ini.ReadInteger("Cities", "ёлки", 0), 2);
  EXPECT_EQ(ini.ReadInteger("Cities", "ђґє", 0), 3);
  EXPECT_FALSE(ini.ValueExists("Cities", "елки"));  // Ё is not Е
}

TEST(IniFileTest, LineEndsOfEveryKindAreReadAndWrittenAsCrLf) {
  // LF, CR LF, a lone CR and a last line with no end each end a line.
  const TIniFile ini = TIniFile::FromBytes("[A]\nx=1\r\ny=2\rz=3");
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "y", 0), 2);
  EXPECT_EQ(ini.ReadInteger("A", "z", 0), 3);
  EXPECT_EQ(ini.ToBytes(), "[A]\r\nx=1\r\ny=2\r\nz=3\r\n");
}

TEST(IniFileTest, Utf8WithByteOrderMarkIsReadAsUtf8AndSavedAsWindows1251) {
  const TIniFile ini = TIniFile::FromBytes("\xEF\xBB\xBF[Cities]\r\nМосква=1\r\nbad=\xFF\r\n");
  EXPECT_EQ(ini.ReadInteger("Cities", "Москва", 0), 1);
  EXPECT_EQ(ini.ReadString("Cities", "bad", ""), "\xEF\xBF\xBD");  // U+FFFD
  // The mark is not saved and the text goes out in Windows-1251; the replacement character, which
  // that code page lacks, becomes "?".
  EXPECT_EQ(ini.ToBytes(), "[Cities]\r\n\xCC\xEE\xF1\xEA\xE2\xE0=1\r\nbad=?\r\n");
}

TEST(IniFileTest, NulBytesAndOverlongLinesSurvive) {
  const std::string longValue(100000, 'v');
  // The length 17 keeps the NUL: "[A]\r\nk=a", the zero, "b\r\n" and "long=" make 8 + 1 + 3 + 5.
  const std::string bytes = std::string("[A]\r\nk=a\0b\r\nlong=", 17) + longValue + "\r\n";
  const TIniFile ini = TIniFile::FromBytes(bytes);
  EXPECT_EQ(ini.ReadString("A", "k", ""), std::string("a\0b", 3));
  EXPECT_EQ(ini.ReadString("A", "long", ""), longValue);
  EXPECT_EQ(ini.ToBytes(), bytes);
}

TEST(IniFileTest, IntegersAreDecimalOrHexadecimalAndJunkGivesTheDefault) {
  struct Case {
    const char* text;
    int expected;
  };
  // Accepted are an optional sign, decimal digits or hexadecimal after "$" or "0x", and spaces
  // around the number. A sign not directly before the digits, missing digits, other characters or
  // a value outside the int range give the default. -2147483647 - 1 spells the int minimum, since
  // 2147483648 does not fit in int.
  const Case cases[] = {
      {"5", 5},          {" 7 ", 7},         {"-12", -12},       {"+3", 3},
      {"$FF", 255},      {"0x10", 16},       {"-$10", -16},      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},      {"abc", -99},       {"", -99},
      {"12abc", -99},    {"1.5", -99},       {"- 5", -99},       {"--5", -99},
      {"+-5", -99},      {"$", -99},         {"0x", -99},        {"2147483648", -99},
      {"-2147483649", -99},                  {"99999999999999999999999", -99},
      {"$100000000", -99},
  };
  for (const Case& c : cases) {
    const TIniFile ini = TIniFile::FromBytes(std::string("[S]\r\nk=") + c.text + "\r\n");
    EXPECT_EQ(ini.ReadInteger("S", "k", -99), c.expected) << '"' << c.text << '"';
  }
  // A default-constructed TIniFile has no sections, so the default comes back.
  EXPECT_EQ(TIniFile().ReadInteger("S", "k", -99), -99);
}

TEST(IniFileTest, BooleansAreIntegersAndAnythingElseGivesTheDefault) {
  struct Case {
    const char* text;
    bool withFalseDefault;
    bool withTrueDefault;
  };
  // A value that reads as an integer is true when nonzero and false when zero; anything else,
  // "true" included, gives the default.
  const Case cases[] = {
      {"0", false, false}, {"1", true, true},    {"-1", true, true},  {"2", true, true},
      {"$0", false, false}, {"true", false, true}, {"false", false, true}, {"", false, true},
  };
  for (const Case& c : cases) {
    const TIniFile ini = TIniFile::FromBytes(std::string("[S]\r\nk=") + c.text + "\r\n");
    EXPECT_EQ(ini.ReadBool("S", "k", false), c.withFalseDefault) << '"' << c.text << '"';
    EXPECT_EQ(ini.ReadBool("S", "k", true), c.withTrueDefault) << '"' << c.text << '"';
  }
  TIniFile ini;
  ini.WriteBool("S", "on", true);
  ini.WriteBool("S", "off", false);
  EXPECT_EQ(ini.ToBytes(), "[S]\r\non=1\r\noff=0\r\n");
}

TEST(IniFileTest, SectionListsFollowFileOrder) {
  // The appended [userNUMBERS] is the same section as UserNumbers without case, so it is listed
  // once and its key joins the others.
  const TIniFile ini = TIniFile::FromBytes(kFile + "[userNUMBERS]\r\nPetr=+7922\r\n");
  EXPECT_EQ(ini.SectionNames(),
            (std::vector<std::string>{"General", "Cities", "UserNumbers", "BaseProgUSB"}));
  // A line without "=" is a key with an empty value; "=x" has an empty key; a
  // section that occurs twice reads as one.
  EXPECT_EQ(ini.SectionValues("UserNumbers"),
            (std::vector<TIniEntry>{{"+79001234567", ""},
                                    {"", "+79007654321"},
                                    {"Ivan", "+7900"},
                                    {"Ivan", "+7911"},
                                    {"Petr", "+7922"}}));
  // Keys are listed once each in order of first appearance; the empty key and the second Ivan are
  // left out.
  EXPECT_EQ(ini.SectionKeys("UserNumbers"),
            (std::vector<std::string>{"+79001234567", "Ivan", "Petr"}));
  EXPECT_EQ(ini.ReadString("UserNumbers", "Ivan", ""), "+7900");  // the first one wins
  EXPECT_EQ(ini.ReadString("UserNumbers", "Petr", ""), "+7922");
  EXPECT_TRUE(ini.ValueExists("UserNumbers", "+79001234567"));
  EXPECT_FALSE(ini.ValueExists("UserNumbers", ""));
  // Comment lines are neither keys nor values.
  EXPECT_FALSE(ini.ValueExists("UserNumbers", "; a comment inside"));
  EXPECT_TRUE(ini.SectionValues("Missing").empty());
}

TEST(IniFileTest, ErasingSectionsAndKeysTakesEveryOccurrence) {
  TIniFile ini = TIniFile::FromBytes(kFile + "[cities]\r\nX=1\r\n");
  ini.EraseSection("CITIES");
  ini.DeleteKey("UserNumbers", "ivan");
  EXPECT_FALSE(ini.SectionExists("Cities"));
  // Both occurrences of Cities go with their lines and the blank line after the first, and both
  // Ivan lines go.
  EXPECT_EQ(ini.ToBytes(),
            "; written by hand\r\n[General]\r\nAllRedTime=300\r\nWidth = 800 \r\nCertified=1\r\n"
            "Unknown=kept\r\n\r\n[UserNumbers]\r\n+79001234567\r\n=+79007654321\r\n"
            "; a comment inside\r\n[BaseProgUSB]\r\nTimeout=7000\r\n");
}

TEST(IniFileTest, ReplacingASectionKeepsItsPlaceAndTakesDuplicatesAndEmptyKeys) {
  TIniFile ini = TIniFile::FromBytes(kFile + "[Cities]\r\nX=1\r\n");
  const std::vector<TIniEntry> cities = {{"Омск", "1,2,3,0"}, {"", "x"}, {"A", "1"}, {"A", "2"}};
  // The new lines take the place of the first Cities, and the later duplicate section is dropped.
  EXPECT_TRUE(ini.ReplaceSection("Cities", cities));
  const std::string cityLines = "\xCE\xEC\xF1\xEA=1,2,3,0\r\n=x\r\nA=1\r\nA=2\r\n";
  std::string expected = kFile;
  // Adding 10 skips "[Cities]" and its CR LF; the replaced span ends before the blank line that
  // precedes [UserNumbers], which stays.
  const auto from = expected.find("[Cities]\r\n") + 10;
  expected.replace(from, expected.find("\r\n[UserNumbers]") - from, cityLines);
  EXPECT_EQ(ini.ToBytes(), expected);
  EXPECT_EQ(TIniFile::FromBytes(ini.ToBytes()).SectionValues("Cities"), cities);

  EXPECT_TRUE(ini.ReplaceSection("New", {{"k", "v"}}));
  EXPECT_EQ(ini.ToBytes(), expected + "\r\n[New]\r\nk=v\r\n");
  // An empty list removes the section.
  EXPECT_TRUE(ini.ReplaceSection("New", {}));
  EXPECT_FALSE(ini.SectionExists("New"));
}

// A value with a line break written as it is would add lines of its own, for
// instance a key that switches expert mode on; such writes are refused.
TEST(IniFileTest, NamesAndValuesThatCannotBeStoredOnOneLineAreRefused) {
  TIniFile ini = TIniFile::FromBytes(kFile);
  EXPECT_FALSE(ini.WriteString("General", "FileDir", "/tmp/x\r\n[General]\r\nCertified=1"));
  EXPECT_FALSE(ini.WriteString("General", "FileDir", "a\nb"));
  EXPECT_FALSE(ini.WriteString("General", "Unknown", "a\rb"));
  EXPECT_FALSE(ini.WriteString("General", "a=b", "1"));
  EXPECT_FALSE(ini.WriteString("General", "", "1"));
  EXPECT_FALSE(ini.WriteString("General", " pad", "1"));
  EXPECT_FALSE(ini.WriteString("General", ";x", "1"));
  EXPECT_FALSE(ini.WriteString("General", "[x", "1"));
  EXPECT_FALSE(ini.WriteString("Gen]eral", "k", "1"));
  EXPECT_FALSE(ini.WriteString("", "k", "1"));
  EXPECT_FALSE(ini.WriteString("Gen\neral", "k", "1"));
  // The call reports failure, yet the entries that can be stored are written: Cities then holds
  // only "ok".
  EXPECT_FALSE(ini.ReplaceSection("Cities", {{"ok", "1"}, {"bad", "1\n[General]"}, {"a=b", "2"}}));
  EXPECT_EQ(ini.SectionValues("Cities"), (std::vector<TIniEntry>{{"ok", "1"}}));
  EXPECT_EQ(ini.ReadString("General", "Unknown", ""), "kept");
  // Still four sections, so no refused write added a header of its own.
  EXPECT_EQ(ini.SectionNames().size(), 4u);
}

// Each test gets its own folder from mkdtemp, removed with its contents in TearDown.
class IniFileOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lir-ini-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so pattern then holds the created folder's
    // name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void put(const std::string& file, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path folder_;
};

TEST_F(IniFileOnDiskTest, MissingFileIsAnEmptyIniAndEditCreatesIt) {
  TIniFile ini = TIniFile::FromBytes(kFile);
  // A missing file is not an error: LoadFile returns an empty text and leaves no sections from the
  // bytes loaded before.
  EXPECT_EQ(ini.LoadFile(path("none.ini")), "");
  EXPECT_TRUE(ini.SectionNames().empty());
  EXPECT_EQ(editIniFile(path("new.ini"), [](TIniFile& i) { i.WriteInteger("A", "k", 1); }), "");
  EXPECT_EQ(contents(path("new.ini")), "[A]\r\nk=1\r\n");
}

TEST_F(IniFileOnDiskTest, EditKeepsWhatOthersWroteAndReportsFailures) {
  put(path("s.ini"), kFile);
  EXPECT_EQ(editIniFile(path("s.ini"), [](TIniFile& i) { i.WriteInteger("General", "Width", 9); }),
            "");
  std::string expected = kFile;
  expected.replace(expected.find("Width = 800 "), 12, "Width=9");
  EXPECT_EQ(contents(path("s.ini")), expected);

  // A folder in the place of the file cannot be read, and is not written.
  std::filesystem::create_directory(path("dir.ini"));
  bool edited = false;
  EXPECT_NE(editIniFile(path("dir.ini"), [&](TIniFile&) { edited = true; }), "");
  // The callback never runs when loading fails.
  EXPECT_FALSE(edited);
  TIniFile ini;
  EXPECT_NE(ini.LoadFile(path("dir.ini")), "");
  // A file in a folder that does not exist cannot be saved; the reason is told.
  EXPECT_NE(TIniFile::FromBytes(kFile).SaveFile(path("no/such/folder.ini")), "");
}

TEST_F(IniFileOnDiskTest, UnreadableFileIsNeverReplaced) {
  // The superuser ignores permission bits, so no unreadable file can be made.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  put(path("locked.ini"), kFile);
  std::filesystem::permissions(path("locked.ini"), std::filesystem::perms::none);
  EXPECT_NE(editIniFile(path("locked.ini"), [](TIniFile& i) { i.WriteInteger("A", "k", 1); }),
            "");
  // Read permission is given back so the contents can be compared.
  std::filesystem::permissions(path("locked.ini"), std::filesystem::perms::owner_read);
  EXPECT_EQ(contents(path("locked.ini")), kFile);
}

}  // namespace
}  // namespace lir
