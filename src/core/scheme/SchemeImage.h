#pragma once
// TvxImage: a pictogram, the symbol of a traffic-light head type, turned by
// any angle. The object holds which of the thirteen pictograms it shows
// (resources "SO1".."SO13") and the angle; the pictures are the window's.

#include <cstdint>
#include <string>

#include "core/scheme/SchemeObject.h"

namespace lir {

class TvxImage : public TvxSchemeObject {
  LIR_CLASS(TvxImage, TvxSchemeObject)

  static constexpr int kPictogramCount = 13;
  static constexpr int kNoPictogram = -1;

  TvxImage() = default;

  int PictogramIndex() const { return pictogramIndex_; }
  // Another index than the current one must name a pictogram (0..12), else
  // an ESchemeError "Не обнаружена пиктограмма объекта" leaves the object as
  // it was. The angle stays.
  void SetPictogram(int index);
  float Angle() const { return angle_; }
  // Degrees; anything but a finite number is 0.
  void SetAngle(float degrees);
  std::uint8_t Address() const { return address_; }
  void SetAddress(std::uint8_t address) { address_ = address; }
  SchemeRect Rect() const { return rect_; }

  // How the pictogram's picture of w × h is drawn at the current angle.
  SchemeTransform PictureTransform(int w, int h) const { return rotationTransform(angle_, w, h); }

  std::int16_t GetKind() const override { return skImage; }
  SchemeRect GetBounds() const override { return rect_; }
  void SetBounds(SchemeRect bounds) override { rect_ = bounds; }
  void MoveBy(int dx, int dy) override { rect_ = rect_.offset(dx, dy); }
  std::uint8_t HitTest(SchemePoint at) const override { return rect_.contains(at) ? szInside : szNone; }
  bool Covers(SchemePoint at) const override { return rect_.contains(at); }
  // Rectangle, the visible and reserved bits and the pictogram; the angle and
  // the address stay, so a fresh copy is unturned with address 1.
  void Assign(const TvxSchemeObject& source) override;
  // A stored index that names no pictogram fails as SetPictogram does.
  bool LoadFromStream(ByteReader& in) override;
  void SaveToStream(ByteWriter& out) const override;

 private:
  SchemeRect rect_{0, 0, 32, 32};
  int pictogramIndex_ = kNoPictogram;
  float angle_ = 0;
  std::uint8_t address_ = 1;
};

// The resource name of a pictogram index: "SO" and the index + 1.
std::string PictogramResourceName(int index);
// Whether the program carries a pictogram for the index.
bool IsPictogramIndex(int index);

}  // namespace lir
