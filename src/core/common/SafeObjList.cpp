/*
 * Implements TSafeObjList over a vector of raw TObject pointers, whose ownership follows
 * ownsObjects_. Every insertion passes Admits, which checks the nil policy, then the item class,
 * then the duplicate policy. An owning list receives objects only through Adopt, which takes them
 * from a unique_ptr after admission. A view takes plain pointers through Add and Insert. Removal
 * depends on ownership: Delete, Remove and Clear destroy owned objects, Take hands one back as a
 * unique_ptr, and Extract serves only views.
 */
#include "core/common/SafeObjList.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/common/Format.h"

namespace lir {

TSafeObjList::TSafeObjList(const TClassRef& itemClass, bool ownsObjects)
    : itemClass_(&itemClass), ownsObjects_(ownsObjects), allowNil_(!ownsObjects) {}

// Clear does the destroying, so an owning list deletes here every object it still holds.
TSafeObjList::~TSafeObjList() { Clear(); }

void TSafeObjList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
}

TObject* TSafeObjList::Items(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)];
}

int TSafeObjList::IndexOf(const TObject* obj) const {
  const auto it = std::find(items_.begin(), items_.end(), obj);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool TSafeObjList::Admits(const TObject* obj) const {
  if (obj == nullptr) return allowNil_;
  if (!itemClass_->isInstance(obj)) return false;
  // An object that is not yet listed is admitted whatever the duplicate policy says.
  if (IndexOf(obj) < 0) return true;
  // A second entry of an owned object would be destroyed twice.
  return allowDuplicates_ && !ownsObjects_;
}

// Unlike CheckIndex, Count itself is a valid position here and means append.
void TSafeObjList::CheckInsertIndex(int index) const {
  if (index < 0 || index > Count()) ThrowListIndexError(index);
}

void TSafeObjList::Place(int index, TObject* obj) { items_.insert(items_.begin() + index, obj); }

int TSafeObjList::Add(TObject* obj) {
  // In an owning list only null gets past this guard, and Admits then lets it in only if allowNil_
  // is set.
  if (ownsObjects_ && obj != nullptr) throw std::logic_error("An owning list takes its objects as std::unique_ptr");
  if (!Admits(obj)) return -1;
  Place(Count(), obj);
  return Count() - 1;
}

bool TSafeObjList::Insert(int index, TObject* obj) {
  CheckInsertIndex(index);
  if (ownsObjects_ && obj != nullptr) throw std::logic_error("An owning list takes its objects as std::unique_ptr");
  if (!Admits(obj)) return false;
  Place(index, obj);
  return true;
}

// The index is not checked here, because Add passes Count and Insert checks it first. On every
// throw before the release below, obj still owns the object and destroys it as the exception
// unwinds.
TObject& TSafeObjList::Adopt(int index, std::unique_ptr<TObject> obj) {
  if (!ownsObjects_) throw std::logic_error("A list that does not own its objects cannot take one");
  if (obj == nullptr) throw std::invalid_argument(sformat("A list of %s cannot take nil", itemClass_->name));
  if (IndexOf(obj.get()) >= 0) {
    // Someone made a second owner of an object this list owns: the list keeps
    // its entry, and the object must not be destroyed under it.
    (void)obj.release();
    throw std::logic_error("The object is already in this owning list");
  }
  if (!Admits(obj.get())) {
    throw std::invalid_argument(sformat("A list of %s cannot take a %s", itemClass_->name, obj->ClassName()));
  }
  // The reference is taken before release so the object can still be reached and returned once the
  // unique_ptr no longer holds it.
  TObject& added = *obj;
  Place(index, &added);
  (void)obj.release();  // held by the list from here on
  return added;
}

TObject& TSafeObjList::Add(std::unique_ptr<TObject> obj) { return Adopt(Count(), std::move(obj)); }

TObject& TSafeObjList::Insert(int index, std::unique_ptr<TObject> obj) {
  CheckInsertIndex(index);
  return Adopt(index, std::move(obj));
}

int TSafeObjList::Remove(TObject* obj) {
  const int index = IndexOf(obj);
  // Delete destroys the object when the list owns it; in a view, later repeats of the same pointer
  // stay.
  if (index >= 0) Delete(index);
  return index;
}

void TSafeObjList::Delete(int index) {
  CheckIndex(index);
  TObject* obj = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  // Destroyed only once it is out of the list, so its destructor sees a
  // consistent list.
  if (ownsObjects_) delete obj;
}

TObject* TSafeObjList::Extract(TObject* obj) {
  if (ownsObjects_) throw std::logic_error("An owning list hands its objects out through Take");
  const int index = IndexOf(obj);
  if (index < 0) return nullptr;
  items_.erase(items_.begin() + index);
  return obj;
}

std::unique_ptr<TObject> TSafeObjList::Take(const TObject* obj) {
  if (!ownsObjects_) throw std::logic_error("A list that does not own its objects cannot hand one over");
  const int index = IndexOf(obj);
  if (index < 0) return nullptr;
  // The caller's unique_ptr becomes the only owner once the entry is erased, so nothing is
  // destroyed here.
  std::unique_ptr<TObject> taken(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  return taken;
}

void TSafeObjList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

void TSafeObjList::Move(int curIndex, int newIndex) {
  CheckIndex(curIndex);
  // newIndex must be an existing position, not Count. For example, moving index 0 to 2 in [a,b,c]
  // erases a to give [b,c], then inserts it at 2 to give [b,c,a].
  CheckIndex(newIndex);
  TObject* obj = items_[static_cast<std::size_t>(curIndex)];
  items_.erase(items_.begin() + curIndex);
  items_.insert(items_.begin() + newIndex, obj);
}

void TSafeObjList::Clear() {
  // The vector is emptied before any delete, so a destructor that looks at this list finds it
  // empty; objects are destroyed last-first.
  std::vector<TObject*> old;
  old.swap(items_);
  if (!ownsObjects_) return;
  for (auto it = old.rbegin(); it != old.rend(); ++it) delete *it;
}

void TSafeObjList::SwapItems(TSafeObjList& other) {
  if (itemClass_ != other.itemClass_ || ownsObjects_ != other.ownsObjects_)
    throw std::logic_error("SwapItems: lists of another item class or ownership");
  items_.swap(other.items_);
}

void TSafeObjList::SetAllowDuplicates(bool value) {
  if (allowDuplicates_ && !value) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      // Repeated null entries are kept; only object pointers lose their repeats.
      if (items_[i] == nullptr) continue;
      // Only the entries go: the object itself stays at position i.
      for (std::size_t j = items_.size() - 1; j > i; --j) {
        // Scanning j downward means an erase shifts no unvisited index. For example, [a,b,a,a]
        // with i=0 erases index 3, then index 2, leaving [a,b].
        if (items_[j] == items_[i]) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(j));
      }
    }
  }
  allowDuplicates_ = value;
}

void TSafeObjList::Assign(const TObject* source) {
  if (source == this) return;
  const auto* list = dynamic_cast<const TSafeObjList*>(source);
  const bool sharesObjects =
      list != nullptr && ownsObjects_ &&
      std::any_of(list->items_.begin(), list->items_.end(), [](const TObject* o) { return o != nullptr; });
  if (list == nullptr || sharesObjects) {
    throw EConvertError(sformat("Cannot assign a %s to a %s", ClassNameOf(source), ClassName()));
  }
  // Clear runs only after both checks have passed, so a refused source leaves the list as it was.
  Clear();
  allowNil_ = list->allowNil_;
  allowDuplicates_ = list->allowDuplicates_;
  itemClass_ = list->itemClass_;
  // Entries go through Add, so they meet the admission rules just copied from the source;
  // ownsObjects_ is not copied, and this list keeps its own.
  for (TObject* obj : list->items_) Add(obj);
}

}  // namespace lir
