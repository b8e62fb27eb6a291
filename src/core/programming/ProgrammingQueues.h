#pragma once
// The task lists of the programming operations, as the programming window and
// lirconf queue them: which commands, in which order, under which names. The
// caller gives every task its state handler when it queues it.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/programming/FirmwareFile.h"
#include "core/programming/ProgTask.h"

namespace lir {

using TProgTasks = std::vector<std::unique_ptr<TProgTask>>;

// The configuration commands of the main controller or of the HRZ device.
struct TConfigCommands {
  std::uint8_t GetSize, Read, Write, Verify, Restart;
};
TConfigCommands configCommands(bool hrz);

// The configuration written from address 0, checked by its CRC-32, and the
// device restarted: three tasks, the restart last.
TProgTasks configurationWriteTasks(const TConfigCommands& commands, std::span<const std::uint8_t> image,
                                   std::uint32_t pieceSize, TProgTask::TProgressHandler onProgress);

// A firmware update up to its restart: for every block its write into the
// device's buffer and the buffer's check, then the entry point, then the move
// into program memory with the restart (the last task). The tasks copy the
// blocks' bytes out of file. No blocks, no tasks.
TProgTasks firmwareUpdateTasks(const TFirmwareFile& firmware, std::span<const std::uint8_t> file,
                               std::uint32_t pieceSize, TProgTask::TProgressHandler onProgress);

// After the restart: every block checked in program memory.
TProgTasks programMemoryChecks(const TFirmwareFile& firmware);

}  // namespace lir
