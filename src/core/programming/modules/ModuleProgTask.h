#pragma once
// One request-reply exchange of the module programmer: a simple command, or a
// read, write or verify of a range of one memory, sent in pieces.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace lir {

enum class TModuleTaskKind { Simple, Read, Write, Verify };

// Which message a failure of the task ends with.
enum class TModuleTaskRole { Read, Write, Verify };

// The kind a command implies: 0x13/0x23/0x33 read, 0x11/0x21/0x31 write,
// 0x12/0x22/0x32 verify, anything else simple.
TModuleTaskKind moduleTaskKind(std::uint8_t command);

struct TModuleProgTask {
  bool Finished = false;
  std::uint8_t Command = 0;
  std::uint32_t Start = 0;
  std::uint32_t Current = 0;
  std::uint32_t Size = 0;
  TModuleTaskKind Kind = TModuleTaskKind::Simple;
  TModuleTaskRole Role = TModuleTaskRole::Read;
  // The bytes of the range: Buffer[Offset, Offset + Size) holds what is
  // written or verified, and receives what is read.
  std::vector<std::uint8_t>* Buffer = nullptr;
  std::size_t Offset = 0;
  // Before the first request goes out; answers false to stop the operation
  // (the handler has said why).
  std::function<bool()> OnStart;
  // A reply's payload (for reads, after its bytes are stored).
  std::function<void(std::span<const std::uint8_t>)> OnData;
  std::function<void()> OnFinish;
  int Retries = 0;

  std::uint32_t Left() const { return Size - (Current - Start); }
  bool Complete() const { return Current - Start >= Size; }
};

}  // namespace lir
