#pragma once
// Reads the device's configuration in pieces into a buffer of Limit bytes.
// Once the image's header has arrived its own length field says how much there
// is, so a short image does not cost a read of the whole memory.

#include <cstdint>
#include <string>
#include <vector>

#include "core/programming/ProgTask.h"

namespace lir {

class TReadConfigTask : public TProgTask {
 public:
  // maxChunk is the device's piece size; it is bounded to what one reply can
  // carry (1 .. 16366 bytes).
  TReadConfigTask(std::uint8_t command, TProgressHandler onProgress, std::string taskName, std::uint32_t maxChunk,
                  std::uint32_t limit);

  void BuildData(ByteWriter& out) override;
  TTaskState ParseReply(std::span<const std::uint8_t> data, std::string& errorText) override;

  std::uint32_t Offset() const { return offset_; }
  std::uint32_t Limit() const { return limit_; }
  std::uint32_t Expected() const { return expected_; }
  std::uint32_t Requested() const { return requested_; }
  std::uint32_t MaxChunk() const { return maxChunk_; }
  // Limit bytes; the first Offset of them have been read.
  const std::vector<std::uint8_t>& Buffer() const { return buffer_; }

  TProgressHandler OnProgress;

 private:
  // The image's length from its header, when the header is one we know.
  void TakeLengthFromHeader();

  std::uint32_t offset_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::uint32_t limit_;
  std::uint32_t expected_;
  std::uint32_t maxChunk_;
  std::uint32_t requested_ = 0;
};

}  // namespace lir
