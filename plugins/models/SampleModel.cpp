// A sample controller model plug-in. The same source is built once per row of
// SampleModelTable.h; LIR_SAMPLE_MODEL names the row (the file name).

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/common/Cp1251.h"
#include "core/model/controllers/LIRModelExports.h"
#include "plugins/models/SampleModelTable.h"

#ifndef LIR_SAMPLE_MODEL
#error "LIR_SAMPLE_MODEL must name a row of SampleModelTable.h"
#endif

// Exported with C linkage and default visibility, so the configurator finds each function by its
// plain name even where the build hides symbols by default.
#define LIR_ZML_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using lir::samples::TSampleModelRow;

// The row is picked at compile time: FindSampleModel throws for an unknown key, and a throw during
// constant evaluation makes this line fail to compile.
constexpr const TSampleModelRow& kRow = lir::samples::FindSampleModel(LIR_SAMPLE_MODEL);
// Returned by the per-output functions for an index outside 0..OutputCount-1; they return 0 on
// success.
constexpr std::int32_t kBadIndex = 1;

// The texts in Windows-1251, converted once and kept until the library is
// unloaded, as the interface requires.
struct Texts {
  std::string Description;
  std::string FamilyName;
  std::vector<std::string> Outputs;
};

// Built on the first call from any exported function and kept in a function-local static, so the
// c_str() pointers handed out stay valid for the life of the library and are never rebuilt.
const Texts& texts() {
  static const Texts kTexts = [] {
    Texts t{lir::utf8ToCp1251(kRow.Description), lir::utf8ToCp1251(kRow.FamilyName), {}};
    const std::string prefix = lir::utf8ToCp1251(kRow.OutputPrefix);
    // Only the prefix needs converting: the space and the digits are ASCII and the same in
    // Windows-1251. With OutputCount 3 the names are prefix 1, prefix 2 and prefix 3.
    for (int i = 1; i <= kRow.OutputCount; ++i) t.Outputs.push_back(prefix + " " + std::to_string(i));
    return t;
  }();
  return kTexts;
}

bool validIndex(std::int32_t index) { return index >= 0 && index < kRow.OutputCount; }

}  // namespace

LIR_ZML_EXPORT std::uint32_t GetZMLVersion() { return 2; }
LIR_ZML_EXPORT std::uint32_t GetLastClientVersion() { return 1; }
LIR_ZML_EXPORT std::int32_t GetInternalID() { return kRow.InternalID; }
LIR_ZML_EXPORT std::uint8_t GetRevision() { return kRow.Revision; }
LIR_ZML_EXPORT const char* GetDescriptionA() { return texts().Description.c_str(); }
LIR_ZML_EXPORT std::uint8_t GetFamily() { return kRow.Family; }
LIR_ZML_EXPORT const char* GetFamilyNameA() { return texts().FamilyName.c_str(); }
LIR_ZML_EXPORT std::uint32_t GetFlags() { return kRow.Flags; }
LIR_ZML_EXPORT std::int32_t GetMaxRAMSize() { return kRow.MaxRAMSize; }
LIR_ZML_EXPORT std::int32_t GetMaxDayplanItemsCount() { return kRow.MaxDayplanItems; }
LIR_ZML_EXPORT std::int32_t GetMaxYearplanItemsCount() { return kRow.MaxYearplanItems; }
LIR_ZML_EXPORT std::int32_t GetMaxWorkCyclesCount() { return kRow.MaxWorkCycles; }
LIR_ZML_EXPORT std::uint8_t GetOutputCount() { return kRow.OutputCount; }
LIR_ZML_EXPORT std::uint8_t GetInputCount() { return kRow.InputCount; }

// On a bad index *description is left untouched; on success it points into texts(), which lives
// until unload.
LIR_ZML_EXPORT std::int32_t GetOutputDescriptionA(std::int32_t index, const char** description) {
  if (!validIndex(index)) return kBadIndex;
  *description = texts().Outputs[static_cast<std::size_t>(index)].c_str();
  return 0;
}

