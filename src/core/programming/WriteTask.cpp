/*
 * Sends a byte buffer to the device piece by piece, advancing only on a reply that echoes the
 * piece's address and size with a zero status. BuildData sends the current piece. ParseReply
 * checks the answer and moves address_ and chunkSize_ on to the next piece until the whole buffer
 * is written.
 */
#include "core/programming/WriteTask.h"

#include <algorithm>
#include <stdexcept>

#include "core/common/Format.h"
#include "core/programming/Packet.h"

namespace lir {

namespace {
// The status a device gives when it takes no writes while it controls the lights.
constexpr std::int8_t kStatusNotSwitchedOff = -6;
}  // namespace

TWriteTask::TWriteTask(std::uint8_t command, TProgressHandler onProgress, std::string taskName,
                       std::uint32_t maxChunk, std::uint32_t startAddress, std::span<const std::uint8_t> data)
    : TProgTask(command, std::move(taskName)),
      OnProgress(std::move(onProgress)),
      startAddress_(startAddress),
      address_(startAddress),
      data_(data.begin(), data.end()),
      maxChunk_(std::clamp<std::uint32_t>(maxChunk, 1, kLargestWritePiece)) {
  if (data.size() > UINT32_MAX) throw std::length_error("write task: too many bytes");
  total_ = static_cast<std::uint32_t>(data.size());
  // Empty data gives a zero-size first piece.
  chunkSize_ = std::min(maxChunk_, total_);
}

void TWriteTask::BuildData(ByteWriter& out) {
  out.u32(address_);
  out.u32(chunkSize_);
  // The piece starts at address_ - startAddress_ within the copied buffer.
  out.bytes(std::span<const std::uint8_t>(data_).subspan(address_ - startAddress_, chunkSize_));
}

TTaskState TWriteTask::ParseReply(std::span<const std::uint8_t> data, std::string& errorText) {
  if (data.size() < 9) return State();
  ByteReader reply(data);
  const std::uint32_t address = reply.u32();
  const std::uint32_t count = reply.u32();
  const std::int8_t status = reply.i8();
  if (status != 0) {
    errorText = status == kStatusNotSwitchedOff
                    ? std::string("для записи переведите устройство в режим ОС (отключенное состояние)")
                    : sformat("ошибка записи (%d): запись %u байт в адрес %u", status, chunkSize_, address_);
    return TTaskState::tsFailed;
  }
  if (address != address_) {
    errorText = sformat("на команду записи вернулся другой адрес: %u вместо %u", address, address_);
    return TTaskState::tsFailed;
  }
  if (count != chunkSize_) {
    errorText = sformat("на команду записи вернулся другой размер: %u вместо %u", count, chunkSize_);
    return TTaskState::tsFailed;
  }
  // The offset passed is that of the acknowledged piece, taken before address_ advances, so the
  // first reply reports 0.
  if (OnProgress) OnProgress(*this, 0, address_ - startAddress_, total_);
  // Computed in 64 bits so a range ending at 2^32 does not wrap. Example: start 0x1000 with 10000
  // bytes and maxChunk 4096 gives pieces of 4096, 4096 and 1808 bytes at 0x1000, 0x2000 and
  // 0x3000. The third ends at 14096, which equals last, so the task is done.
  const std::uint64_t end = std::uint64_t{address_} + chunkSize_;
  const std::uint64_t last = std::uint64_t{startAddress_} + total_;
  if (end >= last) return TTaskState::tsDone;
  ResetAttempts();
  address_ += chunkSize_;
  chunkSize_ = std::min(maxChunk_, static_cast<std::uint32_t>(last - address_));
  // The task is not done yet; it keeps its state, and the next piece goes out at the device's next
  // poll.
  return State();
}

}  // namespace lir
