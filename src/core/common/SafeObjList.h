#pragma once
// TSafeObjList: an ordered list of objects that admits only instances of one
// class, with a policy for null entries and one for repeated entries. An owning
// list destroys an object when it is deleted or removed from the list, and all
// of them when the list is cleared or destroyed.
//
// An owning list takes its objects as std::unique_ptr and hands them back the
// same way, so an object is never without an owner; it refuses an object by
// throwing, and the object it refused is destroyed with the offer. A view (a
// list that does not own) takes and hands out plain pointers, and its
// admission failures are silent: Add answers -1 and Insert does nothing.
//
// The class to admit is a TClassRef (a reference, never null) and entries are
// TObject pointers, so the class test itself cannot fail; a dangling pointer
// is the caller's fault and is not detected.

#include <memory>
#include <vector>

#include "core/common/ObjectBase.h"

namespace lir {

class TSafeObjList : public TObject {
  LIR_CLASS(TSafeObjList, TObject)

  // AllowNil starts as the negation of ownsObjects, AllowDuplicates as true.
  TSafeObjList(const TClassRef& itemClass, bool ownsObjects);
  ~TSafeObjList() override;

  const TClassRef& ItemClass() const { return *itemClass_; }
  bool OwnsObjects() const { return ownsObjects_; }
  bool AllowNil() const { return allowNil_; }
  void SetAllowNil(bool value) { allowNil_ = value; }
  bool AllowDuplicates() const { return allowDuplicates_; }
  // Switching it off removes the later repeats of every non-null entry
  // (the first occurrence stays, so no object is destroyed).
  void SetAllowDuplicates(bool value);

  int Count() const { return static_cast<int>(items_.size()); }
  TObject* Items(int index) const;
  TObject* First() const { return items_.empty() ? nullptr : items_.front(); }
  TObject* Last() const { return items_.empty() ? nullptr : items_.back(); }
  int IndexOf(const TObject* obj) const;

  // Views: the new index, or -1 when the object is not admitted. A plain
  // pointer carries no ownership, so an owning list takes only null this way
  // (as AllowNil says) and throws std::logic_error for an object.
  int Add(TObject* obj);
  // Views: true when the object was admitted; index may equal Count. The
  // index is checked first (EListError).
  bool Insert(int index, TObject* obj);
  // Owning lists: the list takes the object and answers it. An object it does
  // not admit (null, another class) is destroyed and std::invalid_argument
  // thrown; a bad index throws EListError, a view std::logic_error.
  TObject& Add(std::unique_ptr<TObject> obj);
  TObject& Insert(int index, std::unique_ptr<TObject> obj);
  // Deletes the first occurrence; answers its former index or -1.
  int Remove(TObject* obj);
  void Delete(int index);
  // Views: takes the first occurrence out; answers obj, or null when absent.
  // An owning list hands its objects out only through Take (std::logic_error).
  TObject* Extract(TObject* obj);
  // Owning lists: takes the object out without destroying it and hands it to
  // the caller; null when absent. A view throws std::logic_error.
  std::unique_ptr<TObject> Take(const TObject* obj);
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void Clear();
  // Exchanges the entries of two lists of the same item class and ownership,
  // so a loader can build a list aside and put it in place at once. Throws
  // std::logic_error for lists that differ in either.
  void SwapItems(TSafeObjList& other);

  // From another TSafeObjList: this list becomes a copy of its references and
  // takes its ItemClass, AllowNil and AllowDuplicates. An owning list cannot
  // hold references another list holds (each object would be destroyed twice),
  // so it accepts only a source without objects. Errors (EConvertError) leave
  // this list unchanged.
  virtual void Assign(const TObject* source);

 protected:
  // The admission rule of Add and Insert.
  bool Admits(const TObject* obj) const;

 private:
  void CheckIndex(int index) const;
  void CheckInsertIndex(int index) const;
  // Puts an admitted entry at index; an owning list owns it from here on.
  void Place(int index, TObject* obj);
  TObject& Adopt(int index, std::unique_ptr<TObject> obj);

  const TClassRef* itemClass_;
  bool ownsObjects_;
  bool allowNil_;
  bool allowDuplicates_ = true;
  std::vector<TObject*> items_;
};

}  // namespace lir
