/*
 * Implements linked items and their containers. Each TLinkedObjItem keeps a byte record sized
 * lazily from DataSize and a counted pointer to a TLinkedObject; it takes a reference in SetLink
 * and drops it in SetLink or its destructor. TLinkedObject owns its items through a TObjList built
 * for its item class and makes new ones with that class's create function. Assign on either type
 * copies records and links, and the container builds every copy before replacing its own items.
 */
#include "core/common/LinkedObjs.h"

#include <algorithm>
#include <cstring>

#include "core/common/Format.h"

namespace lir {

// --- TLinkedObjItem ---

TLinkedObjItem::~TLinkedObjItem() {
  if (link_ != nullptr) link_->Release();
}

void TLinkedObjItem::SizeRecord() const {
  // A negative DataSize gives an empty record; resizing only on a size mismatch keeps bytes
  // already stored.
  const auto size = static_cast<std::size_t>(std::max(DataSize(), 0));
  if (data_.size() != size) data_.resize(size);
}

void TLinkedObjItem::GetData(void* record) const {
  SizeRecord();
  // record must have room for DataSize() bytes; with an empty record nothing is copied.
  if (!data_.empty()) std::memcpy(record, data_.data(), data_.size());
}

void TLinkedObjItem::SetData(const void* record) {
  SizeRecord();
  if (data_.empty()) return;
  if (record != nullptr) {
    std::memcpy(data_.data(), record, data_.size());
  } else {
    std::fill(data_.begin(), data_.end(), 0);
  }
}

std::span<const uint8_t> TLinkedObjItem::Data() const {
  SizeRecord();
  return data_;
}

std::span<uint8_t> TLinkedObjItem::MutableData() {
  SizeRecord();
  return data_;
}

void TLinkedObjItem::SetLink(TLinkedObject* newLink) {
  if (newLink == link_) return;
  if (link_ != nullptr) link_->Release();
  if (newLink != nullptr) newLink->AddRef();
  link_ = newLink;
}

void TLinkedObjItem::Assign(const TLinkedObjItem& source) {
  if (&source == this) return;
  SizeRecord();
  const std::span<const uint8_t> from = source.Data();
  // Records of different item classes may differ in size: copy what both hold.
  const std::size_t common = std::min(from.size(), data_.size());
  std::copy_n(from.begin(), common, data_.begin());
  // Copying a 4-byte record into an 8-byte one fills bytes 0 to 3 and zeroes 4 to 7; the other way
  // round, only the first 4 bytes are taken.
  std::fill(data_.begin() + static_cast<std::ptrdiff_t>(common), data_.end(), 0);
  SetLink(source.link_);
}

// --- TLinkedObject ---

TLinkedObject::TLinkedObject(std::string name, const TLinkedObjItemClass* itemClass)
    : name_(std::move(name)), itemClass_(itemClass) {
  // Without an item class items_ stays null: Count, Last and IndexOf then answer as for an empty
  // list, while Item and Delete throw a list index error.
  if (itemClass_ != nullptr) items_ = std::make_unique<TObjList<TLinkedObjItem>>(*itemClass_->classRef, true);
}

TLinkedObject::~TLinkedObject() = default;

void TLinkedObject::Release() {
  if (refCount_ > 0) --refCount_;
}

TLinkedObjItem* TLinkedObject::Item(int index) const {
  if (!items_) ThrowListIndexError(index);
  return items_->Items(index);
}

void TLinkedObject::Delete(int index) {
  if (!items_) ThrowListIndexError(index);
  items_->Delete(index);
}

bool TLinkedObject::CanAddItem(int /*index*/) const { return true; }

TLinkedObjItem* TLinkedObject::AddItem(int index, const void* data, TLinkedObject* link) {
  if (!items_ || !CanAddItem(index)) return nullptr;
  // Checked before the item exists, so a refused position takes no reference.
  if (index < -1) ThrowListIndexError(index);
  // The item goes after index: with 3 items, -1 inserts at 0, 1 at 2, and 2 or above at the end,
  // 3.
  const int at = index < Count() - 1 ? index + 1 : Count();
  return &items_->Insert(at, itemClass_->create(data, link));
}

void TLinkedObject::Assign(const TLinkedObject* source) {
  if (source == nullptr) throw EConvertError(sformat("Не могу значение %s присвоить %s", "nil", ClassName()));
  if (source == this) return;
  // The copies are built aside first, so a failure leaves this object as it was.
  std::unique_ptr<TObjList<TLinkedObjItem>> copies;
  if (source->itemClass_ != nullptr) {
    copies = std::make_unique<TObjList<TLinkedObjItem>>(*source->itemClass_->classRef, true);
    for (int i = 0; i < source->Count(); ++i) {
      const TLinkedObjItem* original = source->Item(i);
      if (original == nullptr) continue;
      // The copy is created with the original's link, and Assign then sets that same link, which
      // SetLink leaves as it is, so each copy counts one reference.
      std::unique_ptr<TLinkedObjItem> copy = source->itemClass_->create(nullptr, original->Link());
      copy->Assign(*original);
      copies->Add(std::move(copy));
    }
  }
  name_ = source->name_;
  itemClass_ = source->itemClass_;
  items_ = std::move(copies);  // the former items release their links here
}

}  // namespace lir
