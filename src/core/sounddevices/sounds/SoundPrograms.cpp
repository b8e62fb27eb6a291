#include "core/sounddevices/sounds/SoundPrograms.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/common/Format.h"

namespace lir {

const char* countTypeText(TCountType type) {
  return type == TCountType::FromStart ? "от начала фазы" : "c конца фазы";
}

// --- TVN5Prog ---

TVN5ProgItem& TVN5Prog::AddItem(TCountType countType, int time, TSound* sound) {
  return Add(std::make_unique<TVN5ProgItem>(countType, time, sound));
}

std::int64_t TVN5Prog::TotalDurationMs() const {
  std::int64_t total = 0;
  for (int i = 0; i < Count(); ++i) {
    if (const TSound* sound = Items(i)->Sound; sound != nullptr) total += sound->DurationMs();
  }
  return total;
}

std::string TVN5Prog::RangeText() const {
  if (UpperBound == 0) return sformat("c %d c.", Start);
  if (Start == 0 || Start == UpperBound) return sformat("до %d c.", UpperBound);
  return sformat("c %d до %d c.", Start, UpperBound);
}

// --- TVN5ProgList ---

namespace {

// From-start items first by time ascending, then from-end items by time
// descending: the order in which they come in the course of a phase.
bool playsEarlier(const TVN5ProgItem* a, const TVN5ProgItem* b) {
  if (a->CountType != b->CountType) return a->CountType == TCountType::FromStart;
  return a->CountType == TCountType::FromStart ? a->Time < b->Time : a->Time > b->Time;
}

}  // namespace

void TVN5ProgList::Normalise() {
  // Red programs to the end, each signal keeping its order.
  for (int i = 0, moved = 0; i < Count() - moved;) {
    if (Items(i)->Signal == TSoundSignal::Red) {
      Move(i, Count() - 1);
      ++moved;
    } else {
      ++i;
    }
  }
  // An exchange sort within each signal: position i takes any later program
  // of the same signal with a smaller start.
  for (int i = 0; i < Count(); ++i) {
    for (int j = i + 1; j < Count(); ++j) {
      if (Items(j)->Signal == Items(i)->Signal && Items(j)->Start < Items(i)->Start) Exchange(i, j);
    }
  }
  for (int p = 0; p < Count(); ++p) {
    TVN5Prog& prog = *Items(p);
    std::vector<TVN5ProgItem*> order;
    for (int i = 0; i < prog.Count(); ++i) order.push_back(prog.Items(i));
    std::stable_sort(order.begin(), order.end(), playsEarlier);
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
      prog.Move(prog.IndexOf(order[static_cast<std::size_t>(i)]), i);
    }
    prog.UpperBound = 0;
    for (int next = p + 1; next < Count(); ++next) {
      if (Items(next)->Signal == prog.Signal) {
        prog.UpperBound = Items(next)->Start;
        break;
      }
    }
  }
}

int TVN5ProgList::CountOf(TSoundSignal signal) const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += Items(i)->Signal == signal ? 1 : 0;
  return count;
}

int TVN5ProgList::ItemCountOf(TSoundSignal signal) const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += Items(i)->Signal == signal ? Items(i)->Count() : 0;
  return count;
}

int TVN5ProgList::TotalItemCount() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += Items(i)->Count();
  return count;
}

void TVN5ProgList::RemoveSignal(TSoundSignal signal) {
  for (int i = Count() - 1; i >= 0; --i) {
    if (Items(i)->Signal == signal) Delete(i);
  }
}

void TVN5ProgList::ForgetSound(const TSound* sound) {
  for (int p = 0; p < Count(); ++p) {
    for (int i = 0; i < Items(p)->Count(); ++i) {
      if (Items(p)->Items(i)->Sound == sound) Items(p)->Items(i)->Sound = nullptr;
    }
  }
}

void TVN5ProgList::SetActive(const TVN5Prog* prog) {
  if (prog == nullptr) return;
  for (int i = 0; i < Count(); ++i) {
    if (Items(i)->Signal == prog->Signal) Items(i)->Active = Items(i) == prog;
  }
}

TVN5Prog* TVN5ProgList::ActiveOf(TSoundSignal signal) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i)->Signal == signal && Items(i)->Active) return Items(i);
  }
  return nullptr;
}

}  // namespace lir
