#pragma once
// TvxTrendLabel: a small box with a signal group's name. While the window
// has given it a way to measure text, its right and bottom follow the text:
// 3 px of margin on every side.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/scheme/BoxObject.h"

namespace lir {

class TvxTrendLabel : public TvxBoxObject {
  LIR_CLASS(TvxTrendLabel, TvxBoxObject)

  // The stored text has a one-byte length.
  static constexpr std::size_t kMaxStoredLength = 255;

  // The text's size in the font the label is drawn with.
  using TTextMeasure = std::function<SchemeSize(std::string_view utf8)>;

  TvxTrendLabel() : TvxBoxObject({10, 10, 50, 50}) {}

  const std::string& Text() const { return text_; }
  // UTF-8. Resizes when the text differs.
  void SetText(std::string_view utf8);

  // Null detaches the label from any font, which freezes its size.
  void SetTextMeasure(TTextMeasure measure) { measure_ = std::move(measure); }
  // Right and bottom from the text's size, when there is a measure; the
  // window calls it before each drawing.
  void UpdateSize();

  std::int16_t GetKind() const override { return skTrendLabel; }
  // Rectangle, text, measure, and the visible and reserved bits.
  void Assign(const TvxSchemeObject& source) override;
  // Only left and top are stored: right and bottom are 0 until the size is
  // next taken from the text.
  bool LoadFromStream(ByteReader& in) override;
  // The text in Windows-1251, cut to 255 characters.
  void SaveToStream(ByteWriter& out) const override;

 private:
  std::string text_ = "Test";
  TTextMeasure measure_;
};

}  // namespace lir
