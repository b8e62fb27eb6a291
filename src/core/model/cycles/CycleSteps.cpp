#include "core/model/cycles/CycleSteps.h"

#include <cstddef>
#include <unordered_map>

#include "core/model/Project.h"
#include "core/model/cycles/Cycle.h"
#include "core/model/cycles/TransitionCalc.h"
#include "core/model/groups/Trend.h"
#include "core/model/phases/Phase.h"

namespace lir {

namespace {

// What a trend shows through the main part of a phase holding it in `state`.
std::uint8_t MainSignal(int state) {
  switch (state) {
    case psGreen:
      return ssGreen;
    case psGreenBlinking:
      return ssGreenBlinking;
    case psRed:
      return ssRed;
    case psYellow:
      return ssYellow;
    case psYellowFlashing:
      return ssYellowFlashing;
    case psOff:
      return ssOff;
    default:
      throw ETransitionError("err");
  }
}

// The reserve cycle runs without the reversible lanes: they stay dark.
bool DarkInReserve(const TTrend& trend) { return trend.Kind() == 10 || trend.Kind() == 11; }

// The signal the trend takes `moment` seconds before the end of the
// transition, or -1 when it does not change then.
int ChangeAt(const TTrend& trend, int moment, TPhaseState from, TPhaseState to, bool univ) {
  const bool closes = IsOpenPhaseState(from);
  if (closes == IsOpenPhaseState(to)) return -1;
  // When several states begin together the later one is what shows.
  if (closes) {
    for (int state : {ssAdvanceRed, ssYellow, ssGreenBlinking}) {
      if (TransitionTime(trend, state, univ) == moment) return state;
    }
    return -1;
  }
  if (TransitionTime(trend, ssAdvanceGreen, univ) == moment) {
    return to == psGreenBlinking ? ssGreenBlinking : ssAdvanceGreen;
  }
  return TransitionTime(trend, ssRedYellow, univ) == moment ? ssRedYellow : -1;
}

// The grid row of each grid trend.
using TRowOfTrend = std::unordered_map<const TTrend*, std::size_t>;

constexpr int kNoState = -1;

// The phase's state of every grid trend by row, or kNoState, read in one walk
// over its states: searching them once per trend and transition moment took
// most of the time of a long cycle.
std::vector<int> StatesByRow(const TPhase& phase, const TRowOfTrend& rows) {
  std::vector<int> states(rows.size(), kNoState);
  const TObjList<TPhaseTrendState>& held = phase.States();
  for (int i = 0; i < held.Count(); ++i) {
    const TPhaseTrendState& entry = *held.Items(i);
    const auto row = rows.find(&entry.Trend());
    // The first state of a trend counts, as for GetState.
    if (row != rows.end() && states[row->second] == kNoState) states[row->second] = entry.State();
  }
  return states;
}

// For a trend the phase holds no state for, GetState raises its error.
TPhaseState StateAt(const std::vector<int>& states, std::size_t row, const TPhase& phase, const TTrend& trend) {
  return states[row] != kNoState ? static_cast<TPhaseState>(states[row]) : phase.GetState(trend);
}

}  // namespace

TProgramSteps ProgramSteps(const TProject& project, const TProgram& program) {
  std::vector<const TTrend*> trends;
  for (int row = 0; row < project.GridRowCount(); ++row) trends.push_back(project.GridTrend(row));
  TRowOfTrend rows;
  for (std::size_t t = 0; t < trends.size(); ++t) rows.emplace(trends[t], t);
  const bool reserve = project.Cycles().Count() > 0 && project.Cycles().Cycle(0) == &program;

  TProgramSteps result;
  // Only a hint: a program with long transitions takes more.
  result.Steps.reserve(100);
  for (int i = 0; i < program.Count(); ++i) {
    const TProgramPhase& item = *program.Phase(i);
    const TPhase& phase = *item.Phase();
    const TPhase& next = *program.Phase((i + 1) % program.Count())->Phase();

    TProgramStep main;
    main.Number = phase.Number();
    main.Index = i;
    const bool allRed = phase.PhaseType() == ptAllRed;
    main.Duration = allRed ? project.AllRedTime() : item.Duration();
    main.MinDuration = allRed ? project.AllRedTime() : phase.MinDuration();
    result.TotalDuration += main.Duration;
    result.TotalMinDuration += main.MinDuration;
    const std::vector<int> states = StatesByRow(phase, rows);
    for (std::size_t t = 0; t < trends.size(); ++t) {
      const TTrend& trend = *trends[t];
      main.Signals.push_back(reserve && DarkInReserve(trend) ? std::uint8_t{ssOff}
                                                              : MainSignal(StateAt(states, t, phase, trend)));
    }
    result.Steps.push_back(main);

    const int length = TransitionLength(phase, next);
    if (length <= 0) continue;
    result.TotalDuration += length;
    result.TotalMinDuration += length;
    const bool univ = UsesUnivTimes(phase, next);
    const std::vector<int> nextStates = StatesByRow(next, rows);
    bool inTransition = false;
    // Reused from moment to moment; it moves into a step only at a change.
    std::vector<std::uint8_t> signals;
    for (int moment = length; moment >= 1; --moment) {
      signals = result.Steps.back().Signals;
      bool changed = false;
      for (std::size_t t = 0; t < trends.size(); ++t) {
        const TTrend& trend = *trends[t];
        const int signal =
            ChangeAt(trend, moment, StateAt(states, t, phase, trend), StateAt(nextStates, t, next, trend), univ);
        if (signal < 0) continue;
        // A lane dark in the reserve cycle keeps showing off, but its change
        // moments still start steps: the transition length counts them.
        signals[t] = reserve && DarkInReserve(trend) ? std::uint8_t{ssOff} : static_cast<std::uint8_t>(signal);
        changed = true;
      }
      if (!changed) continue;
      if (inTransition) {
        result.Steps.back().Duration -= moment;
        result.Steps.back().MinDuration -= moment;
      }
      TProgramStep step;
      step.Number = TProgramStep::kTransitionNumber;
      step.Index = i;
      step.Duration = moment;
      step.MinDuration = moment;
      step.Signals = std::move(signals);
      result.Steps.push_back(std::move(step));
      inTransition = true;
    }
  }
  return result;
}

}  // namespace lir
