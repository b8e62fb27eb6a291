#include "core/moduledevices/documents/BzxContainer.h"

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <climits>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"

namespace lir {

namespace {

constexpr std::uint8_t kMagic[4] = {'B', 'Z', 'X', ' '};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kSizeField = 8;
constexpr std::size_t kPackedField = 16;
constexpr std::size_t kBlockField = 20;

// bzip2 at block size level 1 (100 000 bytes), quiet, default work factor.
constexpr int kBlockSize100k = 1;
constexpr int kVerbosity = 0;
constexpr int kWorkFactor = 0;
// The writer's output buffer: what one input block can grow to (a tenth
// more, plus 600 bytes), so a block never needs more than one flush.
constexpr std::size_t kCompressOutput = kBzxInputBlock + kBzxInputBlock / 10 + 600;
// The reader's output piece; the stored block size is not trusted for it.
constexpr std::size_t kDecompressOutput = 64 * 1024;

[[noreturn]] void fail(const char* text) { throw EBzxError(text); }
[[noreturn]] void failLibrary(int code) { throw EBzxError(sformat(kBzxLibraryErrorText, code)); }

char* inputBytes(std::span<const std::uint8_t> bytes) {
  // libbz2 reads through a non-const pointer but never writes the input.
  return reinterpret_cast<char*>(const_cast<std::uint8_t*>(bytes.data()));
}

// One bzip2 stream that is always ended, however the work stops.
class TCompressor {
 public:
  TCompressor() {
    const int result = BZ2_bzCompressInit(&stream_, kBlockSize100k, kVerbosity, kWorkFactor);
    if (result != BZ_OK) failLibrary(result);
  }
  ~TCompressor() { BZ2_bzCompressEnd(&stream_); }
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;

  bz_stream& Stream() { return stream_; }

 private:
  bz_stream stream_{};
};

class TDecompressor {
 public:
  TDecompressor() {
    const int result = BZ2_bzDecompressInit(&stream_, kVerbosity, 0);
    if (result != BZ_OK) failLibrary(result);
  }
  ~TDecompressor() { BZ2_bzDecompressEnd(&stream_); }
  TDecompressor(const TDecompressor&) = delete;
  TDecompressor& operator=(const TDecompressor&) = delete;

  bz_stream& Stream() { return stream_; }

 private:
  bz_stream stream_{};
};

// Appends the bytes of one whole bzip2 stream to out, never beyond limit.
void inflateStream(std::span<const std::uint8_t> packed, std::size_t limit, std::vector<std::uint8_t>& out) {
  TDecompressor decompressor;
  bz_stream& s = decompressor.Stream();
  s.next_in = inputBytes(packed);
  s.avail_in = static_cast<unsigned>(packed.size());
  std::array<char, kDecompressOutput> piece;
  for (;;) {
    const unsigned inputBefore = s.avail_in;
    s.next_out = piece.data();
    s.avail_out = static_cast<unsigned>(piece.size());
    const int result = BZ2_bzDecompress(&s);
    if (result < 0) failLibrary(result);
    const std::size_t produced = piece.size() - s.avail_out;
    if (produced > limit - out.size()) fail(kBzxSizeText);
    out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(produced));
    if (result == BZ_STREAM_END) {
      // The chunk's size must be the stream's own.
      if (s.avail_in != 0) fail(kBzxSizeText);
      return;
    }
    // With its input used up and nothing more to give, the stream was cut.
    if (produced == 0 && (s.avail_in == 0 || s.avail_in == inputBefore)) fail(kBzxTruncatedText);
  }
}

}  // namespace

std::vector<std::uint8_t> compressBzx(std::span<const std::uint8_t> data) {
  if (data.size() > UINT32_MAX - kBzxHeaderSize) fail(kBzxSizeText);
  ByteWriter out;
  out.bytes(kMagic);
  out.u32(kVersion);
  out.u32(0);  // container size, known at the end
  out.u32(static_cast<std::uint32_t>(data.size()));
  out.u32(0);  // compressed size
  out.u32(0);  // last input block

  TCompressor compressor;
  bz_stream& s = compressor.Stream();
  std::vector<char> buffer(kCompressOutput);
  const auto flush = [&] {
    const std::size_t n = buffer.size() - s.avail_out;
    out.bytes(std::span(reinterpret_cast<const std::uint8_t*>(buffer.data()), n));
    s.next_out = buffer.data();
    s.avail_out = static_cast<unsigned>(buffer.size());
  };
  s.next_out = buffer.data();
  s.avail_out = static_cast<unsigned>(buffer.size());

  std::size_t lastBlock = 0;
  for (std::size_t at = 0; at < data.size(); at += lastBlock) {
    lastBlock = std::min(kBzxInputBlock, data.size() - at);
    const std::span<const std::uint8_t> block = data.subspan(at, lastBlock);
    s.next_in = inputBytes(block);
    s.avail_in = static_cast<unsigned>(block.size());
    while (s.avail_in > 0) {
      const int result = BZ2_bzCompress(&s, BZ_RUN);
      if (result != BZ_RUN_OK) failLibrary(result);
      if (s.avail_out == 0) flush();
    }
  }
  for (;;) {
    const int result = BZ2_bzCompress(&s, BZ_FINISH);
    if (result < 0) failLibrary(result);
    if (result == BZ_STREAM_END) break;
    if (s.avail_out == 0) flush();
  }
  flush();

  const std::size_t size = out.size();
  if (size > UINT32_MAX) fail(kBzxSizeText);
  out.putU32At(kSizeField, static_cast<std::uint32_t>(size));
  out.putU32At(kPackedField, static_cast<std::uint32_t>(size - kBzxHeaderSize - kBzxChunkHeaderSize));
  out.putU32At(kBlockField, static_cast<std::uint32_t>(lastBlock));
  return out.take();
}

std::vector<std::uint8_t> decompressBzx(std::span<const std::uint8_t> container, std::size_t dataCap) {
  if (container.size() < kBzxHeaderSize) fail(kBzxHeaderText);
  ByteReader in(container);
  if (!std::ranges::equal(in.view(sizeof kMagic), kMagic) || in.u32() != kVersion) fail(kBzxHeaderText);
  if (in.u32() != container.size()) fail(kBzxSizeText);
  const std::size_t dataSize = in.u32();
  if (dataSize > dataCap) fail(kBzxSizeText);

  std::vector<std::uint8_t> out;
  while (!in.atEnd()) {
    if (in.remaining() < kBzxChunkHeaderSize) fail(kBzxTruncatedText);
    const std::size_t packed = in.u32();
    if (in.u32() > kBzxInputBlock) fail(kBzxSizeText);
    if (packed > in.remaining()) fail(kBzxTruncatedText);
    if (packed == 0) continue;
    inflateStream(in.view(packed), dataSize, out);
  }
  if (out.size() != dataSize) fail(kBzxTruncatedText);
  return out;
}

}  // namespace lir
