/*
 * Builds the verify request of address, size and checksum, and checks the device's reply of
 * address, size and status against them.
 */
#include "core/programming/VerifyTask.h"

#include "core/common/Format.h"

namespace lir {

TVerifyTask::TVerifyTask(std::uint8_t command, std::string taskName, std::uint32_t address, std::uint32_t size,
                         std::uint32_t checksum)
    : TProgTask(command, std::move(taskName)), address_(address), size_(size), checksum_(checksum) {}

void TVerifyTask::BuildData(ByteWriter& out) {
  out.u32(address_);
  out.u32(size_);
  out.u32(checksum_);
}

TTaskState TVerifyTask::ParseReply(std::span<const std::uint8_t> data, std::string& errorText) {
  // A reply shorter than address, size and status leaves the task in its current state.
  if (data.size() < 9) return State();
  ByteReader reply(data);
  const std::uint32_t address = reply.u32();
  const std::uint32_t size = reply.u32();
  const std::int8_t status = reply.i8();
  // The status is checked first; its message names the requested size and address, not the echoed
  // ones.
  if (status != 0) {
    errorText = sformat("ошибка верификации (%d) [%u байт в адрес %u]", status, size_, address_);
    return TTaskState::tsFailed;
  }
  if (address != address_) {
    errorText = sformat("на команду верификации вернулся другой адрес: %u вместо %u", address, address_);
    return TTaskState::tsFailed;
  }
  if (size != size_) {
    errorText = sformat("на команду верификации вернулся другой размер: %u вместо %u", size, size_);
    return TTaskState::tsFailed;
  }
  // Only a zero status with the same address and size completes the task.
  return TTaskState::tsDone;
}

}  // namespace lir
