#pragma once
// Writes bytes into the device in pieces: each request carries the address,
// the piece size and the piece; each good reply moves on to the next piece,
// which goes out at the device's next poll.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/programming/ProgTask.h"

namespace lir {

class TWriteTask : public TProgTask {
 public:
  // maxChunk is the device's piece size; it is bounded to what one request
  // can carry (1 .. 16375 bytes).
  TWriteTask(std::uint8_t command, TProgressHandler onProgress, std::string taskName, std::uint32_t maxChunk,
             std::uint32_t startAddress, std::span<const std::uint8_t> data);

  void BuildData(ByteWriter& out) override;
  TTaskState ParseReply(std::span<const std::uint8_t> data, std::string& errorText) override;

  std::uint32_t StartAddress() const { return startAddress_; }
  std::uint32_t Address() const { return address_; }
  std::uint32_t ChunkSize() const { return chunkSize_; }
  std::uint32_t Total() const { return total_; }
  std::uint32_t MaxChunk() const { return maxChunk_; }

  TProgressHandler OnProgress;

 private:
  std::uint32_t startAddress_;
  std::uint32_t address_;
  std::uint32_t chunkSize_;
  std::vector<std::uint8_t> data_;
  std::uint32_t total_;
  std::uint32_t maxChunk_;
};

}  // namespace lir
