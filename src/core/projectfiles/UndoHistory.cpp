#include "core/projectfiles/UndoHistory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace lir {
namespace {
const std::string kNoName;
}

TUndoHistory::TUndoHistory(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

void TUndoHistory::Start(TSnapshot state, bool saved) {
  states_.clear();
  states_.push_back({std::move(state), {}});
  position_ = 0;
  saved_ = saved ? 0 : kNone;
}

void TUndoHistory::Record(TSnapshot state, std::string name) {
  if (states_.empty()) {
    Start(std::move(state), false);
    return;
  }
  if (states_[position_].bytes == state) return;
  states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(position_ + 1), states_.end());
  if (saved_ != kNone && saved_ > position_) saved_ = kNone;
  states_.push_back({std::move(state), std::move(name)});
  position_ = states_.size() - 1;
  Trim();
}

const std::string& TUndoHistory::UndoName() const { return CanUndo() ? states_[position_].name : kNoName; }

const std::string& TUndoHistory::RedoName() const { return CanRedo() ? states_[position_ + 1].name : kNoName; }

const TUndoHistory::TSnapshot& TUndoHistory::Undo() {
  if (states_.empty()) throw std::logic_error("Undo history not started");
  if (CanUndo()) --position_;
  return states_[position_].bytes;
}

const TUndoHistory::TSnapshot& TUndoHistory::Redo() {
  if (states_.empty()) throw std::logic_error("Undo history not started");
  if (CanRedo()) ++position_;
  return states_[position_].bytes;
}

void TUndoHistory::SetLimit(std::size_t limit) {
  limit_ = std::max<std::size_t>(limit, 1);
  Trim();
}

void TUndoHistory::Trim() {
  // limit_ changes need limit_ + 1 states; the oldest go first.
  if (states_.size() <= limit_ + 1) return;
  const std::size_t drop = std::min(states_.size() - (limit_ + 1), position_);
  states_.erase(states_.begin(), states_.begin() + static_cast<std::ptrdiff_t>(drop));
  position_ -= drop;
  saved_ = saved_ == kNone || saved_ < drop ? kNone : saved_ - drop;
}

}  // namespace lir
