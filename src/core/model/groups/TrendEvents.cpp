/*
 * Keeps an ordered list of listener pointers without duplicates and forwards each group event to
 * them through Tell, which checks again before every call that the listener is still subscribed.
 */
#include "core/model/groups/TrendEvents.h"

#include <algorithm>

namespace lir {

bool TTrendEventList::IsSubscribed(const TTrendEvents& listener) const {
  return std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end();
}

void TTrendEventList::Subscribe(TTrendEvents& listener) {
  if (!IsSubscribed(listener)) listeners_.push_back(&listener);
}

// Removes the pointer wherever it appears; a listener that was never subscribed leaves the list
// unchanged.
void TTrendEventList::Unsubscribe(TTrendEvents& listener) { std::erase(listeners_, &listener); }

void TTrendEventList::GroupCreated(TTrendGroup& group) {
  Tell([&](TTrendEvents& l) { l.GroupCreated(group); });
}

void TTrendEventList::GroupDestroyed(TTrendGroup& group) {
  Tell([&](TTrendEvents& l) { l.GroupDestroyed(group); });
}

void TTrendEventList::TimesChanged() {
  Tell([](TTrendEvents& l) { l.TimesChanged(); });
}

}  // namespace lir
