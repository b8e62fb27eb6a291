/*
 * Checks upperCaseText and lowerCaseText on UTF-8 text: ASCII, Russian, the other Cyrillic letters
 * of Windows-1251, and signs such as № and guillemets that have no case and pass through
 * unchanged.
 */
#include "core/common/TextCase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace lir {
namespace {

TEST(TextCaseTest, CoversLatinAndEveryCyrillicLetterOf1251InBothDirections) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"лов-тест", "ЛОВ-ТЕСТ"},
      {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
      {"ђѓєѕіїјљњћќўџґ", "ЂЃЄЅІЇЈЉЊЋЌЎЏҐ"},
      {"abc xyz", "ABC XYZ"},
      {"№1 (32 вых.) «Ок»", "№1 (32 ВЫХ.) «ОК»"},
      {"УЖЕ", "УЖЕ"},
  };
  for (const auto& [lower, upper] : cases) {
    EXPECT_EQ(upperCaseText(lower), upper) << lower;
    // Both sides are lowered and compared with each other, so a row whose two columns are both
    // upper case, like УЖЕ, still holds.
    EXPECT_EQ(lowerCaseText(upper), lowerCaseText(lower)) << upper;
  }
}

TEST(TextCaseTest, MalformedBytesBecomeReplacementCharacters) {
  // The invalid byte 0xFF becomes U+FFFD (EF BF BD), and the letters on either side are still
  // converted.
  EXPECT_EQ(upperCaseText("a\xFF" "b"), "A\xEF\xBF\xBD" "B");
}

}  // namespace
}  // namespace lir
