#include "core/common/Utf16.h"

#include <gtest/gtest.h>

namespace lir {
namespace {

TEST(Utf16Test, TextsCrossBothWays) {
  EXPECT_EQ(utf8ToUtf16("Aя€𝄞"), (std::u16string{u'A', u'я', u'€', 0xD834, 0xDD1E}));
  EXPECT_EQ(utf16ToUtf8(u"Aя€\xD834\xDD1E"), "Aя€𝄞");
  EXPECT_EQ(utf8ToUtf16(""), u"");
}

TEST(Utf16Test, BrokenInputBecomesTheReplacementCharacter) {
  // A lone high or low surrogate, and a high one at the end.
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xD834, u'x'}), "\uFFFDx");
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xDD1E}), "\uFFFD");
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', 0xD834}), "a\uFFFD");
  EXPECT_EQ(utf8ToUtf16("\xFF" "a"), (std::u16string{0xFFFD, u'a'}));
}

}  // namespace
}  // namespace lir
