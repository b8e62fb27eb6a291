/*
 * Implements TIntList over a vector whose values stay within [min_, max_]. Each store checks the
 * range first, then asks MayRepeat about a value already present; MayRepeat lets the repeat
 * through, has it skipped or throws. With sorted_ set, Add finds its place by a backward scan and
 * Put re-sorts, while Insert, Move and an Exchange of unequal values throw. AddList and Assign
 * take a snapshot with Save and put it back with Restore when any step throws, so they change all
 * or nothing.
 */
#include "core/common/IntList.h"

#include <algorithm>
#include <utility>

#include "core/common/Format.h"

namespace lir {

void TIntList::Restore(State&& state) {
  values_ = std::move(state.values);
  min_ = state.min;
  max_ = state.max;
  duplicates_ = state.duplicates;
  sorted_ = state.sorted;
}

void TIntList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EIntegerListError(sformat("List index out of bounds (%d)", index));
}

void TIntList::CheckRange(int32_t value) const {
  if (value < min_ || value > max_) throw EIntegerListError("Value out of range [min, max]");
}

bool TIntList::MayRepeat() const {
  // Called only when the value is already present: under Error the exception refuses the store,
  // and under Ignore the false answer makes the caller return without storing.
  if (duplicates_ == TDuplicates::Error) throw EIntegerListError("Integer list duplicates error");
  return duplicates_ == TDuplicates::Accept;
}

void TIntList::SetMin(int32_t value) {
  if (value == min_) return;
  // The minimum is refused when it would pass max_ or leave a stored value below it; with values
  // {3, 7}, SetMin(5) throws while SetMin(3) succeeds.
  if (value > max_ || std::any_of(values_.begin(), values_.end(), [value](int32_t v) { return v < value; })) {
    throw EIntegerListError("Set int list min value error");
  }
  min_ = value;
}

void TIntList::SetMax(int32_t value) {
  if (value == max_) return;
  if (value < min_ || std::any_of(values_.begin(), values_.end(), [value](int32_t v) { return v > value; })) {
    throw EIntegerListError("Set int list max value error");
  }
  max_ = value;
}

void TIntList::SetSorted(bool value) {
  // The list is sorted only when switching from unsorted to sorted; switching off keeps the
  // current order.
  if (value && !sorted_) Sort();
  sorted_ = value;
}

int32_t TIntList::Get(int index) const {
  CheckIndex(index);
  return values_[static_cast<std::size_t>(index)];
}

void TIntList::Put(int index, int32_t value) {
  CheckIndex(index);
  // An unchanged value returns before the range and duplicate checks, so rewriting a slot with its
  // own value never throws.
  if (values_[static_cast<std::size_t>(index)] == value) return;
  CheckRange(value);
  // The slot itself does not hold value here, since that case returned above, so a hit from
  // IndexOf means another slot holds it.
  if (duplicates_ != TDuplicates::Accept && IndexOf(value) >= 0 && !MayRepeat()) return;
  values_[static_cast<std::size_t>(index)] = value;
  // Re-sorting may move the new value away from index.
  if (sorted_) Sort();
}

int TIntList::Add(int32_t value) {
  CheckRange(value);
  if (sorted_) {
    // After the last element not above the value, so equal values keep their
    // order of arrival.
    int at = Count() - 1;
    while (at >= 0 && values_[static_cast<std::size_t>(at)] > value) --at;
    // In an ascending list only the element just before the insertion point can equal the value:
    // in {1, 4, 4, 9}, adding 4 stops at index 2, so under Accept it lands at 3 and under Ignore
    // the answer is 2.
    if (at >= 0 && values_[static_cast<std::size_t>(at)] == value && !MayRepeat()) return at;
    values_.insert(values_.begin() + (at + 1), value);
    return at + 1;
  }
  if (duplicates_ != TDuplicates::Accept) {
    const int present = IndexOf(value);
    if (present >= 0 && !MayRepeat()) return present;
  }
  values_.push_back(value);
  return Count() - 1;
}

void TIntList::AddList(const TIntList& source) {
  const std::vector<int32_t> incoming = source.values_;  // source may be this list
  // When Add throws partway (out of range, or a repeat under Error), the values from before the
  // first addition come back.
  State saved = Save();
  try {
    for (const int32_t v : incoming) Add(v);
  } catch (...) {
    Restore(std::move(saved));
    throw;
  }
}

// Only the values are emptied; bounds, duplicates policy and the sorted flag stay.
void TIntList::Clear() { values_.clear(); }

void TIntList::Delete(int index) {
  CheckIndex(index);
  values_.erase(values_.begin() + index);
}

bool TIntList::Find(int32_t value, int& index) const {
  // Scanning down gives the highest matching index and leaves index at -1 when nothing matches,
  // which IndexOf passes on as its answer.
  for (index = Count() - 1; index >= 0; --index) {
    if (values_[static_cast<std::size_t>(index)] == value) return true;
  }
  return false;
}

void TIntList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  auto& a = values_[static_cast<std::size_t>(index1)];
  auto& b = values_[static_cast<std::size_t>(index2)];
  // Equal values return before the sorted check, so exchanging them is allowed even in a sorted
  // list.
  if (a == b) return;
  if (sorted_) throw EIntegerListError("Can't exchange items in sorted list");
  std::swap(a, b);
}

int TIntList::IndexOf(int32_t value) const {
  int index;
  Find(value, index);
  return index;
}

void TIntList::Insert(int index, int32_t value) {
  CheckRange(value);
  if (sorted_) throw EIntegerListError("Can't insert item in sorted list");
  if (duplicates_ != TDuplicates::Accept && IndexOf(value) >= 0 && !MayRepeat()) return;
  if (index < 0 || index > Count()) throw EIntegerListError(sformat("List index out of bounds (%d)", index));
  values_.insert(values_.begin() + index, value);
}

void TIntList::Move(int curIndex, int newIndex) {
  if (sorted_) throw EIntegerListError("Can't move item in sorted list");
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  const int32_t value = values_[static_cast<std::size_t>(curIndex)];
  // After the erase newIndex counts positions in the shorter vector, where it is still at most its
  // size; moving index 0 to 2 in {a, b, c} gives {b, c, a}.
  values_.erase(values_.begin() + curIndex);
  values_.insert(values_.begin() + newIndex, value);
}

void TIntList::Sort() { std::sort(values_.begin(), values_.end()); }

void TIntList::Assign(const TObject* source) {
  if (source == this) return;
  const auto* list = dynamic_cast<const TIntList*>(source);
  if (list == nullptr) {
    throw EConvertError(sformat("Cannot assign a %s to a %s", ClassNameOf(source), ClassName()));
  }
  State saved = Save();
  try {
    min_ = list->min_;
    max_ = list->max_;
    duplicates_ = list->duplicates_;
    sorted_ = list->sorted_;
    // Bounds and policies are copied before the elements, so each Add follows them: a copied
    // sorted flag inserts in order, repeats in the source collapse under Ignore, and under Error
    // they throw and the saved state comes back.
    Clear();
    AddList(*list);
  } catch (...) {
    Restore(std::move(saved));
    throw;
  }
}

}  // namespace lir
