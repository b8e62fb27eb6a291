/*
 * Resolves what a trend shows in each step of a phase list and turns that signal into a phase-grid
 * code. TrendSignal and DisplayCode both take the next phase in the owning list, wrapping around,
 * and a moment from the phase's TPromTimes, then ask CalcTProm. TrendSignal sends a tram stop
 * trend to TramStopSignal instead, which asks CalcTProm for each direction trend of the group.
 * DisplayCodeOf maps the signal to a code.
 */
#include "core/model/cycles/TrendSignal.h"

#include "core/model/cycles/TransitionCalc.h"
#include "core/model/groups/Trend.h"
#include "core/model/groups/TrendGroup.h"
#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseList.h"

namespace lir {

namespace {

// The next phase wraps from the last item to the first. Throws when the owner list does not hold
// the phase.
const TPhase& NextInList(const TPhase& phase) {
  const TPhaseList& list = phase.Owner();
  const int index = list.IndexOf(&phase);
  if (index < 0) throw EPhaseError("Phase have no owner");
  return *list.Item((index + 1) % list.Count());
}

constexpr int kTramDirectionKinds[] = {4, 5, 6};

}  // namespace

// The stop is lit only if every listed direction exists and shows a signal between advance red and
// extra red (advance red, red or extra red). A missing direction or any other signal makes it dark
// at once.
int TramStopSignal(const TTrend& stopTrend, int time, const TPhase& phase, const TPhase& next) {
  for (int kind : kTramDirectionKinds) {
    const TTrend* direction = stopTrend.Group().TrendOfKind(kind);
    if (direction == nullptr) return ssExtraRed;
    const int signal = CalcTProm(*direction, time, phase.GetState(*direction), next.GetState(*direction));
    if (signal < ssAdvanceRed || signal > ssExtraRed) return ssExtraRed;
  }
  return ssExtraGreen;
}

int TrendSignal(const TPhase& phase, const TTrend& trend, int step) {
  const TPhase& following = NextInList(phase);
  // For the main part the phase is compared with itself, so CalcTProm returns the steady signal.
  const TPhase& next = step == -1 ? phase : following;
  const TIntList& times = phase.TPromTimes();
  // Step 0 reads the last entry of the list and step k the k-th from the end. With times 1, 3, 6,
  // steps 0, 1 and 2 ask for 6, 3 and 1.
  const int time = step == -1 ? -1 : times.Get(times.Count() - 1 - step);
  if (trend.Kind() == kTramStopKind) return TramStopSignal(trend, time, phase, next);
  return CalcTProm(trend, time, phase.GetState(trend), next.GetState(trend));
}

int DisplayCodeOf(int signal) {
  switch (signal) {
    case ssGreen:
    case ssExtraGreen:
    case ssAdvanceGreen:
      return dcGreen;
    case ssGreenBlinking:
      return dcGreenBlinking;
    case ssYellow:
      return dcYellow;
    case ssAdvanceRed:
    case ssRed:
    case ssExtraRed:
    case ssAllRed:
      return dcRed;
    case ssRedYellow:
      return dcRedYellow;
    case ssYellowFlashing:
      return dcYellowFlashing;
    case ssOff:
      return dcOff;
    default:
      throw ETransitionError("unknown tprom");
  }
}

int DisplayCode(const TPhase& phase, int step, bool expanded, const TTrend& trend) {
  const TPhase& next = NextInList(phase);
  const TPhaseState from = phase.GetState(trend);
  const TPhaseState to = next.GetState(trend);
  int time = 0;
  if (step >= 1 && expanded) {
    const TIntList& times = phase.TPromTimes();
    // Expanded steps count from 1, so step 1 reads the last entry of the list.
    time = times.Get(times.Count() - step);
  } else if (step >= 1 && IsOpenPhaseState(from) != IsOpenPhaseState(to)) {
    const bool closes = IsOpenPhaseState(from);
    const int first = closes ? ssGreenBlinking : ssRedYellow;
    const int last = closes ? ssAdvanceRed : ssAdvanceGreen;
    // Closing scans green blinking through advance red; opening scans red-yellow through advance
    // green. Any nonzero time there marks the collapsed cell as closing or opening. Otherwise the
    // cell falls through to time 0, the steady code.
    for (int state = first; state <= last; ++state) {
      if (trend.GetTime(state) != 0) return closes ? dcClosing : dcOpening;
    }
  }
  return DisplayCodeOf(CalcTProm(trend, time, from, to));
}

}  // namespace lir
