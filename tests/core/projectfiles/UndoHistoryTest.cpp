// The undo history: states in file form, the saved mark, the limit.
#include <gtest/gtest.h>

#include "core/projectfiles/UndoHistory.h"

namespace lir {
namespace {

using TSnapshot = TUndoHistory::TSnapshot;

TSnapshot state(std::uint8_t n) { return TSnapshot{n, n, n}; }

TEST(UndoHistoryTest, WalksBackAndForthAndKnowsTheSavedState) {
  TUndoHistory history;
  history.Start(state(0));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.AtSaved());
  history.Record(state(1), "Длительность");
  history.Record(state(2), "Новая фаза");
  EXPECT_FALSE(history.AtSaved());
  EXPECT_EQ(history.UndoName(), "Новая фаза");

  EXPECT_EQ(history.Undo(), state(1));
  EXPECT_EQ(history.RedoName(), "Новая фаза");
  EXPECT_EQ(history.Undo(), state(0));
  EXPECT_TRUE(history.AtSaved()) << "back at the state on disk: not modified";
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Redo(), state(1));
  history.MarkSaved();
  EXPECT_EQ(history.Redo(), state(2));
  EXPECT_FALSE(history.AtSaved());
  EXPECT_EQ(history.Undo(), state(1));
  EXPECT_TRUE(history.AtSaved());
}

TEST(UndoHistoryTest, ANewChangeDropsWhatCouldBeRedoneAndTheSavedStateWithIt) {
  TUndoHistory history;
  history.Start(state(0));
  history.Record(state(1));
  history.MarkSaved();
  history.Undo();
  history.Record(state(5), "Другая правка");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.AtSaved());
  EXPECT_EQ(history.Undo(), state(0));
  EXPECT_FALSE(history.AtSaved()) << "the saved state is gone for good";
}

TEST(UndoHistoryTest, AChangeThatChangesNothingIsNoStep) {
  TUndoHistory history;
  history.Start(state(0));
  history.Record(state(0), "Ничего");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.AtSaved());
}

TEST(UndoHistoryTest, KeepsAtMostTheLimitDroppingTheOldest) {
  TUndoHistory history(3);
  history.Start(state(0), false);
  EXPECT_FALSE(history.AtSaved()) << "a new project is not on disk";
  for (std::uint8_t n = 1; n <= 5; ++n) history.Record(state(n));
  EXPECT_EQ(history.UndoCount(), 3u);
  history.Undo();
  history.Undo();
  EXPECT_EQ(history.Undo(), state(2));
  EXPECT_FALSE(history.CanUndo());

  history.SetLimit(1);
  EXPECT_EQ(history.UndoCount(), 0u) << "the present state stays, older ones go";
  EXPECT_EQ(history.Redo(), state(3));
  EXPECT_EQ(history.Limit(), 1u);
}

TEST(UndoHistoryTest, StartingAgainForgetsEverything) {
  TUndoHistory history;
  history.Start(state(0));
  history.Record(state(1));
  history.Start(state(7));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(history.AtSaved());
}

}  // namespace
}  // namespace lir
