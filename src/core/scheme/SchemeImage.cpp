#include "core/scheme/SchemeImage.h"

#include <cmath>

#include "core/common/ByteStream.h"
#include "core/common/Format.h"
#include "core/scheme/SchemeError.h"

namespace lir {

std::string PictogramResourceName(int index) { return sformat("SO%d", index + 1); }

bool IsPictogramIndex(int index) { return index >= 0 && index < TvxImage::kPictogramCount; }

void TvxImage::SetPictogram(int index) {
  if (index == pictogramIndex_) return;
  if (!IsPictogramIndex(index)) throw ESchemeError(kPictogramNotFound);
  pictogramIndex_ = index;
}

void TvxImage::SetAngle(float degrees) { angle_ = std::isfinite(degrees) ? degrees : 0.0f; }

void TvxImage::Assign(const TvxSchemeObject& source) {
  const auto* image = dynamic_cast<const TvxImage*>(&source);
  if (image == nullptr) throwAssignError(source);
  rect_ = image->rect_;
  SetVisible(image->Visible());
  SetReserved(image->Reserved());
  SetPictogram(image->pictogramIndex_);
}

bool TvxImage::LoadFromStream(ByteReader& in) {
  SchemeRect rect;
  rect.left = in.i32();
  rect.top = in.i32();
  rect.right = in.i32();
  rect.bottom = in.i32();
  const std::int32_t index = in.i32();
  const std::uint8_t address = in.u8();
  const float angle = in.f32();
  if (!IsPictogramIndex(index)) throw ESchemeError(kPictogramNotFound);
  rect_ = rect;
  pictogramIndex_ = index;
  address_ = address;
  SetAngle(angle);
  return true;
}

void TvxImage::SaveToStream(ByteWriter& out) const {
  out.i16(skImage);
  out.i32(rect_.left);
  out.i32(rect_.top);
  out.i32(rect_.right);
  out.i32(rect_.bottom);
  out.i32(pictogramIndex_);
  out.u8(address_);
  out.f32(angle_);
}

}  // namespace lir
