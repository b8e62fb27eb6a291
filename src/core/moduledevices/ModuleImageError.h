#pragma once
// The failures of building and reading module-device images, with the texts
// the user sees. Building and reading code throws EModuleImageError; the free
// functions that the program calls turn every failure into an error text
// (empty on success) through moduleImageResult.

#include <functional>
#include <stdexcept>
#include <string>

namespace lir {

class EModuleImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading: in the order the reader checks them.
inline constexpr const char* kModuleImageTooSmallText = "Размер слишком мал.";
inline constexpr const char* kModuleImageSizeText = "Invalid config size";
inline constexpr const char* kModuleImageChecksumText = "Данные повреждены - check sum error at [all].";
inline constexpr const char* kModuleImageSignatureText = "неверная сигнатура.";
// A text reference whose text runs past the end of the image (the offset).
inline constexpr const char* kModuleImageAnsiTextRangeText = "Ansi string from %d out of size";
inline constexpr const char* kModuleImageWideTextRangeText = "Wide string from %d out of size";
// A section or table that does not lie wholly inside the image (its offset).
inline constexpr const char* kModuleImageBlockRangeText = "Block from %d out of size";
// A failure that brought no text of its own.
inline constexpr const char* kModuleImageUnknownErrorText = "Неизвестная ошибка!";

// Building: the image would not fit its 16-bit size and offsets (or the
// device's smaller limit).
inline constexpr const char* kModuleImageTooLargeText = "Размер полученной конфигурации слишком велик.";

// Runs a build or a read and answers its failure text, empty when it went
// through. A failure without a text answers kModuleImageUnknownErrorText.
std::string moduleImageResult(const std::function<void()>& work);

}  // namespace lir
