#pragma once
// The fixed facts of the project file (.lir): where the header keeps each
// field in both header layouts, the header sizes from which a field exists,
// the bit order of the options word, the signature and the table that moves
// the outputs of very old files to the present numbering.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/ProjectOptions.h"

namespace lir::project_file {

inline constexpr std::uint8_t kVersion = 14;
inline constexpr std::array<std::uint8_t, 3> kSignature = {0xCB, 0xC8, 0xD0};  // "ЛИР" in Windows-1251
inline constexpr std::size_t kChecksumSize = 2;

// Version 14 has a 384-byte header with a 256-byte name; the versions before
// it a header of at most 169 bytes with a 41-byte name, every field after the
// name 215 bytes earlier.
inline constexpr std::size_t kHeaderSize = 384;
inline constexpr std::size_t kOldHeaderSize = 169;
inline constexpr std::size_t kNameOffset = 9;
inline constexpr std::size_t kNameSize = 256;
inline constexpr std::size_t kOldNameSize = 41;
inline constexpr std::size_t kOldShift = kNameSize - kOldNameSize;

// The fields after the name by their version-14 offsets.
enum THeaderField : std::uint16_t {
  hfControllers = 265,
  hfGroups = 269,
  hfReserved1 = 273,
  hfWorkPhases = 277,
  hfCall1Phases = 281,
  hfCycles = 285,
  hfDayPlans = 289,
  hfWeekPlans = 293,
  hfYearPlan = 297,
  hfBackgroundSize = 301,
  hfBackground = 305,
  hfSchemeObjects = 309,
  hfOptions = 313,      // u16
  hfAllRedTime = 315,   // u8
  hfSpecialPhases = 316,
  hfPhaseNumbers = 320,
  hfCall2Phases = 324,
  hfCall1Group = 328,   // i32, -1 none
  hfCall2Group = 332,   // i32, -1 none
  hfUnivTimes = 336,
  hfWorkSteps = 340,
  hfCall1Steps = 344,
  hfCall2Steps = 348,
  hfOutputBlocks = 352,
  hfYellowFlashingMask = 356,
  hfOffMask = 360,
  hfPrograms = 364,
  hfAdaptive = 368,
  hfStreetLights = 372,  // i32, -1 absent
  hfSmartSignals = 376,  // i32, -1 absent
  hfReserved2 = 380,
};

// The offset of a field in the old layout.
constexpr std::size_t oldOffset(THeaderField field) { return field - kOldShift; }

// The header size (counted in the old layout) from which a field exists. The
// fields from the output-block pos on have no threshold: they count when
// their value says so.
inline constexpr std::uint32_t kSinceBackground = 94;
inline constexpr std::uint32_t kSinceSchemeObjects = 98;
inline constexpr std::uint32_t kSinceOptions = 101;
inline constexpr std::uint32_t kSinceSpecialPhases = 109;  // below: the old output numbering
inline constexpr std::uint32_t kSinceCall2 = 121;
inline constexpr std::uint32_t kSinceUnivTimes = 125;
inline constexpr std::uint32_t kSinceWorkSteps = 129;
inline constexpr std::uint32_t kSinceCallSteps = 137;

// Versions that changed the records.
inline constexpr int kSinceNextPhaseHead = 10;          // 3-byte phase heads and 3-byte entries
inline constexpr int kSinceSpecialNextPhaseHead = 5;    // 3-byte heads of special phases
inline constexpr int kSinceAdaptive = 8;
inline constexpr int kSinceReserveCycle = 9;
inline constexpr int kSinceStreetLights = 12;
inline constexpr int kSinceSmartSignals = 14;

// Fixed text fields of the sections.
inline constexpr std::size_t kPlanNameSize = 41;
// The day-plan cycle reference of the two fixed programs.
inline constexpr std::uint8_t kFileYellowFlashingCycle = 255;
inline constexpr std::uint8_t kFileOffCycle = 254;
// An empty output slot or channel.
inline constexpr std::uint8_t kNoController = 0xFF;
// Every list count of the file is one byte.
inline constexpr int kMaxListEntries = 255;

// The options word of the file and the project's own word differ in bit order.
std::uint16_t fileOptionsOf(TProjectOptions options);
TProjectOptions projectOptionsOf(std::uint16_t fileOptions);

// Files with a header below kSinceSpecialPhases numbered the outputs of a
// controller otherwise: the new index of an old one for the model's internal
// ID, nullopt when it has no new place or the model has no row.
std::optional<int> renumberedOutput(int internalId, int oldIndex);

// A text field as read: up to the first zero, without the control and space
// characters around it, and every run of line feeds, carriage returns and
// spaces inside cut to its first character. Windows-1251 in, UTF-8 out.
std::string normalizedFileText(std::string_view raw);

}  // namespace lir::project_file
