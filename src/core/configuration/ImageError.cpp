/*
 * Builds the user texts for an oversized image and the checked narrowings to a byte and to a
 * 16-bit offset, which throw EImageError with a text naming the field instead of returning a
 * wrapped value.
 */
#include "core/configuration/ImageError.h"

#include "core/common/Format.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

std::string imageTooLargeText(long long excess, const TLIRModel& model) {
  return sformat(
      "Размер полученной конфигурации на %lld байт превышает максимально допустимый для контроллера "
      "%s!\r\nПопробуйте сократить объём данных.",
      excess, model.Description().c_str());
}

std::uint8_t imageByte(long long value, const char* what, long long limit) {
  // A larger limit is lowered to 255 so that the result always fits its byte.
  if (limit > 255) limit = 255;
  if (value < 0 || value > limit) {
    throw EImageError(sformat("Конфигурация не может быть построена: %s — %lld, допустимо не более %lld.", what,
                              value, limit));
  }
  return static_cast<std::uint8_t>(value);
}

std::uint16_t imageOffset(std::size_t offset) {
  // 65535 itself still fits in two bytes; only larger offsets are rejected.
  if (offset > 0xFFFF) {
    throw EImageError(sformat("Конфигурация не может быть построена: данные занимают более 65535 байт (адрес %zu не "
                              "помещается в два байта).",
                              offset));
  }
  return static_cast<std::uint16_t>(offset);
}

}  // namespace lir
