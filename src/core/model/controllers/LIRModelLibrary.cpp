/*
 * Loads one plug-in library, refuses it on an outdated or too-new interface, then calls its
 * exports in a fixed order to fill a TLIRModelData. Every failure becomes an ELIRModelException
 * whose message is the reason. The library object is local to ReadModelLibrary, so it does not
 * outlive the call, and the texts are copied out before it ends.
 */
#include "core/model/controllers/LIRModelLibrary.h"

#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/common/SharedLibrary.h"
#include "core/model/controllers/LIRModelException.h"
#include "core/model/controllers/LIRModelExports.h"

namespace lir {
namespace {

constexpr const char* kOutdated = "Библиотека устарела и не поддерживается в данной версии.";
constexpr const char* kNeedsNewerClient = "Библиотека требует более новую версию конфигуратора.";

// Looks the export up with its exact type from the interface header, so a missing symbol becomes a
// refusal naming the function instead of a call through null.
template <typename Fn>
Fn requireExport(const SharedLibrary& library, const char* name) {
  const Fn fn = library.function<Fn>(name);
  if (fn == nullptr) throw ELIRModelException(sformat("Функция %s не найдена.", name));
  return fn;
}

// A nonzero answer is reported with its code, e.g. result 3 from GetOutputMask gives "Функция
// GetOutputMask вернула ошибку 3.".
void requireSuccess(std::int32_t result, const char* name) {
  if (result != 0) throw ELIRModelException(sformat("Функция %s вернула ошибку %d.", name, result));
}

// A null text becomes empty; any other is converted from Windows-1251 at once, while the library
// that owns the bytes is still loaded.
std::string textFrom(const char* cp1251) { return cp1251 != nullptr ? cp1251ToUtf8(cp1251) : std::string(); }

// The old-interface marker is checked first, so a library exporting it is refused even if it also
// has the version functions. A missing version function counts as outdated; e.g. ZML version 1 is
// outdated, and client version 2 needs a newer configurator.
void checkInterfaceVersion(const SharedLibrary& library) {
  if (library.symbol(zml::kOutdatedMarker) != nullptr) throw ELIRModelException(kOutdated);
  const auto zmlVersion = library.function<zml::GetZMLVersionFn>("GetZMLVersion");
  if (zmlVersion == nullptr || zmlVersion() < zml::kMinZMLVersion) throw ELIRModelException(kOutdated);
  const auto clientVersion = library.function<zml::GetLastClientVersionFn>("GetLastClientVersion");
  if (clientVersion == nullptr) throw ELIRModelException(kOutdated);
  if (clientVersion() > zml::kClientVersion) throw ELIRModelException(kNeedsNewerClient);
}

// Each export is resolved and called before the next one is looked at, so a
// missing export is reported only after the earlier ones have answered.
void readModelValues(const SharedLibrary& library, TLIRModelData& data) {
  data.InternalID = requireExport<zml::GetInternalIDFn>(library, "GetInternalID")();
  data.Revision = requireExport<zml::GetRevisionFn>(library, "GetRevision")();
  data.Description = textFrom(requireExport<zml::GetDescriptionAFn>(library, "GetDescriptionA")());
  data.Family = requireExport<zml::GetFamilyFn>(library, "GetFamily")();
  data.FamilyName = textFrom(requireExport<zml::GetFamilyNameAFn>(library, "GetFamilyNameA")());
  data.Flags = requireExport<zml::GetFlagsFn>(library, "GetFlags")();
  data.MaxRAMSize = requireExport<zml::GetMaxRAMSizeFn>(library, "GetMaxRAMSize")();
  data.MaxDayplanItems = requireExport<zml::GetMaxDayplanItemsCountFn>(library, "GetMaxDayplanItemsCount")();
  data.MaxYearplanItems = requireExport<zml::GetMaxYearplanItemsCountFn>(library, "GetMaxYearplanItemsCount")();
  data.MaxWorkCycles = requireExport<zml::GetMaxWorkCyclesCountFn>(library, "GetMaxWorkCyclesCount")();
}

void readOutputs(const SharedLibrary& library, TLIRModelData& data) {
  const auto description = requireExport<zml::GetOutputDescriptionAFn>(library, "GetOutputDescriptionA");
  const auto mask = requireExport<zml::GetOutputMaskFn>(library, "GetOutputMask");
  const auto ctlOptions = requireExport<zml::GetOutputCtlOptionsFn>(library, "GetOutputCtlOptions");
  // The three per-output functions are resolved before the count is asked, so a missing one
  // refuses the library even when the count is 0. The count is 8-bit, so at most 255 outputs.
  const int count = requireExport<zml::GetOutputCountFn>(library, "GetOutputCount")();
  data.Outputs.reserve(static_cast<std::size_t>(count));
  for (std::int32_t index = 0; index < count; ++index) {
    // These values are only read after all three calls for the index succeed; a failing call
    // throws first.
    const char* text = "";
    std::uint32_t maskValue = 0;
    std::uint32_t optionsValue = 0;
    // For each index the three calls come in this order, and the first nonzero result ends the
    // whole reading.
    requireSuccess(description(index, &text), "GetOutputDescriptionA");
    requireSuccess(mask(index, &maskValue), "GetOutputMask");
    requireSuccess(ctlOptions(index, &optionsValue), "GetOutputCtlOptions");
    data.Outputs.push_back({textFrom(text), maskValue, optionsValue});
  }
}

}  // namespace

TLIRModelData ReadModelLibrary(const std::string& path) {
  const SharedLibrary library(path);
  // A file that cannot be loaded is refused with the loader's own error text.
  if (!library.isLoaded()) throw ELIRModelException(library.errorText());

  checkInterfaceVersion(library);
  TLIRModelData data;
  readModelValues(library, data);
  readOutputs(library, data);
  // Asked last, after every output, so its absence is reported only once all else has answered.
  data.InputCount = requireExport<zml::GetInputCountFn>(library, "GetInputCount")();
  return data;
}

}  // namespace lir
