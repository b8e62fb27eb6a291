#pragma once
// Why a configuration image could not be built, and the checked conversions
// every field of the image goes through: a value that does not fit its byte
// or a record that would lie beyond 16-bit offsets ends the build with a text
// naming what is too large, never with a wrapped value in the controller.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace lir {

class TLIRModel;

// The text is the one the user is shown.
class EImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kImageSizeMismatch = "Ошибка подсчета размера данных.";

// "Размер полученной конфигурации на %d байт превышает максимально допустимый
// для контроллера %s!..." with the excess and the model's description.
std::string imageTooLargeText(long long excess, const TLIRModel& model);

// The value in one byte; EImageError "... %s — %d, допустимо не более %d."
// naming `what` when it is negative or above `limit` (at most 255).
std::uint8_t imageByte(long long value, const char* what, long long limit = 255);
// An image offset in two bytes; EImageError when it passes 65535.
std::uint16_t imageOffset(std::size_t offset);

}  // namespace lir
