// The compressed container: its bytes written out from the layout, round
// trips through libbz2, every stored size checked, and damaged containers.
#include <gtest/gtest.h>

#include <bzlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/moduledevices/documents/BzxContainer.h"

namespace lir {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The bzip2 streams at block size level 1 of "" and of "ab".
const Bytes kEmptyStream = {0x42, 0x5A, 0x68, 0x31, 0x17, 0x72, 0x45, 0x38, 0x50, 0x90, 0x00, 0x00, 0x00, 0x00};
const Bytes kAbStream = {0x42, 0x5A, 0x68, 0x31, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0xE9, 0x93, 0xFD,
                         0xCD, 0x00, 0x00, 0x00, 0x01, 0x00, 0x30, 0x00, 0x20, 0x00, 0x21, 0x00, 0x82,
                         0xB1, 0x77, 0x24, 0x53, 0x85, 0x09, 0x0E, 0x99, 0x3F, 0xDC, 0xD0};

// A container of one chunk, written out from the layout.
Bytes container(std::uint32_t dataSize, std::uint32_t lastBlock, const Bytes& stream) {
  ByteWriter w;
  w.bytes("BZX ");                                          // magic
  w.u32(1);                                                 // version
  w.u32(static_cast<std::uint32_t>(24 + stream.size()));    // whole container
  w.u32(dataSize);                                          // uncompressed data
  w.u32(static_cast<std::uint32_t>(stream.size()));         // compressed data of the chunk
  w.u32(lastBlock);                                         // last input block
  w.bytes(stream);
  return w.take();
}

std::uint32_t field32(const Bytes& b, std::size_t at) {
  ByteReader in(b);
  in.seek(at);
  return in.u32();
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Answers the error text, or "" with the data in out.
std::string unpack(const Bytes& bytes, Bytes& out, std::size_t cap = kBzxDefaultDataCap) {
  try {
    out = decompressBzx(bytes, cap);
    return "";
  } catch (const EBzxError& e) {
    return e.what();
  }
}

TEST(BzxContainerTest, SmallDataIsWrittenAsTheLayoutSays) {
  EXPECT_EQ(compressBzx({}), container(0, 0, kEmptyStream));
  EXPECT_EQ(compressBzx(bytesOf("ab")), container(2, 2, kAbStream));
  Bytes out;
  ASSERT_EQ(unpack(container(2, 2, kAbStream), out), "");
  EXPECT_EQ(out, bytesOf("ab"));
}

// Data of a given size: text that compresses well, or bytes that hardly do.
Bytes sample(std::size_t size, bool noisy) {
  Bytes data(size);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    data[i] = noisy ? static_cast<std::uint8_t>(x >> 24) : static_cast<std::uint8_t>("Север Юг "[i % 9]);
  }
  return data;
}

TEST(BzxContainerTest, DataOfEverySizeComesBackWithItsLastInputBlockRecorded) {
  struct Case {
    std::size_t size;
    bool noisy;
    std::uint32_t lastBlock;
  };
  const Case cases[] = {
      {1, false, 1},           {5000, false, 5000},      {131072, false, 131072},
      {131073, false, 1},      {300000, true, 37856},    {1 << 20, false, 131072},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes data = sample(c.size, c.noisy);
    const Bytes packed = compressBzx(data);
    EXPECT_EQ(field32(packed, 8), packed.size());
    EXPECT_EQ(field32(packed, 12), c.size);
    EXPECT_EQ(field32(packed, 16), packed.size() - 24);
    EXPECT_EQ(field32(packed, 20), c.lastBlock);
    // The chunk is libbz2's own stream of the data.
    std::vector<char> expected(c.size + c.size / 100 + 600);
    auto length = static_cast<unsigned>(expected.size());
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(expected.data(), &length,
                                       reinterpret_cast<char*>(const_cast<std::uint8_t*>(data.data())),
                                       static_cast<unsigned>(data.size()), 1, 0, 0),
              BZ_OK);
    EXPECT_TRUE(Bytes(packed.begin() + 24, packed.end()) == Bytes(expected.begin(), expected.begin() + length));
    Bytes out;
    ASSERT_EQ(unpack(packed, out), "");
    EXPECT_TRUE(out == data);
  }
}

TEST(BzxContainerTest, ChunksFollowOneAnotherAndAnEmptyChunkIsSkipped) {
  ByteWriter w;
  w.bytes("BZX ");
  w.u32(1);
  w.u32(static_cast<std::uint32_t>(16 + 8 + kAbStream.size() + 8 + 8 + kAbStream.size()));
  w.u32(4);
  w.u32(static_cast<std::uint32_t>(kAbStream.size())), w.u32(2), w.bytes(kAbStream);
  w.u32(0), w.u32(0);  // an empty chunk
  w.u32(static_cast<std::uint32_t>(kAbStream.size())), w.u32(2), w.bytes(kAbStream);
  Bytes out;
  ASSERT_EQ(unpack(w.take(), out), "");
  EXPECT_EQ(out, bytesOf("abab"));
}

