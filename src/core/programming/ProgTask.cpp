/*
 * Keeps a task's state and the bookkeeping of its sends; a state change reaches OnState only when
 * it differs from the present state.
 */
#include "core/programming/ProgTask.h"

namespace lir {

TProgTask::TProgTask(std::uint8_t command, std::string taskName) : command_(command), taskName_(std::move(taskName)) {}

void TProgTask::SetState(TTaskState state, std::string& line) {
  if (state == state_) return;
  state_ = state;
  if (OnState) OnState(*this, state, line);
}

void TProgTask::MarkSent() {
  sent_ = true;
  ++attempts_;
}

}  // namespace lir
