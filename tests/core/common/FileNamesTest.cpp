/*
 * Tests cleanFileName, which drops the characters forbidden in file names and control characters
 * but keeps any other UTF-8 text. Also tests withExtension, which appends an extension unless the
 * last path component already ends in it, in any case.
 */
#include "core/common/FileNames.h"

#include <gtest/gtest.h>

namespace lir {
namespace {

TEST(FileNamesTest, RemovesTheForbiddenCharacters) {
  EXPECT_EQ(cleanFileName(R"(a"b*c/d:e<f>g?h\i|j)"), "abcdefghij");
  EXPECT_EQ(cleanFileName(R"("*/:<>?\|)"), "");
  EXPECT_EQ(cleanFileName("Перекресток №5 (Ленина/Мира)"), "Перекресток №5 (ЛенинаМира)");
  EXPECT_EQ(cleanFileName("ЛИР-3.4Н, вариант 2.lir"), "ЛИР-3.4Н, вариант 2.lir");
  EXPECT_EQ(cleanFileName("中文 € ё"), "中文 € ё");
  EXPECT_EQ(cleanFileName(""), "");
}

TEST(FileNamesTest, RemovesControlCharactersSuchAsLineBreaks) {
  EXPECT_EQ(cleanFileName("Новый\r\nперекресток\t1"), "Новыйперекресток1");
  EXPECT_EQ(cleanFileName(std::string_view("a\0b\x7F" "c", 5)), "abc");
}

TEST(FileNamesTest, ProjectFileNamesEndInTheirExtension) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/p/Перекресток.lir", "/p/Перекресток.lir"},
      {"/p/Перекресток.LIR", "/p/Перекресток.LIR"},
      {"/p/Перекресток.Lir", "/p/Перекресток.Lir"},
      {"/p/Перекресток", "/p/Перекресток.lir"},
      {"/p/Перекресток.txt", "/p/Перекресток.txt.lir"},
      {"/p.lir/a", "/p.lir/a.lir"},
      {"/p/.lir", "/p/.lir.lir"},
  };
  // Only the last component counts, so "/p.lir/a" gets the extension, and a name made only of the
  // extension, as ".lir", gets it once more.
  for (const auto& c : cases) EXPECT_EQ(withExtension(c.path, ".lir"), c.expected) << c.path;
  EXPECT_EQ(withExtension("/p/a", ""), "/p/a") << "a kind without an extension of its own";
}

}  // namespace
}  // namespace lir
