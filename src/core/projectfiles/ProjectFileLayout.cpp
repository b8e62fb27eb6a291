/*
 * Converts between the file's options word and the project's option set, moves the outputs of
 * files older than kSinceSpecialPhases to the present numbering, and cleans text fields as they
 * are read. The two option functions walk the same kOptionBits table in opposite directions, so a
 * bit or option without an entry is dropped both ways. renumberedOutput picks one of three
 * 32-entry tables by the model's internal ID; kNone marks an old index with no new place.
 */
#include "core/projectfiles/ProjectFileLayout.h"

#include <utility>
#include <vector>

#include "core/common/Cp1251.h"

namespace lir::project_file {

namespace {

// File bit, project option.
constexpr std::array<std::pair<std::uint16_t, TProjectOption>, 13> kOptionBits = {{
    {0x0001, poQuickCall},
    {0x0002, poSmartSO},
    {0x0004, poQuickStart},
    {0x0008, poCalcTProm},
    {0x0020, poSeasonTimeOff},
    {0x0040, poOffFilterASUDD},
    {0x0080, poSaveBitDU},
    {0x0100, poAssUdSystem},
    {0x0200, poSpecPhases},
    {0x0400, poLampsHeating},
    {0x0800, poExpandYearPlan},
    {0x1000, poAdaptive},
    {0x4000, poLedLight},
}};

// An entry of kNone makes renumberedOutput answer nullopt for that old index.
constexpr int kNone = -1;
constexpr int kOldOutputs = 32;
using TRenumbering = std::array<int, kOldOutputs>;

// Example: old index 1 on a model with internal ID 0, 3 or 4 becomes index 3, and old indices
// 16..31 have no place.
constexpr TRenumbering kSixteenOutputs = {0, 3, 6, 9, 12, 14, 1, 4, 7, 10, 2, 5, 8, 11, 13, 15,
                                          kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                                          kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
constexpr TRenumbering kTwentyFourOutputs = {0, 3, 6,  9,  12, 15, 18, 21, 1,     4,     7,     10,    13,    16,    19,    22,
                                             2, 5, 8, 11, 14, 17, 20, 23, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
constexpr TRenumbering kThirtyTwoOutputs = {0, 3, 6, 9,  12, 15, 18, 21, 24, 27, 1,  4,  7,  10, 13, 16,
                                            19, 22, 25, 28, 2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 30, 31};

// Only these three collapse inside a text; tabs and other control characters stay there, although
// trimming removes them at the ends.
bool isSqueezed(unsigned char c) { return c == 10 || c == 13 || c == 32; }

}  // namespace

std::uint16_t fileOptionsOf(TProjectOptions options) {
  std::uint16_t word = 0;
  for (const auto& [bit, option] : kOptionBits) {
    if ((options & option) != 0) word = static_cast<std::uint16_t>(word | bit);
  }
  return word;
}

TProjectOptions projectOptionsOf(std::uint16_t fileOptions) {
  TProjectOptions options = 0;
  for (const auto& [bit, option] : kOptionBits) {
    if ((fileOptions & bit) != 0) options = static_cast<TProjectOptions>(options | option);
  }
  return options;
}

std::optional<int> renumberedOutput(int internalId, int oldIndex) {
  if (oldIndex < 0 || oldIndex >= kOldOutputs) return std::nullopt;
  const auto index = static_cast<std::size_t>(oldIndex);
  int mapped = kNone;
  switch (internalId) {
    case 0:
    case 3:
    case 4:
      mapped = kSixteenOutputs[index];
      break;
    case 1:
    case 7:
      mapped = kTwentyFourOutputs[index];
      break;
    case 2:
    case 8:
      mapped = kThirtyTwoOutputs[index];
      break;
    case 5:
      mapped = oldIndex;
      break;
    default:
      // 6 has no place for any output; the table knows no later model.
      break;
  }
  if (mapped == kNone) return std::nullopt;
  return mapped;
}

// Example: "  A\r\n\r\n B \0junk" is cut at the zero and trimmed to "A\r\n\r\n B", and the run
// "\r\n\r\n " keeps only its first "\r", giving "A\rB".
std::string normalizedFileText(std::string_view raw) {
  raw = raw.substr(0, raw.find('\0'));
  std::size_t begin = 0;
  std::size_t end = raw.size();
  while (begin < end && static_cast<unsigned char>(raw[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(raw[end - 1]) <= 32) --end;
  std::string squeezed;
  squeezed.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    // Compares with the previous raw character, not with the last one kept, so every character of
    // a run after its first is skipped.
    if (isSqueezed(c) && i > begin && isSqueezed(static_cast<unsigned char>(raw[i - 1]))) continue;
    squeezed.push_back(raw[i]);
  }
  return cp1251ToUtf8(squeezed);
}

}  // namespace lir::project_file
