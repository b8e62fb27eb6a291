#pragma once
// The scheme's rows follow the signal-group grid: one row per direction the
// grid shows, in grid order, known by the direction itself. A group created
// gets its rows, a group destroyed takes its rows and their objects with it,
// and the labels follow the directions' names as groups move up.

#include <vector>

#include "core/model/groups/TrendEvents.h"
#include "core/scheme/SchemeModel.h"

namespace lir {

class TPhase;
class TProject;
class TTrendGroup;

// The grid's directions as scheme rows; a group about to go is left out.
std::vector<TSchemeRowKey> schemeRowKeys(const TProject& project, const TTrendGroup* leaving = nullptr);

// Per grid row, whether the phase gives its direction green (steady or
// blinking); a direction the phase has no state for is closed.
std::vector<bool> phaseOpenRows(const TProject& project, const TPhase& phase);

class TSchemeRows final : public TTrendEvents {
 public:
  // Listens to the project's group events until destroyed.
  TSchemeRows(TProject& project, TSchemeModel& scheme);
  ~TSchemeRows() override;
  TSchemeRows(const TSchemeRows&) = delete;
  TSchemeRows& operator=(const TSchemeRows&) = delete;

  void Sync(const TTrendGroup* leaving = nullptr);

  void GroupCreated(TTrendGroup& group) override;
  void GroupDestroyed(TTrendGroup& group) override;

 private:
  TProject* project_;
  TSchemeModel* scheme_;
};

}  // namespace lir
