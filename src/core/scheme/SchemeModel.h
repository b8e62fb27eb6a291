#pragma once
// TSchemeModel: the intersection scheme of a project. It owns the scheme
// objects in drawing order (later is on top), knows which signal group each
// object belongs to, keeps the background picture's bytes and the pairs of
// signal groups whose crossing trajectories are meant (a permitted left turn).
//
// The groups are the rows of the signal-group grid, in grid order. The model
// knows a row by an opaque key (the project uses its direction) and follows
// the rows by that identity when they change, so the objects of a removed
// group go with it and never end up under another group. Every object belongs
// to a row.
//
// Coordinates are pixels of a square scheme of ReferenceSize(): what the
// project file stores. The window shows the scheme scaled to its panel, so a
// resize never touches the objects.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/scheme/SchemeConflicts.h"
#include "core/scheme/SchemeGeometry.h"
#include "core/scheme/SchemeObject.h"

namespace lir {

// A row of the scheme: who it stands for, and the name its labels show.
struct TSchemeRowKey {
  const void* id = nullptr;
  std::string name;
};

// Who shows the scheme and must hear of changes made behind its back (a
// project read, a group destroyed).
class TSchemeViewer {
 public:
  virtual ~TSchemeViewer() = default;
  // Before the object is freed.
  virtual void ObjectRemoving(TvxSchemeObject& object) = 0;
  // After objects came or went in bulk, the rows or the background changed.
  virtual void SchemeChanged() = 0;
  // The model is being destroyed; it must not be touched any more.
  virtual void SchemeGone() = 0;
};

class TSchemeModel {
 public:
  // The side of the scheme's square: the panel's smallest size, which the
  // stored coordinates refer to.
  static constexpr int kReferenceSide = 204;

  TSchemeModel() = default;
  ~TSchemeModel();
  TSchemeModel(const TSchemeModel&) = delete;
  TSchemeModel& operator=(const TSchemeModel&) = delete;

  // Objects, background and allowed pairs go; the rows stay.
  void Clear();
  bool Empty() const { return objects_.empty() && background_.empty(); }

  // --- Rows: the directions of the signal-group grid.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Null when out of range.
  const void* RowId(int row) const;
  // Empty when out of range.
  const std::string& RowName(int row) const;
  // -1 for a key no row has.
  int RowOfId(const void* id) const;
  // The objects of a row in the editor's order; empty when out of range.
  std::span<TvxSchemeObject* const> RowObjects(int row) const;
  // The rows become these: rows whose key remains keep their objects, new
  // keys get empty rows, the objects of keys that are gone are freed. Label
  // texts follow the new names.
  void SyncRows(std::span<const TSchemeRowKey> rows);

  // --- Objects, in drawing order.
  int ObjectCount() const { return static_cast<int>(objects_.size()); }
  TvxSchemeObject* Object(int index) const;
  int IndexOf(const TvxSchemeObject* object) const;
  const std::vector<TvxSchemeObject*>& Objects() const { return order_; }
  // The row of an object of the model, -1 for anything else.
  int RowOf(const TvxSchemeObject* object) const;
  // Its place among its row's objects, -1 for anything else.
  int PlaceInRow(const TvxSchemeObject* object) const;

  // Puts the object on top of the drawing, into the row at `place` (its
  // end for -1 or beyond). Throws std::out_of_range for a row that is not.
  TvxSchemeObject& Add(std::unique_ptr<TvxSchemeObject> object, int row, int place = -1);
  // Frees the object; false when it is not the model's.
  bool Delete(TvxSchemeObject* object);
  // The object moves to another row (or place in its own); false when either
  // is not the model's.
  bool MoveToRow(TvxSchemeObject* object, int row, int place = -1);
  // To the top of the drawing and the end of its row / the bottom of the
  // drawing and the start of its row.
  void ToFront(TvxSchemeObject* object);
  void ToBack(TvxSchemeObject* object);
  // Replaces every object at once: rows.size() must equal RowCount(). Objects
  // are drawn row by row in that order.
  void ReplaceObjects(std::vector<std::vector<std::unique_ptr<TvxSchemeObject>>> rows);

  // Every label shows the name of its row.
  void RefreshLabelTexts();

  // --- Colouring. For a row looked at (-1: none): every object is shown, the
  // trajectories of the row green and all others silver.
  void ColourForRow(int row);
  // For a phase: the objects of open rows are shown with green trajectories,
  // those of other rows hidden and silver. Rows beyond `open` are closed.
  void ColourForOpenRows(const std::vector<bool>& open);
  // For the scheme picture: every object shown, every trajectory silver.
  void ColourAllInactive();
  // The trajectories of active rows green, of the others silver; the objects
  // of the others hidden when asked. Rows beyond `active` are inactive.
  void ColourRows(const std::vector<bool>& active, bool hideInactive);

  // --- The square the coordinates refer to: kReferenceSide unless a project
  // file brought objects beyond it (a scheme drawn on a larger panel).
  SchemeSize ReferenceSize() const { return referenceSize_; }
  // Widens the square to hold every object; never below kReferenceSide.
  void FitReferenceSize();
  // The fractions of the object's bounds in the square.
  void UpdateRelBounds(TvxSchemeObject& object) const;

  // --- The background picture as the project file stores it; empty for none.
  const std::vector<std::uint8_t>& Background() const { return background_; }
  void SetBackground(std::vector<std::uint8_t> bytes);

  // --- Conflicts: pairs of rows whose trajectories cross or merge.
  std::vector<SchemeGroupPair> Conflicts() const;
  // The conflicts not marked allowed.
  std::vector<SchemeGroupPair> UnallowedConflicts() const;
  // Pairs of rows, smaller first, sorted.
  std::vector<SchemeGroupPair> AllowedPairs() const;
  bool IsAllowed(int row1, int row2) const;
  // Rows out of range and a row with itself are ignored.
  void SetAllowed(int row1, int row2, bool allowed);
  void SetAllowedPairs(std::span<const SchemeGroupPair> pairs);

  // --- Viewers, told in subscription order.
  void Subscribe(TSchemeViewer& viewer);
  void Unsubscribe(TSchemeViewer& viewer);
  // Tells the viewers that something they show changed.
  void NotifyChanged();

 private:
  struct TRow {
    TSchemeRowKey key;
    std::vector<TvxSchemeObject*> objects;
  };
  struct TAllowed {
    const void* first;
    const void* second;
  };

  void tellRemoving(TvxSchemeObject& object);
  void freeObject(TvxSchemeObject* object);
  TRow* rowHolding(const TvxSchemeObject* object);

  std::vector<std::unique_ptr<TvxSchemeObject>> objects_;
  // The same objects as plain pointers, for whoever takes a span.
  std::vector<TvxSchemeObject*> order_;
  std::vector<TRow> rows_;
  std::vector<std::uint8_t> background_;
  std::vector<TAllowed> allowed_;
  SchemeSize referenceSize_{kReferenceSide, kReferenceSide};
  std::vector<TSchemeViewer*> viewers_;
};

}  // namespace lir
