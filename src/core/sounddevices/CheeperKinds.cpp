/*
 * Answers the capability questions from the kind alone and gives the image sizes that follow from
 * them.
 */
#include "core/sounddevices/CheeperKinds.h"

namespace lir {

// Linear search of the four kinds: 8 gives AudibleSignalM, 3 gives nullopt.
std::optional<TCheeperKind> cheeperKindOf(int deviceKind) {
  for (TCheeperKind kind : kCheeperKinds) {
    if (static_cast<int>(kind) == deviceKind) return kind;
  }
  return std::nullopt;
}

bool HasPlanLists(TCheeperKind kind) {
  return kind == TCheeperKind::AudibleSignalM || kind == TCheeperKind::SoundInformer;
}

bool HasBrightness(TCheeperKind kind) { return kind == TCheeperKind::PedestrianSound; }

bool HasSounds(TCheeperKind kind) { return kind == TCheeperKind::SoundInformer; }

bool HasSoundType(TCheeperKind kind) { return kind == TCheeperKind::AudibleSignalM; }

// Sounds are checked before brightness: kind 14 gives 5, kind 2 gives 4, kinds 1 and 8 give 3.
int ImageDayItemSize(TCheeperKind kind) {
  if (HasSounds(kind)) return 5;
  if (HasBrightness(kind)) return 4;
  return 3;
}

int ImageHeaderSize(TCheeperKind kind) {
  switch (kind) {
    case TCheeperKind::AudibleSignal: return 14;
    case TCheeperKind::PedestrianSound: return 15;
    case TCheeperKind::AudibleSignalM: return 20;
    case TCheeperKind::SoundInformer: return 28;
  }
  return 0;
}

}  // namespace lir
