#pragma once
// Tells the device where its new program starts.

#include <cstdint>
#include <string>

#include "core/programming/ProgTask.h"

namespace lir {

class TSetExecutionPointTask : public TProgTask {
 public:
  explicit TSetExecutionPointTask(std::uint32_t address);

  void BuildData(ByteWriter& out) override;
  TTaskState ParseReply(std::span<const std::uint8_t> data, std::string& errorText) override;

  std::uint32_t Address() const { return address_; }

 private:
  std::uint32_t address_;
};

}  // namespace lir
