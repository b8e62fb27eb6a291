#pragma once
// The states of a project in file form, one after each accepted change, for
// undo and redo. The history starts at a state the user opened, created or
// saved; it knows which state is the one on disk, so the window can tell
// whether the project is modified after moving back and forth. It keeps at
// most a set number of steps, dropping the oldest.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lir {

class TUndoHistory {
 public:
  using TSnapshot = std::vector<std::uint8_t>;
  static constexpr std::size_t kDefaultLimit = 100;

  explicit TUndoHistory(std::size_t limit = kDefaultLimit);

  // Everything before is forgotten; the state is the one on disk (a project
  // just opened), or, with saved false, one never saved (a new project).
  void Start(TSnapshot state, bool saved = true);
  // The state after a change, with the change's name for the menu (may be
  // empty). A state equal to the present one is no change and is ignored.
  // What could have been redone is dropped.
  void Record(TSnapshot state, std::string name = {});

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ + 1 < states_.size(); }
  // The names of the change an undo or a redo would take back or bring again.
  const std::string& UndoName() const;
  const std::string& RedoName() const;
  // Moves one change back or forth and answers the state to bring back. Only
  // when CanUndo() / CanRedo().
  const TSnapshot& Undo();
  const TSnapshot& Redo();

  // The present state has been written to disk.
  void MarkSaved() { saved_ = position_; }
  // Whether the present state is the one on disk.
  bool AtSaved() const { return saved_ == position_; }

  std::size_t Limit() const { return limit_; }
  // At least one step; the oldest undo steps beyond the limit go at once.
  void SetLimit(std::size_t limit);
  // The number of changes that can be undone.
  std::size_t UndoCount() const { return position_; }

 private:
  struct TState {
    TSnapshot bytes;
    std::string name;  // of the change that led here
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void Trim();

  std::size_t limit_;
  std::vector<TState> states_;
  std::size_t position_ = 0;
  std::size_t saved_ = kNone;  // kNone: the state on disk is no longer held
};

}  // namespace lir
