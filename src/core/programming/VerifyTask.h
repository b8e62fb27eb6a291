#pragma once
// Asks the device to compare a range of its memory with a CRC-32.

#include <cstdint>
#include <string>

#include "core/programming/ProgTask.h"

namespace lir {

class TVerifyTask : public TProgTask {
 public:
  TVerifyTask(std::uint8_t command, std::string taskName, std::uint32_t address, std::uint32_t size,
              std::uint32_t checksum);

  void BuildData(ByteWriter& out) override;
  TTaskState ParseReply(std::span<const std::uint8_t> data, std::string& errorText) override;

  std::uint32_t Address() const { return address_; }
  std::uint32_t Size() const { return size_; }
  std::uint32_t Checksum() const { return checksum_; }

 private:
  std::uint32_t address_;
  std::uint32_t size_;
  std::uint32_t checksum_;
};

}  // namespace lir
