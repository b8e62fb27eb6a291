/*
 * Keeps a list of listeners without duplicates and tells each of them when a phase is being
 * destroyed.
 */
#include "core/model/phases/PhaseEvents.h"

#include <algorithm>

namespace lir {

bool TPhaseEventList::IsSubscribed(const TPhaseEvents& listener) const {
  return std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end();
}

void TPhaseEventList::Subscribe(TPhaseEvents& listener) {
  if (!IsSubscribed(listener)) listeners_.push_back(&listener);
}

void TPhaseEventList::Unsubscribe(TPhaseEvents& listener) { std::erase(listeners_, &listener); }

void TPhaseEventList::PhaseDestroying(TPhase& phase) {
  // Iterates over a copy so listeners may unsubscribe during the call; ones removed in the
  // meantime are skipped.
  const std::vector<TPhaseEvents*> listeners = listeners_;
  for (TPhaseEvents* listener : listeners) {
    if (IsSubscribed(*listener)) listener->PhaseDestroying(phase);
  }
}

}  // namespace lir
