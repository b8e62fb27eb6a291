#pragma once
// The fixed places of the audible-signal project file, shared by its writer
// and its reader so the two cannot drift apart.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/sounddevices/CheeperKinds.h"

namespace lir::cheeper_file {

// Header fields by offset.
inline constexpr std::size_t kSignature = 0;  // 3 bytes
inline constexpr std::size_t kHeaderLength = 3;
inline constexpr std::size_t kVersion = 5;
inline constexpr std::size_t kVersionCopy = 6;
inline constexpr std::size_t kFlags = 7;
inline constexpr std::size_t kVolume = 11;
inline constexpr std::size_t kQuickPulse = 13;
inline constexpr std::size_t kPoolOffset = 15;
inline constexpr std::size_t kPoolLength = 19;
inline constexpr std::size_t kDayPlans = 23;
inline constexpr std::size_t kWeekPlans = 27;
inline constexpr std::size_t kYearPlan = 31;
inline constexpr std::size_t kHolidays = 35;
inline constexpr std::size_t kSoundType = 39;
inline constexpr std::size_t kSounds = 40;
inline constexpr std::size_t kPrograms = 44;

// A file no longer than this holds no device.
inline constexpr std::size_t kMinimumLength = 31;
inline constexpr std::size_t kTrailerLength = 2;

// Flag bits.
inline constexpr std::uint32_t kSeasonTimeOff = 0x01;
inline constexpr std::uint32_t kStudy = 0x02;
inline constexpr std::uint32_t kFactoryRestored = 0x04;
inline constexpr std::uint32_t kStabilisationOff = 0x08;

// Record sizes.
inline constexpr std::size_t kPlanRecord = 5;
inline constexpr std::size_t kSoundRecord = 21;
inline constexpr std::uint8_t kNoDayPlan = 255;
inline constexpr std::uint8_t kNoSound = 255;

constexpr std::string_view signatureOf(TCheeperKind kind) {
  switch (kind) {
    case TCheeperKind::AudibleSignal: return "WEZ";
    case TCheeperKind::PedestrianSound: return "WE2";
    case TCheeperKind::AudibleSignalM: return "WEM";
    case TCheeperKind::SoundInformer: return "VN5";
  }
  return "";
}

constexpr std::size_t headerLengthOf(TCheeperKind kind) {
  if (kind == TCheeperKind::SoundInformer) return 48;
  if (kind == TCheeperKind::AudibleSignalM) return 40;
  return 31;
}

// The version written; a file is read while its version is at most this.
constexpr std::uint8_t versionOf(TCheeperKind kind) { return kind == TCheeperKind::PedestrianSound ? 2 : 1; }

}  // namespace lir::cheeper_file
