/*
 * Runs the work and turns any exception into its text, and an empty what() or a non-standard
 * exception into the unknown-error text.
 */
#include "core/moduledevices/ModuleImageError.h"

#include <exception>

namespace lir {

std::string moduleImageResult(const std::function<void()>& work) {
  try {
    work();
    return {};
  } catch (const std::exception& e) {
    const std::string text = e.what();
    return text.empty() ? kModuleImageUnknownErrorText : text;
  } catch (...) {
    return kModuleImageUnknownErrorText;
  }
}

}  // namespace lir
