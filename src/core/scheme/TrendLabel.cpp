#include "core/scheme/TrendLabel.h"

#include "core/common/ByteStream.h"
#include "core/common/Cp1251.h"

namespace lir {

void TvxTrendLabel::SetText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_ = utf8;
  UpdateSize();
}

void TvxTrendLabel::UpdateSize() {
  if (!measure_) return;
  const SchemeSize size = measure_(text_);
  rect_.right = rect_.left + size.width + 6;
  rect_.bottom = rect_.top + size.height + 6;
}

void TvxTrendLabel::Assign(const TvxSchemeObject& source) {
  const auto* label = dynamic_cast<const TvxTrendLabel*>(&source);
  if (label == nullptr) throwAssignError(source);
  rect_ = label->rect_;
  text_ = label->text_;
  measure_ = label->measure_;
  SetVisible(label->Visible());
  SetReserved(label->Reserved());
}

bool TvxTrendLabel::LoadFromStream(ByteReader& in) {
  const std::int32_t left = in.i32();
  const std::int32_t top = in.i32();
  const std::uint8_t length = in.u8();
  const auto raw = in.view(length);
  rect_ = {left, top, 0, 0};
  text_ = cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
  return true;
}

void TvxTrendLabel::SaveToStream(ByteWriter& out) const {
  std::string raw = utf8ToCp1251(text_);
  if (raw.size() > kMaxStoredLength) raw.resize(kMaxStoredLength);
  out.i16(skTrendLabel);
  out.i32(rect_.left);
  out.i32(rect_.top);
  out.u8(static_cast<std::uint8_t>(raw.size()));
  out.bytes(raw);
}

}  // namespace lir
