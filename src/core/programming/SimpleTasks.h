#pragma once
// The tasks whose request carries no data and whose reply finishes them.

#include <cstdint>
#include <string>

#include "core/programming/ProgTask.h"
#include "core/programming/ProtocolCommands.h"

namespace lir {

class TSimpleProgTask : public TProgTask {
 public:
  using TProgTask::TProgTask;
  void BuildData(ByteWriter& out) override;
  TTaskState ParseReply(std::span<const std::uint8_t> data, std::string& errorText) override;

 protected:
  // Takes what the reply carries; answers false when the reply is too short
  // to be an answer at all.
  virtual bool HandleData(std::span<const std::uint8_t> data) = 0;
};

// Any reply with the right command finishes it (restarts and the like).
class TCommandTask : public TSimpleProgTask {
 public:
  using TSimpleProgTask::TSimpleProgTask;

 protected:
  bool HandleData(std::span<const std::uint8_t>) override { return true; }
};

// Asks the device for a size: the first four reply bytes. A device that
// answers 0 cannot be worked with, so 0 fails the task.
class TGetPackMaxSizeTask : public TSimpleProgTask {
 public:
  TGetPackMaxSizeTask();
  explicit TGetPackMaxSizeTask(std::uint8_t command);

  std::uint32_t Value() const { return value_; }
  TTaskState ParseReply(std::span<const std::uint8_t> data, std::string& errorText) override;

 protected:
  bool HandleData(std::span<const std::uint8_t> data) override;

 private:
  std::uint32_t value_ = 0;
};

// The maximum configuration size, asked with the main controller's or the HRZ
// device's command.
class TGetMaxConfigSize : public TGetPackMaxSizeTask {
 public:
  explicit TGetMaxConfigSize(std::uint8_t command) : TGetPackMaxSizeTask(command) {}
};

}  // namespace lir