TEST(BzxContainerTest, EveryStoredSizeIsChecked) {
  const Bytes good = container(2, 2, kAbStream);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
    std::string expected;
  };
  const Case cases[] = {
      {"another magic", [](Bytes& b) { b[3] = 'Z'; }, kBzxHeaderText},
      {"version 2", [](Bytes& b) { put32(b, 4, 2); }, kBzxHeaderText},
      {"a container size one too large", [](Bytes& b) { put32(b, 8, 62); }, kBzxSizeText},
      {"a container size one too small", [](Bytes& b) { put32(b, 8, 60); }, kBzxSizeText},
      {"a data size one too large", [](Bytes& b) { put32(b, 12, 3); }, kBzxTruncatedText},
      {"a data size one too small", [](Bytes& b) { put32(b, 12, 1); }, kBzxSizeText},
      {"a data size of the maximum", [](Bytes& b) { put32(b, 12, 0xFFFFFFFF); }, kBzxSizeText},
      {"an input block above 131072", [](Bytes& b) { put32(b, 20, 131073); }, kBzxSizeText},
      {"a chunk past the end", [](Bytes& b) { put32(b, 16, 38); }, kBzxTruncatedText},
      {"a chunk of the maximum", [](Bytes& b) { put32(b, 16, 0xFFFFFFFF); }, kBzxTruncatedText},
      {"a chunk that cuts its stream", [](Bytes& b) { put32(b, 16, 36); }, kBzxTruncatedText},
      {"bytes after the stream inside its chunk",
       [](Bytes& b) {
         b.insert(b.end(), {1, 2, 3});
         put32(b, 8, 64);
         put32(b, 16, 40);
       },
       kBzxSizeText},
      {"half a chunk header after the chunk",
       [](Bytes& b) {
         b.insert(b.end(), {0, 0, 0, 0});
         put32(b, 8, 65);
       },
       kBzxTruncatedText},
      {"a stream that is not bzip2", [](Bytes& b) { b[24] = 'X'; }, sformat(kBzxLibraryErrorText, BZ_DATA_ERROR_MAGIC)},
      {"a damaged block", [](Bytes& b) { b[30] ^= 0x10; }, sformat(kBzxLibraryErrorText, BZ_DATA_ERROR)},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.change(bytes);
    Bytes out;
    EXPECT_EQ(unpack(bytes, out), c.expected) << c.name;
  }
  // A zero input block stored by an older writer no longer matters: the
  // output pieces are the reader's own.
  Bytes zeroBlock = good;
  put32(zeroBlock, 20, 0);
  Bytes out;
  ASSERT_EQ(unpack(zeroBlock, out), "");
  EXPECT_EQ(out, bytesOf("ab"));
}

TEST(BzxContainerTest, OutputStopsAtTheStoredSizeAndTheCap) {
  // A megabyte of zeros packs into a few dozen bytes.
  const Bytes bomb = compressBzx(Bytes(1 << 20, 0));
  ASSERT_LT(bomb.size(), 100u);
  Bytes out;
  EXPECT_EQ(unpack(bomb, out, (1 << 20) - 1), kBzxSizeText);  // above the caller's cap: refused before inflating
  Bytes understated = bomb;
  put32(understated, 12, 1000);
  EXPECT_EQ(unpack(understated, out), kBzxSizeText);  // stops at the first piece beyond 1000 bytes
  ASSERT_EQ(unpack(bomb, out, 1 << 20), "");
  EXPECT_EQ(out.size(), 1u << 20);
}

TEST(BzxContainerTest, HostileContainersAnswerTexts) {
  const Bytes data = sample(700, false);
  const Bytes good = compressBzx(data);
  // Cut at every length, once as it is and once with the sizes made to
  // agree with the cut, so the stream itself runs out.
  for (std::size_t length = 0; length < good.size(); ++length) {
    Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    Bytes out;
    ASSERT_NE(unpack(cut, out), "") << "cut at " << length;
    if (length >= 24) {
      put32(cut, 8, static_cast<std::uint32_t>(length));
      put32(cut, 16, static_cast<std::uint32_t>(length - 24));
      ASSERT_NE(unpack(cut, out), "") << "cut and sized at " << length;
    }
  }
  // Every byte flipped: an error text, or the very data when the flip fell
  // on what the reader does not need (a smaller input block, padding bits).
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      Bytes changed = good;
      changed[i] ^= mask;
      Bytes out;
      const std::string error = unpack(changed, out);
      if (error.empty()) {
        ASSERT_TRUE(out == data) << "byte " << i << " ^ " << int(mask);
      }
    }
  }
}

}  // namespace
}  // namespace lir
