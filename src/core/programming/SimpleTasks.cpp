/*
 * Base of the requests without data. A reply that HandleData accepts finishes the task; one it
 * rejects leaves the present state. The size task reads a 32-bit value, and its ParseReply turns a
 * reported 0 into a failure after the base has judged the reply done.
 */
#include "core/programming/SimpleTasks.h"

#include "core/common/Format.h"

namespace lir {

namespace {
constexpr const char* kPacketSizeTaskName = "запрос максимального размера пакета";
}

void TSimpleProgTask::BuildData(ByteWriter&) {}

TTaskState TSimpleProgTask::ParseReply(std::span<const std::uint8_t> data, std::string& errorText) {
  errorText.clear();
  if (!HandleData(data)) return State();
  return TTaskState::tsDone;
}

TGetPackMaxSizeTask::TGetPackMaxSizeTask() : TGetPackMaxSizeTask(command::kGetPacketSize) {}

TGetPackMaxSizeTask::TGetPackMaxSizeTask(std::uint8_t command) : TSimpleProgTask(command, kPacketSizeTaskName) {}

bool TGetPackMaxSizeTask::HandleData(std::span<const std::uint8_t> data) {
  if (data.size() < 4) return false;
  value_ = ByteReader(data).u32();
  return true;
}

TTaskState TGetPackMaxSizeTask::ParseReply(std::span<const std::uint8_t> data, std::string& errorText) {
  const TTaskState state = TSimpleProgTask::ParseReply(data, errorText);
  // value_ is checked only on tsDone, since a rejected short reply leaves it as it was.
  if (state == TTaskState::tsDone && value_ == 0) {
    errorText = "устройство сообщило размер 0";
    return TTaskState::tsFailed;
  }
  return state;
}

}  // namespace lir
