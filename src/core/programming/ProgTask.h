#pragma once
// One request of the programming protocol: it builds its request data, judges
// each reply and decides whether it is done, must go on with its next piece,
// or has failed. The task collector runs the tasks one at a time.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/common/ByteStream.h"

namespace lir {

enum class TTaskState : std::uint8_t { tsWaiting = 0, tsRunning = 1, tsFailed = 2, tsDone = 3 };

class TProgTask {
 public:
  // The new state and the line the collector is about to log for it; the
  // handler may rewrite or empty the line.
  using TStateHandler = std::function<void(TProgTask& task, TTaskState state, std::string& line)>;
  // Progress of a write or read in bytes; the kind is always 0.
  using TProgressHandler = std::function<void(TProgTask& task, int kind, std::uint32_t done, std::uint32_t total)>;

  TProgTask(std::uint8_t command, std::string taskName);
  virtual ~TProgTask() = default;
  TProgTask(const TProgTask&) = delete;
  TProgTask& operator=(const TProgTask&) = delete;

  // Appends the request data (without packet framing) to out.
  virtual void BuildData(ByteWriter& out) = 0;
  // Judges a reply's data. Failing, it sets errorText. A reply too short for
  // its fields is no answer to this task: the present state comes back, as for
  // a reply with another command.
  virtual TTaskState ParseReply(std::span<const std::uint8_t> data, std::string& errorText) = 0;
  virtual int MaxAttempts() const { return 5; }
  virtual int ReplyTimeout() const { return 10000; }  // milliseconds

  std::uint8_t Command() const { return command_; }
  const std::string& TaskName() const { return taskName_; }
  TTaskState State() const { return state_; }
  bool Sent() const { return sent_; }
  int Attempts() const { return attempts_; }

  // The collector's side: the state change with its log line, handed to
  // OnState first; and the bookkeeping of sends.
  void SetState(TTaskState state, std::string& line);
  void MarkSent();

  TStateHandler OnState;

 protected:
  // A reply made progress: the attempts count again from zero.
  void ResetAttempts() { attempts_ = 0; }

 private:
  std::uint8_t command_;
  bool sent_ = false;
  TTaskState state_ = TTaskState::tsWaiting;
  int attempts_ = 0;
  std::string taskName_;
};

}  // namespace lir
