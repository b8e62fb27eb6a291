#pragma once
// TvxSchemeObject: what every object drawn on the intersection scheme shares —
// its flags, the reference to the editor's tree node it belongs to, its bounds
// relative to the panel, the change protocol the panel follows, and its stored
// form. The kinds are trajectories (Arrow.h), labels (TrendLabel.h) and
// pictograms (SchemeImage.h).
//
// An object knows nothing of signal groups and does not draw: the panel asks
// for its geometry and paints it. Where an operation of the object must have
// the panel show something at once (a repaint, a drag outline), it calls the
// matching hook.

#include <cstdint>
#include <functional>

#include "core/common/ObjectBase.h"
#include "core/scheme/SchemeGeometry.h"

namespace lir {

class ByteReader;
class ByteWriter;

// The kind codes of the stored forms.
enum TSchemeObjectKind : std::int16_t {
  skNone = 0,
  skArrow = 100,
  skTrendLabel = 200,
  skImage = 300,
};

// What HitTest answers.
enum TSchemeZone : std::uint8_t {
  szNone = 0,     // the body or nothing special
  szInside = 1,   // inside a label or pictogram
  szPoint = 2,    // on a trajectory point
  szTopLeft = 4,  // the eight resize handles of a selected trajectory
  szTop = 5,
  szTopRight = 6,
  szRight = 7,
  szBottomRight = 8,
  szBottom = 9,
  szBottomLeft = 10,
  szLeft = 11,
};

// Bounds as fractions of the panel's size, so objects follow a resize.
struct SchemeRelBounds {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
  bool operator==(const SchemeRelBounds&) const = default;
};

// The fractions of a rectangle on a panel of width × height; a side that is
// not positive gives fractions of 0 for its dimension.
SchemeRelBounds relBoundsOf(SchemeRect bounds, int width, int height);
// The rectangle of the fractions on a panel of width × height, truncated.
SchemeRect rectOfRelBounds(const SchemeRelBounds& rel, int width, int height);

class TvxSchemeObject : public TObject {
  LIR_CLASS(TvxSchemeObject, TObject)

  using THook = std::function<void(TvxSchemeObject&)>;

  static constexpr std::uint8_t kVisibleBit = 0x01;
  static constexpr std::uint8_t kReservedBit = 0x02;  // no effect; kept and stored
  static constexpr std::uint8_t kSelectedBit = 0x04;
  static constexpr std::uint8_t kDefaultFlags = kVisibleBit | kReservedBit;

  ~TvxSchemeObject() override = default;

  // Opaque to the object: the editor's tree node, null when unbound.
  void* Link() const { return link_; }
  virtual void SetLink(void* node) { link_ = node; }

  std::uint8_t Flags() const { return flags_; }
  bool Visible() const { return (flags_ & kVisibleBit) != 0; }
  bool Reserved() const { return (flags_ & kReservedBit) != 0; }
  bool Selected() const { return (flags_ & kSelectedBit) != 0; }
  virtual void SetVisible(bool value);
  virtual void SetReserved(bool value);
  // Repaints the object at once.
  virtual void SetSelected(bool value);

  bool Changing() const { return changing_; }
  SchemeRelBounds RelBounds() const { return relBounds_; }
  void SetRelBounds(const SchemeRelBounds& value) { relBounds_ = value; }

  virtual std::int16_t GetKind() const { return skNone; }
  virtual SchemeRect GetBounds() const { return {}; }
  virtual void SetBounds(SchemeRect) {}
  virtual void MoveBy(int /*dx*/, int /*dy*/) {}
  virtual std::uint8_t HitTest(SchemePoint /*at*/) const { return szNone; }
  // Whether the object's drawing covers the pixel at `at`, as the panel's hit
  // map would show it: the object's own pixels, and its handles when selected.
  virtual bool Covers(SchemePoint /*at*/) const { return false; }

  // Copies what the kind copies from an object of the same kind; anything
  // else is an EConvertError.
  virtual void Assign(const TvxSchemeObject& source);

  // The body of the stored form, after the kind the scheme reader has read;
  // false rejects the record (the reader discards the object).
  virtual bool LoadFromStream(ByteReader& in);
  // The whole stored form, kind first.
  virtual void SaveToStream(ByteWriter& out) const;

  // Asks the panel to show the object as it now is / to draw its drag
  // outline (the panel has set the pen mode).
  void Paint() { raise(OnPaint); }
  void DrawDragOutline() { raise(OnDrawDragOutline); }

  // The change protocol: BeginChange → ChangeStep… → EndChange for a drag;
  // immediate changes raise OnChanged instead.
  void BeginChange();
  void ChangeStep();
  void EndChange() { changing_ = false; }
  // A mouse button was released over the panel.
  virtual void MouseUp();

  THook OnBeginChange;
  THook OnChangeStep;
  THook OnChanged;
  THook OnPaint;
  THook OnDrawDragOutline;

 protected:
  TvxSchemeObject() = default;
  void setFlags(std::uint8_t flags) { flags_ = flags; }
  void raise(const THook& hook) {
    if (hook) hook(*this);
  }
  [[noreturn]] void throwAssignError(const TvxSchemeObject& source) const;

 private:
  void* link_ = nullptr;
  std::uint8_t flags_ = kDefaultFlags;
  bool changing_ = false;
  SchemeRelBounds relBounds_;
};

}  // namespace lir
