/*
 * Builds the ordered task lists of the programming operations, picking command codes and naming
 * each task for the log. Each builder returns fresh tasks that the caller queues in list order.
 * Write tasks get the bytes, the piece size and a start address. Verify tasks get an address range
 * and the CRC-32 it must have. The firmware list writes and checks every block in the buffer
 * before the entry point and the move-and-restart follow.
 */
#include "core/programming/ProgrammingQueues.h"

#include "core/common/Checksums.h"
#include "core/common/Format.h"
#include "core/programming/ProtocolCommands.h"
#include "core/programming/SetExecutionPointTask.h"
#include "core/programming/SimpleTasks.h"
#include "core/programming/VerifyTask.h"
#include "core/programming/WriteTask.h"

namespace lir {

// hrz picks the second command set; the values follow the struct's field order GetSize, Read,
// Write, Verify, Restart.
TConfigCommands configCommands(bool hrz) {
  if (hrz) {
    return {command::kHrzGetMaxConfigSize, command::kHrzReadConfig, command::kHrzWriteConfig,
            command::kHrzVerifyConfig, command::kHrzRestart};
  }
  return {command::kGetMaxConfigSize, command::kReadConfig, command::kWriteConfig, command::kVerifyConfig,
          command::kRestart};
}

TProgTasks configurationWriteTasks(const TConfigCommands& commands, std::span<const std::uint8_t> image,
                                   std::uint32_t pieceSize, TProgTask::TProgressHandler onProgress) {
  TProgTasks tasks;
  // onProgress is moved here because only the write task reports progress. The verify task checks
  // the same bytes from address 0, against crc32Zero of the whole image.
  tasks.push_back(std::make_unique<TWriteTask>(commands.Write, std::move(onProgress),
                                               "запись конфигурации в устройство", pieceSize, 0, image));
  tasks.push_back(std::make_unique<TVerifyTask>(commands.Verify, "верификация конфигурации", 0,
                                                static_cast<std::uint32_t>(image.size()), crc32Zero(image)));
  tasks.push_back(std::make_unique<TCommandTask>(commands.Restart, "перезагрузка устройства"));
  return tasks;
}

TProgTasks firmwareUpdateTasks(const TFirmwareFile& firmware, std::span<const std::uint8_t> file,
                               std::uint32_t pieceSize, TProgTask::TProgressHandler onProgress) {
  TProgTasks tasks;
  // An empty block list returns before the entry point and restart tasks, so no restart is queued
  // with nothing written.
  if (firmware.Blocks.empty()) return tasks;
  for (std::size_t i = 0; i < firmware.Blocks.size(); ++i) {
    const TFirmwareBlock& block = firmware.Blocks[i];
    // onProgress is copied, not moved, because every block's write task shares it; block numbers
    // in the names count from 1.
    tasks.push_back(std::make_unique<TWriteTask>(command::kWriteBuffer, onProgress,
                                                 sformat("запись блока данных %zu (в буфер)", i + 1), pieceSize,
                                                 block.Address, block.Data(file)));
    tasks.push_back(std::make_unique<TVerifyTask>(command::kVerifyBuffer,
                                                  sformat("верификация блока данных %zu (в буфере)", i + 1),
                                                  block.Address, block.Size, block.Crc32));
  }
  // The entry point comes from the firmware file and is set only after every block has passed its
  // buffer check.
  tasks.push_back(std::make_unique<TSetExecutionPointTask>(firmware.StartAddress()));
  tasks.push_back(
      std::make_unique<TCommandTask>(command::kMoveBufferAndRestart, "перенос программы из буфера и перезагрузка"));
  return tasks;
}

// The same addresses, sizes and CRCs as the buffer checks, but judged with kVerifyProgram; a file
// without blocks gives an empty list.
TProgTasks programMemoryChecks(const TFirmwareFile& firmware) {
  TProgTasks tasks;
  for (std::size_t i = 0; i < firmware.Blocks.size(); ++i) {
    const TFirmwareBlock& block = firmware.Blocks[i];
    tasks.push_back(std::make_unique<TVerifyTask>(command::kVerifyProgram,
                                                  sformat("верификация блока данных %zu (в основной памяти)", i + 1),
                                                  block.Address, block.Size, block.Crc32));
  }
  return tasks;
}

}  // namespace lir
