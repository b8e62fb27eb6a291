/*
 * Reads a configuration image piece by piece. BuildData asks for the next piece at offset_;
 * ParseReply checks the echoed offset and count, copies the bytes into buffer_ and advances. Once
 * more than seven bytes are in, a recognised header lowers expected_ from limit_ to the image's
 * own length. Each accepted piece that leaves more to read resets the attempts and reports
 * progress.
 */
#include "core/programming/ReadConfigTask.h"

#include <algorithm>
#include <cstring>

#include "core/common/Format.h"
#include "core/programming/Packet.h"

namespace lir {

TReadConfigTask::TReadConfigTask(std::uint8_t command, TProgressHandler onProgress, std::string taskName,
                                 std::uint32_t maxChunk, std::uint32_t limit)
    : TProgTask(command, std::move(taskName)),
      OnProgress(std::move(onProgress)),
      buffer_(limit, 0),
      limit_(limit),
      expected_(limit),
      maxChunk_(std::clamp<std::uint32_t>(maxChunk, 1, kLargestReadPiece)) {}

void TReadConfigTask::BuildData(ByteWriter& out) {
  // Example: with expected_ 3000, offset_ 2048 and maxChunk_ 1024, the request is 952 bytes; once
  // offset_ reaches expected_, it is 0.
  requested_ = offset_ < expected_ ? std::min(maxChunk_, expected_ - offset_) : 0;
  out.u32(offset_);
  out.u32(requested_);
}

void TReadConfigTask::TakeLengthFromHeader() {
  ByteReader header(std::span<const std::uint8_t>(buffer_).first(offset_));
  // A header with "LIR" at bytes 1 to 3 keeps its 16-bit length at byte 5, and one starting with
  // "HRZ1" keeps it at byte 4. Either length is capped at limit_, so it can only shorten the read.
  if (std::memcmp(buffer_.data() + 1, "LIR", 3) == 0) {
    header.seek(5);
    expected_ = std::min<std::uint32_t>(limit_, header.u16());
  } else if (std::memcmp(buffer_.data(), "HRZ1", 4) == 0) {
    header.seek(4);
    expected_ = std::min<std::uint32_t>(limit_, header.u16());
  }
}

TTaskState TReadConfigTask::ParseReply(std::span<const std::uint8_t> data, std::string& errorText) {
  if (data.size() < 8) return State();
  ByteReader reply(data);
  const std::uint32_t offset = reply.u32();
  const std::uint32_t count = reply.u32();
  if (offset != offset_) {
    errorText = sformat("адрес прочитанного блока (%u) не соответствует запрошенному (%u)", offset, offset_);
    return TTaskState::tsFailed;
  }
  if (std::uint64_t{count} + 8 != data.size()) {
    errorText = "размер пакета не сходится с рассчетным";
    return TTaskState::tsFailed;
  }
  if (count > requested_) {
    errorText = sformat("пришло данных (%u) больше запрошенного (%u)", count, requested_);
    return TTaskState::tsFailed;
  }
  if (count == 0) {
    errorText = "пришло 0 байт (возможно, выход за границу области чтения)";
    return TTaskState::tsFailed;
  }
  // requested_ never reaches past the buffer, and count is at most requested_.
  const auto piece = reply.view(count);
  std::copy(piece.begin(), piece.end(), buffer_.begin() + offset_);
  offset_ += count;
  // The header is looked at only while expected_ still equals limit_, which is its value until a
  // recognised header lowers it.
  if (offset_ > 7 && expected_ == limit_) TakeLengthFromHeader();
  if (OnProgress) OnProgress(*this, 0, offset_, expected_);
  // A header length no larger than offset_ ends the task at once, without another request.
  if (offset_ < expected_) {
    ResetAttempts();
    return TTaskState::tsRunning;
  }
  return TTaskState::tsDone;
}

}  // namespace lir
