#pragma once
// The default settings of an audible-signal device: the plain ones of a new
// project and the full factory ones.

#include <memory>

#include "core/sounddevices/CheeperKinds.h"

namespace lir {

class TCheeperDevice;

enum class TCheeperDefaults {
  Plain,  // a new project
  Full,   // "Восстановить заводские установки"
};

// Replaces the plans by the default ones (see the implementation for what
// each strength sets). Full defaults keep the holidays and give each of them
// the day plan "Выходные дни"; plain ones put the default holiday list in.
void ApplyCheeperDefaults(TCheeperDevice& device, TCheeperDefaults strength);

// A new project of the kind: plain defaults, and for the sound informer a
// green sound numbered 1 and a red sound numbered 2, both without data.
std::unique_ptr<TCheeperDevice> NewCheeperDevice(TCheeperKind kind);

}  // namespace lir
