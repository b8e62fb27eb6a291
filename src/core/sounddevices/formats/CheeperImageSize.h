#pragma once
// The length of a device's configuration image, computed without building it:
// the plan editors keep the image within the device's 512 bytes with it.

#include "core/sounddevices/CheeperKinds.h"

namespace lir {

class TCheeperDevice;

// The image holds at most this many bytes.
inline constexpr int kCheeperImageCapacity = 512;

// Exactly the number of bytes BuildCheeperImage writes for the device.
int CheeperImageSize(const TCheeperDevice& device);

}  // namespace lir
