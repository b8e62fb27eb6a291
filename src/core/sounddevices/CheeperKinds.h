#pragma once
// The four audible-signal device kinds and what each of them has. The values
// are the main window's device-kind codes, so a kind converts to and from the
// window's DeviceKind by value. Code asks these capabilities, never the kind.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace lir {

enum class TCheeperKind : std::uint8_t {
  AudibleSignal = 1,    // "ВЕЗ-1"
  PedestrianSound = 2,  // "ВТЛГ-1"
  AudibleSignalM = 8,   // "ВЕЗ-1М"
  SoundInformer = 14,   // "ВЕН-5"
};

inline constexpr TCheeperKind kCheeperKinds[] = {TCheeperKind::AudibleSignal, TCheeperKind::PedestrianSound,
                                                 TCheeperKind::AudibleSignalM, TCheeperKind::SoundInformer};

// The kind of a device-kind code; nullopt for a code of another family.
std::optional<TCheeperKind> cheeperKindOf(int deviceKind);

// The kind whose signature (as signatureOf gives it, one per file format)
// the bytes are; nullopt for none.
template <typename SignatureOf>
std::optional<TCheeperKind> cheeperKindWithSignature(std::span<const std::uint8_t> bytes, SignatureOf signatureOf) {
  for (const TCheeperKind kind : kCheeperKinds) {
    const std::string_view expected = signatureOf(kind);
    if (std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end(),
                   [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); })) {
      return kind;
    }
  }
  return std::nullopt;
}

// A list of week plans, a year plan and holidays (the older kinds have one
// built-in week plan and nothing else).
bool HasPlanLists(TCheeperKind kind);
// The brightness column of the day-plan items.
bool HasBrightness(TCheeperKind kind);
// The red-signal and speech volumes of the day-plan items, the sounds and the
// sound programs.
bool HasSounds(TCheeperKind kind);
// The choice of one of the eight signal sounds.
bool HasSoundType(TCheeperKind kind);

// Bytes of one day-plan item in the configuration image (3, 4 or 5).
int ImageDayItemSize(TCheeperKind kind);
// Header length of the configuration image (14, 15, 20 or 28).
int ImageHeaderSize(TCheeperKind kind);

}  // namespace lir
