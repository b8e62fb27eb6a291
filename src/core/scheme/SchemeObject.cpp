#include "core/scheme/SchemeObject.h"

#include "core/common/Format.h"

namespace lir {

SchemeRelBounds relBoundsOf(SchemeRect bounds, int width, int height) {
  SchemeRelBounds rel;
  if (width > 0) {
    rel.left = static_cast<double>(bounds.left) / width;
    rel.right = static_cast<double>(bounds.right) / width;
  }
  if (height > 0) {
    rel.top = static_cast<double>(bounds.top) / height;
    rel.bottom = static_cast<double>(bounds.bottom) / height;
  }
  return rel;
}

namespace {

int truncated(double fraction, int size) {
  const double v = fraction * size;
  // Fractions come from stored sizes; anything beyond int is no place on a panel.
  if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
  return static_cast<int>(v);
}

}  // namespace

SchemeRect rectOfRelBounds(const SchemeRelBounds& rel, int width, int height) {
  return {truncated(rel.left, width), truncated(rel.top, height), truncated(rel.right, width),
          truncated(rel.bottom, height)};
}

void TvxSchemeObject::SetVisible(bool value) {
  flags_ = static_cast<std::uint8_t>(value ? flags_ | kVisibleBit : flags_ & ~kVisibleBit);
}

void TvxSchemeObject::SetReserved(bool value) {
  flags_ = static_cast<std::uint8_t>(value ? flags_ | kReservedBit : flags_ & ~kReservedBit);
}

void TvxSchemeObject::SetSelected(bool value) {
  flags_ = static_cast<std::uint8_t>(value ? flags_ | kSelectedBit : flags_ & ~kSelectedBit);
  Paint();
}

void TvxSchemeObject::Assign(const TvxSchemeObject& source) { throwAssignError(source); }

void TvxSchemeObject::throwAssignError(const TvxSchemeObject& source) const {
  throw EConvertError(sformat("Не могу значение %s присвоить %s", source.ClassName(), ClassName()));
}

bool TvxSchemeObject::LoadFromStream(ByteReader&) { return true; }

void TvxSchemeObject::SaveToStream(ByteWriter&) const {}

void TvxSchemeObject::BeginChange() {
  changing_ = true;
  raise(OnBeginChange);
}

void TvxSchemeObject::ChangeStep() {
  if (changing_) raise(OnChangeStep);
}

void TvxSchemeObject::MouseUp() {
  if (changing_) EndChange();
}

}  // namespace lir
