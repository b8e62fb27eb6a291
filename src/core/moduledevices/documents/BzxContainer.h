#pragma once
// The compressed container in which module images keep their small XML
// documents: a header, then chunks of bzip2 data, all little-endian.
//
//   bytes 0-3    "BZX " (42 5A 58 20)
//   bytes 4-7    version, 1
//   bytes 8-11   size of the whole container
//   bytes 12-15  size of the uncompressed data
//   then chunks, each:
//     4 bytes    size of the compressed data that follows
//     4 bytes    size of the last input block the writer fed (at most 131072)
//     ...        one bzip2 stream
//
// The writer puts everything into one chunk, compressed by libbz2 at block
// size level 1. The reader takes any number of chunks (a chunk of size 0 is
// skipped) and believes no stored size: the container size must be the bytes
// at hand, each chunk must lie inside them and hold exactly one whole stream,
// and the output must come to the stored data size, which may not exceed the
// caller's cap. Output is produced in fixed pieces, so a hostile container
// neither makes the reader loop nor grow beyond that cap.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace lir {

class EBzxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A negative result of the compression library, with its code.
inline constexpr const char* kBzxLibraryErrorText = "error %d";
// No magic, another version, or fewer bytes than the header.
inline constexpr const char* kBzxHeaderText = "Invalid BZX header";
// A stored size that disagrees with the bytes: the container size, a data
// size above the cap, an input block above 131072, a stream with bytes after
// its end or output beyond the data size.
inline constexpr const char* kBzxSizeText = "Invalid BZX size";
// A chunk or a stream that stops before its end.
inline constexpr const char* kBzxTruncatedText = "BZX data truncated";

inline constexpr std::size_t kBzxHeaderSize = 16;
inline constexpr std::size_t kBzxChunkHeaderSize = 8;
// The writer's input block, and so the largest block size a chunk records.
inline constexpr std::size_t kBzxInputBlock = 131072;
// The largest uncompressed size a reader accepts unless told otherwise.
inline constexpr std::size_t kBzxDefaultDataCap = std::size_t{16} << 20;

// Throws EBzxError on a library failure.
std::vector<std::uint8_t> compressBzx(std::span<const std::uint8_t> data);

// Throws EBzxError with one of the texts above.
std::vector<std::uint8_t> decompressBzx(std::span<const std::uint8_t> container,
                                        std::size_t dataCap = kBzxDefaultDataCap);

}  // namespace lir
