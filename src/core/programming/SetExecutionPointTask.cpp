/*
 * Sends the program's entry address as one 32-bit value. The first reply byte is read as a signed
 * status: 0 finishes the task, and any other value fails it with that number in the text.
 */
#include "core/programming/SetExecutionPointTask.h"

#include "core/common/Format.h"
#include "core/programming/ProtocolCommands.h"

namespace lir {

TSetExecutionPointTask::TSetExecutionPointTask(std::uint32_t address)
    : TProgTask(command::kSetEntryPoint, "запись точки входа в программу"), address_(address) {}

void TSetExecutionPointTask::BuildData(ByteWriter& out) { out.u32(address_); }

TTaskState TSetExecutionPointTask::ParseReply(std::span<const std::uint8_t> data, std::string& errorText) {
  if (data.empty()) return State();
  const auto status = static_cast<std::int8_t>(data[0]);
  if (status == 0) return TTaskState::tsDone;
  errorText = sformat("ошибка записи точки входа в программу (%d)", status);
  return TTaskState::tsFailed;
}

}  // namespace lir
