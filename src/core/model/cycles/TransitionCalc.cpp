/*
 * Works out what trends show while one phase passes into another. CalcTProm finds the signal for a
 * moment counted back from the end of a transition. It scans the closing or opening states in a
 * fixed order and picks the first one the trend has whose time still reaches that moment.
 * TransitionLength takes the longest green-blinking or red-yellow time among the trends that
 * switch between open and closed, using the time table that UsesUnivTimes chooses.
 * TTrendTransitions gathers the nonzero closing or opening times of the switching trends into one
 * sorted list without duplicates.
 */
#include "core/model/cycles/TransitionCalc.h"

#include <algorithm>
#include <initializer_list>

#include "core/common/IntList.h"
#include "core/model/Project.h"
#include "core/model/groups/Trend.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseStorage.h"

namespace lir {

namespace {

// Closing: advance red is examined first, so that a state whose time is
// shared with an earlier one (yellow starting together with green blinking)
// is the one shown.
constexpr std::initializer_list<int> kClosingStates = {ssAdvanceRed, ssYellow, ssGreenBlinking};
// Opening: advance green is examined before red-yellow, so where both times still reach a moment,
// advance green is the one shown.
constexpr std::initializer_list<int> kOpeningStates = {ssAdvanceGreen, ssRedYellow};

}  // namespace

int CalcTProm(const TTrend& trend, int time, TPhaseState from, TPhaseState to) {
  if (trend.Kind() == kTramStopKind) {
    throw ETransitionError("TTram.CalcTProm is deprecated. Call special function.");
  }
  CheckPhaseState(from);
  CheckPhaseState(to);
  const int steady = SteadySignalState(from);
  // Time -1 or 0 means the main part of the phase, and a trend that keeps its state has no
  // transition of its own; both show the steady signal of `from`.
  if (from == to || time <= 0) return steady;
  const bool closes = IsOpenPhaseState(from);
  // A change that stays open (green to green blinking) or stays closed (red to yellow) passes
  // straight to the steady signal of `from`, with no transition signals.
  if (closes == IsOpenPhaseState(to)) return steady;
  // For example, take advance red 1, yellow 3 and green blinking 6 on a closing trend. Time 2
  // skips advance red (1 < 2) and gives yellow. Time 5 gives green blinking. Time 7 matches
  // nothing and falls to the steady signal.
  for (int state : closes ? kClosingStates : kOpeningStates) {
    if (!trend.HasState(state) || trend.GetTime(state) < time) continue;
    // A trend opening into green blinking has nothing steady to go to
    // before it and blinks from its first green on.
    if (state == ssAdvanceGreen && to == psGreenBlinking) return ssGreenBlinking;
    return state;
  }
  return steady;
}

bool UsesUnivTimes(const TPhase& from, const TPhase& to) {
  const TPhaseList& list = from.Owner();
  if (!list.Storage().Project().HasOption(poCalcTProm)) return false;
  // Phases of different lists take universal times. A call list never does. Any other list but the
  // work list always does.
  if (&to.Owner() != &list) return true;
  if (list.IsCallList()) return false;
  if (list.ListType() != pltWork) return true;
  const int index = list.IndexOf(&from);
  // In the work list only the next item, wrapping from the last to the first, is a neighbour. With
  // 4 phases, the phase at index 3 has index 0 as its neighbour. A phase its list does not hold
  // counts as no neighbour.
  return index < 0 || list.Item((index + 1) % list.Count()) != &to;
}

int TransitionTime(const TTrend& trend, int state, bool univ) {
  return univ ? trend.GetUnivTime(state) : trend.GetTime(state);
}

int TransitionLength(const TPhase& from, const TPhase& to) {
  const TPhaseList& list = from.Owner();
  if (from.PhaseType() == ptAllRed) return 0;
  if (list.IsCallList() && list.Last() == &from) return 0;
  const bool univ = UsesUnivTimes(from, to);
  int length = 0;
  const auto& states = from.States();
  for (int i = 0; i < states.Count(); ++i) {
    const TTrend& trend = states.Items(i)->Trend();
    const bool wasOpen = IsOpenPhaseState(states.Items(i)->State());
    // The state is looked up by trend and by position i in `from`'s state list. Trends that
    // neither open nor close add nothing to the length.
    if (wasOpen == IsOpenPhaseState(to.GetStateAt(trend, i))) continue;
    length = std::max(length, TransitionTime(trend, wasOpen ? ssGreenBlinking : ssRedYellow, univ));
  }
  return length;
}

// The list is sorted and ignores duplicates, so equal times from several trends give a single
// change moment. The raw Times table is read, and zero times are left out.
void TTrendTransitions::Compute(const TPhase& from, const TPhase& to, TIntList& times) const {
  times.SetSorted(true);
  times.SetDuplicates(TDuplicates::Ignore);
  const auto& states = from.States();
  for (int i = 0; i < states.Count(); ++i) {
    const TTrend& trend = states.Items(i)->Trend();
    const bool wasOpen = IsOpenPhaseState(states.Items(i)->State());
    if (wasOpen == IsOpenPhaseState(to.GetStateAt(trend, i))) continue;
    for (int state : wasOpen ? kClosingStates : kOpeningStates) {
      const int time = trend.Times()[static_cast<std::size_t>(state)];
      if (trend.HasState(state) && time != 0) times.Add(time);
    }
  }
}

}  // namespace lir
