#pragma once
// TvxImage: a pictogram, the symbol of a traffic-light head type, turned by
// any angle. The object holds which of the thirteen pictograms it shows
// (resources "SO1".."SO13") and the angle; the pictures are the window's.

#include <cstdint>
#include <string>

#include "core/scheme/BoxObject.h"

namespace lir {

class TvxImage : public TvxBoxObject {
  LIR_CLASS(TvxImage, TvxBoxObject)

  static constexpr int kPictogramCount = 13;
  static constexpr int kNoPictogram = -1;

  TvxImage() : TvxBoxObject({0, 0, 32, 32}) {}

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

  // How the pictogram's picture of w × h is drawn at the current angle.
  SchemeTransform PictureTransform(int w, int h) const { return rotationTransform(angle_, w, h); }

  std::int16_t GetKind() const override { return skImage; }
  // Rectangle, the visible and reserved bits and the pictogram; the angle and
  // the address stay, so a fresh copy is unturned with address 1.
  void Assign(const TvxSchemeObject& source) override;
  // A stored index that names no pictogram fails as SetPictogram does.
  bool LoadFromStream(ByteReader& in) override;
  void SaveToStream(ByteWriter& out) const override;

 private:
  int pictogramIndex_ = kNoPictogram;
  float angle_ = 0;
  std::uint8_t address_ = 1;
};

// The resource name of a pictogram index: "SO" and the index + 1.
std::string PictogramResourceName(int index);
// Whether the program carries a pictogram for the index.
bool IsPictogramIndex(int index);

}  // namespace lir