LIR_ZML_EXPORT std::int32_t GetOutputMask(std::int32_t index, std::uint32_t* mask) {
  if (!validIndex(index)) return kBadIndex;
  // Outputs within the three boards get their place on a board, and the rest follow BoardOutputs.
  // With BoardOutputs 21 (lir36n), boards is 63: output 25 gets bit 25 % 21 = 4, and output 63
  // gets bit 21 + 0 = 21. With BoardOutputs 32, outputs 0..31 get bit i.
  const int boards = 3 * kRow.BoardOutputs;
  const int bit = index < boards ? index % kRow.BoardOutputs : kRow.BoardOutputs + (index - boards);
  *mask = std::uint32_t{1} << bit;
  return 0;
}

LIR_ZML_EXPORT std::int32_t GetOutputCtlOptions(std::int32_t index, std::uint32_t* options) {
  if (!validIndex(index)) return kBadIndex;
  // The digits repeat over the outputs: with "102", output 4 takes pattern[4 % 3] = '0' and
  // reports 0.
  const std::string_view pattern = kRow.CtlPattern;
  *options = static_cast<std::uint32_t>(pattern[static_cast<std::size_t>(index) % pattern.size()] - '0');
  return 0;
}

// The definitions above must keep the types the configurator calls them by.
namespace zml = lir::zml;
// Each assertion breaks the build if an export's signature drifts from the pointer type the
// configurator uses for it.
static_assert(std::is_same_v<decltype(&GetZMLVersion), zml::GetZMLVersionFn>);
static_assert(std::is_same_v<decltype(&GetLastClientVersion), zml::GetLastClientVersionFn>);
static_assert(std::is_same_v<decltype(&GetInternalID), zml::GetInternalIDFn>);
static_assert(std::is_same_v<decltype(&GetRevision), zml::GetRevisionFn>);
static_assert(std::is_same_v<decltype(&GetDescriptionA), zml::GetDescriptionAFn>);
static_assert(std::is_same_v<decltype(&GetFamily), zml::GetFamilyFn>);
static_assert(std::is_same_v<decltype(&GetFamilyNameA), zml::GetFamilyNameAFn>);
static_assert(std::is_same_v<decltype(&GetFlags), zml::GetFlagsFn>);
static_assert(std::is_same_v<decltype(&GetMaxRAMSize), zml::GetMaxRAMSizeFn>);
static_assert(std::is_same_v<decltype(&GetMaxDayplanItemsCount), zml::GetMaxDayplanItemsCountFn>);
static_assert(std::is_same_v<decltype(&GetMaxYearplanItemsCount), zml::GetMaxYearplanItemsCountFn>);
static_assert(std::is_same_v<decltype(&GetMaxWorkCyclesCount), zml::GetMaxWorkCyclesCountFn>);
static_assert(std::is_same_v<decltype(&GetOutputCount), zml::GetOutputCountFn>);
static_assert(std::is_same_v<decltype(&GetInputCount), zml::GetInputCountFn>);
static_assert(std::is_same_v<decltype(&GetOutputDescriptionA), zml::GetOutputDescriptionAFn>);
static_assert(std::is_same_v<decltype(&GetOutputMask), zml::GetOutputMaskFn>);
static_assert(std::is_same_v<decltype(&GetOutputCtlOptions), zml::GetOutputCtlOptionsFn>);
// This keeps every shift in GetOutputMask below 32. Board bits are under BoardOutputs ≤ 32. An
// extra output i ≥ 3·BoardOutputs gets bit i − 2·BoardOutputs, which is less than OutputCount −
// 2·BoardOutputs ≤ 32.
static_assert(kRow.BoardOutputs > 0 && kRow.BoardOutputs <= 32 && kRow.OutputCount <= 2 * kRow.BoardOutputs + 32,
              "every output must get a bit of the 32-bit output word");
