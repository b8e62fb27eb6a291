#include "core/scheme/SchemeModel.h"

#include <algorithm>
#include <stdexcept>

#include "core/scheme/Arrow.h"
#include "core/scheme/SchemeHitOrder.h"
#include "core/scheme/SchemeObject.h"
#include "core/scheme/TrendLabel.h"

namespace lir {

namespace {

std::size_t at(int index) {
  return static_cast<std::size_t>(index);
}

SchemeGroupPair ordered(int a, int b) { return a < b ? SchemeGroupPair{a, b} : SchemeGroupPair{b, a}; }

}  // namespace

TSchemeModel::~TSchemeModel() {
  const std::vector<TSchemeViewer*> viewers = viewers_;
  for (TSchemeViewer* viewer : viewers) viewer->SchemeGone();
}

void TSchemeModel::Clear() {
  for (auto& object : objects_) tellRemoving(*object);
  for (TRow& row : rows_) row.objects.clear();
  order_.clear();
  objects_.clear();
  background_.clear();
  allowed_.clear();
  referenceSize_ = {kReferenceSide, kReferenceSide};
  NotifyChanged();
}

const void* TSchemeModel::RowId(int row) const {
  return row >= 0 && row < RowCount() ? rows_[at(row)].key.id : nullptr;
}

const std::string& TSchemeModel::RowName(int row) const {
  static const std::string none;
  return row >= 0 && row < RowCount() ? rows_[at(row)].key.name : none;
}

int TSchemeModel::RowOfId(const void* id) const {
  for (int r = 0; r < RowCount(); ++r) {
    if (rows_[at(r)].key.id == id) return r;
  }
  return -1;
}

std::span<TvxSchemeObject* const> TSchemeModel::RowObjects(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  return rows_[at(row)].objects;
}

void TSchemeModel::SyncRows(std::span<const TSchemeRowKey> keys) {
  std::vector<TRow> rows;
  rows.reserve(keys.size());
  for (const TSchemeRowKey& key : keys) {
    const int old = RowOfId(key.id);
    if (old >= 0) {
      rows.push_back({key, std::move(rows_[at(old)].objects)});
      rows_[at(old)].key.id = nullptr;  // taken
    } else {
      rows.push_back({key, {}});
    }
  }
  // What is left belongs to rows that are gone.
  std::vector<TvxSchemeObject*> orphans;
  for (TRow& row : rows_) orphans.insert(orphans.end(), row.objects.begin(), row.objects.end());
  rows_ = std::move(rows);
  for (TvxSchemeObject* object : orphans) freeObject(object);
  // A key that is gone may come back as another row's: it keeps no allowance.
  std::erase_if(allowed_, [this](const TAllowed& p) { return RowOfId(p.first) < 0 || RowOfId(p.second) < 0; });
  RefreshLabelTexts();
  NotifyChanged();
}

TvxSchemeObject* TSchemeModel::Object(int index) const {
  return index >= 0 && index < ObjectCount() ? order_[at(index)] : nullptr;
}

int TSchemeModel::IndexOf(const TvxSchemeObject* object) const {
  const auto it = std::find(order_.begin(), order_.end(), object);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

int TSchemeModel::RowOf(const TvxSchemeObject* object) const {
  for (int r = 0; r < RowCount(); ++r) {
    const auto& list = rows_[at(r)].objects;
    if (std::find(list.begin(), list.end(), object) != list.end()) return r;
  }
  return -1;
}

int TSchemeModel::PlaceInRow(const TvxSchemeObject* object) const {
  const int row = RowOf(object);
  if (row < 0) return -1;
  const auto& list = rows_[at(row)].objects;
  return static_cast<int>(std::find(list.begin(), list.end(), object) - list.begin());
}

TSchemeModel::TRow* TSchemeModel::rowHolding(const TvxSchemeObject* object) {
  const int row = RowOf(object);
  return row < 0 ? nullptr : &rows_[at(row)];
}

namespace {

void insertAt(std::vector<TvxSchemeObject*>& list, TvxSchemeObject* object, int place) {
  if (place < 0 || place > static_cast<int>(list.size())) place = static_cast<int>(list.size());
  list.insert(list.begin() + place, object);
}

}  // namespace

TvxSchemeObject& TSchemeModel::Add(std::unique_ptr<TvxSchemeObject> object, int row, int place) {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("scheme row out of range");
  TvxSchemeObject* raw = object.get();
  objects_.push_back(std::move(object));
  order_.push_back(raw);
  insertAt(rows_[at(row)].objects, raw, place);
  UpdateRelBounds(*raw);
  return *raw;
}

bool TSchemeModel::Delete(TvxSchemeObject* object) {
  if (IndexOf(object) < 0) return false;
  freeObject(object);
  return true;
}

void TSchemeModel::tellRemoving(TvxSchemeObject& object) {
  const std::vector<TSchemeViewer*> viewers = viewers_;
  for (TSchemeViewer* viewer : viewers) viewer->ObjectRemoving(object);
}

void TSchemeModel::freeObject(TvxSchemeObject* object) {
  tellRemoving(*object);
  if (TRow* row = rowHolding(object)) std::erase(row->objects, object);
  std::erase(order_, object);
  std::erase_if(objects_, [object](const auto& owned) { return owned.get() == object; });
}

bool TSchemeModel::MoveToRow(TvxSchemeObject* object, int row, int place) {
  TRow* from = rowHolding(object);
  if (from == nullptr || row < 0 || row >= RowCount()) return false;
  std::erase(from->objects, object);
  insertAt(rows_[at(row)].objects, object, place);
  return true;
}

void TSchemeModel::ToFront(TvxSchemeObject* object) {
  TRow* row = rowHolding(object);
  if (row == nullptr) return;
  std::erase(order_, object);
  order_.push_back(object);
  std::erase(row->objects, object);
  row->objects.push_back(object);
}

void TSchemeModel::ToBack(TvxSchemeObject* object) {
  TRow* row = rowHolding(object);
  if (row == nullptr) return;
  std::erase(order_, object);
  order_.insert(order_.begin(), object);
  std::erase(row->objects, object);
  row->objects.insert(row->objects.begin(), object);
}

void TSchemeModel::ReplaceObjects(std::vector<std::vector<std::unique_ptr<TvxSchemeObject>>> rows) {
  if (rows.size() != rows_.size()) throw std::invalid_argument("scheme rows do not match");
  for (auto& object : objects_) tellRemoving(*object);
  order_.clear();
  objects_.clear();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows_[r].objects.clear();
    for (auto& object : rows[r]) {
      rows_[r].objects.push_back(object.get());
      order_.push_back(object.get());
      objects_.push_back(std::move(object));
    }
  }
  FitReferenceSize();
  for (auto& object : objects_) UpdateRelBounds(*object);
  NotifyChanged();
}

void TSchemeModel::RefreshLabelTexts() {
  for (const TRow& row : rows_) {
    for (TvxSchemeObject* object : row.objects) {
      if (auto* label = dynamic_cast<TvxTrendLabel*>(object)) label->SetText(row.key.name);
    }
  }
}

namespace {

void colour(TvxSchemeObject& object, bool active) {
  if (auto* arrow = dynamic_cast<TvxArrow*>(&object)) {
    arrow->Points().SetLineColor(active ? kActiveLineColor : kInactiveLineColor);
  }
}

}  // namespace

void TSchemeModel::ColourRows(const std::vector<bool>& active, bool hideInactive) {
  for (int r = 0; r < RowCount(); ++r) {
    const bool on = at(r) < active.size() && active[at(r)];
    for (TvxSchemeObject* object : rows_[at(r)].objects) {
      object->SetVisible(on || !hideInactive);
      colour(*object, on);
    }
  }
}

void TSchemeModel::ColourForRow(int row) {
  std::vector<bool> active(static_cast<std::size_t>(RowCount()), false);
  if (row >= 0 && row < RowCount()) active[at(row)] = true;
  ColourRows(active, false);
}

void TSchemeModel::ColourForOpenRows(const std::vector<bool>& open) { ColourRows(open, true); }

void TSchemeModel::ColourAllInactive() { ColourForRow(-1); }

void TSchemeModel::FitReferenceSize() {
  int side = kReferenceSide;
  for (const auto& object : objects_) {
    const SchemeRect b = object->GetBounds();
    // An empty trajectory's bounds are (65535, 65535, 0, 0): nothing to hold.
    if (b.right < b.left || b.bottom < b.top) continue;
    side = std::max({side, b.right + 2, b.bottom + 2});
  }
  // Stored coordinates are 32-bit; a square beyond any screen is no help.
  referenceSize_ = {std::min(side, 32767), std::min(side, 32767)};
}

void TSchemeModel::UpdateRelBounds(TvxSchemeObject& object) const {
  object.SetRelBounds(relBoundsOf(object.GetBounds(), referenceSize_.width, referenceSize_.height));
}

void TSchemeModel::SetBackground(std::vector<std::uint8_t> bytes) {
  background_ = std::move(bytes);
  NotifyChanged();
}

std::vector<SchemeGroupPair> TSchemeModel::Conflicts() const {
  std::vector<SchemeGroupTrajectory> items;
  for (int r = 0; r < RowCount(); ++r) {
    for (const TvxSchemeObject* object : rows_[at(r)].objects) {
      if (const auto* arrow = dynamic_cast<const TvxArrow*>(object)) items.push_back({r, arrow});
    }
  }
  return schemeConflicts(items);
}

std::vector<SchemeGroupPair> TSchemeModel::UnallowedConflicts() const {
  std::vector<SchemeGroupPair> conflicts = Conflicts();
  std::erase_if(conflicts, [this](const SchemeGroupPair& p) { return IsAllowed(p.first, p.second); });
  return conflicts;
}

std::vector<SchemeGroupPair> TSchemeModel::AllowedPairs() const {
  std::vector<SchemeGroupPair> pairs;
  for (const TAllowed& a : allowed_) {
    const int r1 = RowOfId(a.first);
    const int r2 = RowOfId(a.second);
    if (r1 >= 0 && r2 >= 0) pairs.push_back(ordered(r1, r2));
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

bool TSchemeModel::IsAllowed(int row1, int row2) const {
  const void* a = RowId(row1);
  const void* b = RowId(row2);
  if (a == nullptr || b == nullptr) return false;
  return std::any_of(allowed_.begin(), allowed_.end(), [&](const TAllowed& p) {
    return (p.first == a && p.second == b) || (p.first == b && p.second == a);
  });
}

void TSchemeModel::SetAllowed(int row1, int row2, bool allowed) {
  const void* a = RowId(row1);
  const void* b = RowId(row2);
  if (a == nullptr || b == nullptr || a == b) return;
  std::erase_if(allowed_, [&](const TAllowed& p) {
    return (p.first == a && p.second == b) || (p.first == b && p.second == a);
  });
  if (allowed) allowed_.push_back({a, b});
}

void TSchemeModel::SetAllowedPairs(std::span<const SchemeGroupPair> pairs) {
  allowed_.clear();
  for (const SchemeGroupPair& p : pairs) SetAllowed(p.first, p.second, true);
}

void TSchemeModel::Subscribe(TSchemeViewer& viewer) {
  if (std::find(viewers_.begin(), viewers_.end(), &viewer) == viewers_.end()) viewers_.push_back(&viewer);
}

void TSchemeModel::Unsubscribe(TSchemeViewer& viewer) { std::erase(viewers_, &viewer); }

void TSchemeModel::NotifyChanged() {
  const std::vector<TSchemeViewer*> viewers = viewers_;
  for (TSchemeViewer* viewer : viewers) {
    if (std::find(viewers_.begin(), viewers_.end(), viewer) != viewers_.end()) viewer->SchemeChanged();
  }
}

}  // namespace lir
