// The frame, the text placement and the reader checks that every module
// image shares.
#include <gtest/gtest.h>

#include <string>

#include "core/common/NewerVersionText.h"
#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/ModuleImageReader.h"
#include "core/moduledevices/ModuleImageWriter.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"

namespace lir {
namespace {

using test::Bytes;
using test::framed;

constexpr TModuleImageFormat kTestFormat{"TST1", 12, 3};

TEST(ModuleImageContainerTest, InlineTextsAndTheFrameLieWhereTheLayoutSays) {
  TModuleImageWriter image("TST1", 12, 1, 3);
  EXPECT_EQ(image.InlineAnsi("Ёж"), 12);
  EXPECT_EQ(image.InlineAnsi(""), 15);
  EXPECT_EQ(image.InlineAnsi(""), 15);
  EXPECT_EQ(image.InlineWide("Я"), 16);
  EXPECT_EQ(image.InlineWide(""), 20);
  EXPECT_EQ(image.InlineWide(""), 20);
  image.PutOffsetAt(10, 16);
  const Bytes expected = {
      'T', 'S', 'T', '1',  // signature
      0x17, 0x00,          // size 23, check byte included
      0x0C, 0x00,          // header size 12
      0x01, 0x03,          // byte 8, version
      0x10, 0x00,          // a reference to the wide text at 16
      0xA8, 0xE6, 0x00,    // "Ёж" in Windows-1251
      0x00,                // the one empty byte text
      0x2F, 0x04, 0x00, 0x00,  // "Я" in UTF-16LE
      0x00, 0x00,              // the one empty wide text
      0x79,                    // CRC-8 of the 22 bytes before
  };
  EXPECT_EQ(image.Finish(), expected);
}

TEST(ModuleImageContainerTest, TheBytePoolKeepsEachExactTextOnceTheWidePoolEachReference) {
  TModuleImageWriter image("POOL", 10, 0, 0);
  const std::size_t refs = image.Reserve(16);
  image.PoolAnsi(refs + 0, "admin");
  image.PoolAnsi(refs + 2, "Admin");  // a password never becomes the login's "admin"
  image.PoolAnsi(refs + 4, "admin");
  image.PoolAnsi(refs + 6, "");
  image.PoolWide(refs + 8, "Ab");
  image.PoolWide(refs + 10, "");
  image.PoolWide(refs + 12, "Ab");
  image.PoolWide(refs + 14, "");
  image.WritePools();
  const Bytes expected = {
      'P', 'O', 'O', 'L', 0x36, 0x00, 0x0A, 0x00, 0x00, 0x00,
      0x1A, 0x00, 0x20, 0x00, 0x1A, 0x00, 0x26, 0x00,  // byte references: 26, 32, 26, 38
      0x27, 0x00, 0x2D, 0x00, 0x2F, 0x00, 0x2D, 0x00,  // wide references: 39, 45, 47, 45
      'a', 'd', 'm', 'i', 'n', 0x00,                   // 26
      'A', 'd', 'm', 'i', 'n', 0x00,                   // 32
      0x00,                                            // 38: the empty text
      'A', 0x00, 'b', 0x00, 0x00, 0x00,                // 39
      0x00, 0x00,                                      // 45: the empty wide text
      'A', 0x00, 'b', 0x00, 0x00, 0x00,                // 47: the second reference's own entry
      0xC7,
  };
  const Bytes built = image.Finish();
  EXPECT_EQ(built, expected);

  const TModuleImageReader reader = TModuleImageReader::Open(built, {"POOL", 10, 0});
  EXPECT_EQ(reader.AnsiText(32), "Admin");
  EXPECT_EQ(reader.AnsiText(38), "");
  EXPECT_EQ(reader.WideText(47), "Ab");
}

TEST(ModuleImageContainerTest, TextsComeBackInEveryScript) {
  // Windows-1251 holds Russian; the wide texts hold anything, including a
  // character beyond U+FFFF (a surrogate pair).
  TModuleImageWriter image("TST1", 12, 0, 0);
  const std::uint16_t ansi = image.InlineAnsi("Светофор №1");
  const std::uint16_t wide = image.InlineWide("Перекрёсток ✓ 𝄞");
  const Bytes built = image.Finish();
  const TModuleImageReader reader = TModuleImageReader::Open(built, kTestFormat);
  EXPECT_EQ(reader.AnsiText(ansi), "Светофор №1");
  EXPECT_EQ(reader.WideText(wide), "Перекрёсток ✓ 𝄞");
  EXPECT_EQ(reader.AnsiText(0), "");
  EXPECT_EQ(reader.WideText(0), "");
}

TEST(ModuleImageContainerTest, AnImageBeyondSixteenBitOffsetsIsRefusedNotWrapped) {
  const std::string longText(70000, 'x');
  EXPECT_EQ(moduleImageResult([&] {
              TModuleImageWriter image("TST1", 12, 0, 0);
              image.InlineAnsi(longText);
              image.InlineAnsi("next");  // would start beyond 65535
            }),
            kModuleImageTooLargeText);
  EXPECT_EQ(moduleImageResult([&] {
              TModuleImageWriter image("TST1", 12, 0, 0);
              image.Out().zeros(0xFFFF - 12);  // with its check byte one too many
              image.Finish();
            }),
            kModuleImageTooLargeText);
  EXPECT_EQ(moduleImageResult([&] {
              TModuleImageWriter image("TST1", 12, 0, 0);
              image.Out().zeros(0xFFFF - 13);
              EXPECT_EQ(image.Finish().size(), 0xFFFFu);
            }),
            "");
  // A device with less memory sets its own limit.
  EXPECT_EQ(moduleImageResult([&] {
              TModuleImageWriter image("TST1", 12, 0, 0);
              image.Out().zeros(7936 - 12);
              image.Finish(7936);
            }),
            kModuleImageTooLargeText);
}

// A well-formed 16-byte test image: 12-byte header, a wide reference at 10,
// then "ok" inline.
Bytes smallImage() {
  TModuleImageWriter image("TST1", 12, 0, 3);
  image.PutOffsetAt(10, image.InlineAnsi("ok"));
  return image.Finish();
}

std::string openError(const Bytes& bytes) {
  return moduleImageResult([&] { TModuleImageReader::Open(bytes, kTestFormat); });
}

TEST(ModuleImageContainerTest, TheReaderChecksInItsOrder) {
  const Bytes good = smallImage();
  ASSERT_EQ(good.size(), 16u);
  struct Case {
    const char* name;
    Bytes bytes;
    std::string expected;
  };
  auto withByte = [&](std::size_t at, std::uint8_t v, bool reframe) {
    Bytes b = good;
    b[at] = v;
    return reframe ? framed(test::unframed(b)) : b;
  };
  Bytes longer = good;
  longer.insert(longer.end(), {1, 2, 3, 4});
  Bytes sizeBelowHeader = good;
  sizeBelowHeader[4] = 12;  // header + 0: no room for the check byte
  Bytes sizeBeyondBytes = good;
  sizeBeyondBytes[4] = 17;
  const Case cases[] = {
      {"shorter than the header, even with a bad signature", Bytes(good.begin(), good.begin() + 11),
       kModuleImageTooSmallText},
      {"stored size below header + 1", sizeBelowHeader, kModuleImageSizeText},
      {"stored size beyond the bytes", sizeBeyondBytes, kModuleImageSizeText},
      {"a changed byte before a bad signature", withByte(0, 'X', false), kModuleImageChecksumText},
      {"the check byte changed", withByte(15, good[15] ^ 1, false), kModuleImageChecksumText},
      {"signature", withByte(3, '2', true), kModuleImageSignatureText},
      {"version 4", withByte(9, 4, true), NewerVersionText(4)},
      {"version 3", withByte(9, 3, true), ""},
      {"four bytes after the stored size", longer, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(openError(c.bytes), c.expected) << c.name;
}

TEST(ModuleImageContainerTest, AShorterStoredHeaderReadsItsMissingFieldsAsZero) {
  Bytes image = test::unframed(smallImage());
  image[6] = 10;  // the header ends before the reference at 10
  const TModuleImageReader reader = TModuleImageReader::Open(framed(image), kTestFormat);
  EXPECT_EQ(reader.HeaderU16(10), 0);
  EXPECT_EQ(reader.HeaderU16(4), 16);
  EXPECT_EQ(reader.Version(), 3);

  image[6] = 9;  // even the version is missing
  EXPECT_EQ(TModuleImageReader::Open(framed(image), kTestFormat).Version(), 0);
}

TEST(ModuleImageContainerTest, EveryReadStaysInsideTheImageBeforeItsCheckByte) {
  // 12-byte header, "ab" without its zero, then the check byte (which may
  // well be 0: it is not part of any text).
  Bytes body = {'T', 'S', 'T', '1', 0, 0, 12, 0, 0, 0, 0, 0, 'a', 'b'};
  const Bytes bytes = framed(body);
  const TModuleImageReader reader = TModuleImageReader::Open(bytes, kTestFormat);
  EXPECT_EQ(reader.DataSize(), 14u);

  auto error = [](const std::function<void()>& read) { return moduleImageResult(read); };
  EXPECT_EQ(error([&] { reader.AnsiText(12); }), "Ansi string from 12 out of size");
  EXPECT_EQ(error([&] { reader.AnsiText(14); }), "Ansi string from 14 out of size");
  EXPECT_EQ(error([&] { reader.AnsiText(65535); }), "Ansi string from 65535 out of size");
  EXPECT_EQ(error([&] { reader.WideText(12); }), "Wide string from 12 out of size");
  EXPECT_EQ(error([&] { reader.WideText(13); }), "Wide string from 13 out of size");
  EXPECT_EQ(error([&] { reader.Block(13, 2); }), "Block from 13 out of size");
  EXPECT_EQ(error([&] { reader.Block(15, 0); }), "Block from 15 out of size");
  EXPECT_EQ(error([&] { EXPECT_EQ(reader.Block(12, 2).u16(), 0x6261); }), "");
  // A table's count byte and records must both fit: 'a' (97) records of 1 byte
  // do not.
  std::size_t count = 99;
  EXPECT_EQ(error([&] { reader.Table(12, 1, count); }), "Block from 13 out of size");
  EXPECT_EQ(error([&] { reader.Table(14, 0, count); }), "Block from 14 out of size");
  // Offset 0 is an absent table.
  EXPECT_EQ(error([&] { EXPECT_TRUE(reader.Table(0, 6, count).atEnd()); }), "");
  EXPECT_EQ(count, 0u);
}

TEST(ModuleImageContainerTest, HostileCopiesOfASmallImageAnswerTexts) {
  test::expectHostileImagesAnswerTexts(smallImage(), [](const Bytes& bytes) {
    return moduleImageResult([&] {
      const TModuleImageReader reader = TModuleImageReader::Open(bytes, kTestFormat);
      reader.AnsiText(reader.HeaderU16(10));
    });
  });
}

TEST(ModuleImageContainerTest, AFailureWithoutATextIsAnUnknownError) {
  EXPECT_EQ(moduleImageResult([] { throw EModuleImageError(""); }), kModuleImageUnknownErrorText);
  EXPECT_EQ(moduleImageResult([] { throw 42; }), kModuleImageUnknownErrorText);
}

}  // namespace
}  // namespace lir
