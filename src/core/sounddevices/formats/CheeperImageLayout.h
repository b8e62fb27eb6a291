#pragma once
// The fixed places of the configuration image, shared by its builder and its
// reader.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/sounddevices/CheeperKinds.h"

namespace lir::cheeper_image {

inline constexpr std::size_t kHeaderLength = 0;
inline constexpr std::size_t kSignature = 1;  // 4 bytes
inline constexpr std::size_t kFlags = 5;
inline constexpr std::size_t kVolume = 6;
inline constexpr std::size_t kQuickPulse = 7;
inline constexpr std::size_t kDayPlanCount = 8;
inline constexpr std::size_t kDayPlans = 9;
inline constexpr std::size_t kWeekPlans = 11;
inline constexpr std::size_t kWeekPlanCount = 13;  // kinds 8 and 14
inline constexpr std::size_t kYearPlan = 14;
inline constexpr std::size_t kHolidays = 16;
inline constexpr std::size_t kSoundType = 18;
inline constexpr std::size_t kSoundTable = 19;  // kind 14
inline constexpr std::size_t kRedTable = 21;
inline constexpr std::size_t kGreenTable = 23;

// Fewer bytes hold no header of any kind.
inline constexpr std::size_t kMinimumLength = 14;

inline constexpr std::uint8_t kSeasonTimeOff = 0x01;
inline constexpr std::uint8_t kStudy = 0x02;
inline constexpr std::uint8_t kFactoryRestored = 0x04;
inline constexpr std::uint8_t kStabilisationOff = 0x08;  // kinds 8 and 14

// Volumes and brightness are stored as min(value, 99); 99 reads as 100.
inline constexpr int kMaxStoredValue = 99;

inline constexpr std::size_t kSoundRecord = 19;
inline constexpr std::uint16_t kNoSoundOffset = 0xFFFF;

constexpr std::string_view signatureOf(TCheeperKind kind) {
  switch (kind) {
    case TCheeperKind::AudibleSignal: return "WEZs";
    case TCheeperKind::PedestrianSound: return "PEDs";
    case TCheeperKind::AudibleSignalM: return "WEZm";
    case TCheeperKind::SoundInformer: return "VNF0";
  }
  return "";
}

}  // namespace lir::cheeper_image
